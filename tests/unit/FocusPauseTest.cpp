// The focus pause over plain times: a loss pauses once it has lasted the
// grace, once per loss, and a moment's loss (a screen mode switch) never.
#include <gtest/gtest.h>

#include <cstdint>

#include "FocusPause.h"

namespace {

const std::uint64_t kMs = 1000000u;
const std::uint64_t kStart = 5000 * kMs;  // any steady time

}  // namespace

TEST(FocusPauseTest, PausesOnceTheLossHasLastedTheGrace) {
    FocusPause focus;
    EXPECT_FALSE(focus.shouldPause(false, kStart));
    EXPECT_FALSE(focus.shouldPause(true, kStart + 10 * kMs));
    EXPECT_FALSE(focus.shouldPause(true, kStart + 309 * kMs));
    EXPECT_TRUE(focus.shouldPause(true, kStart + 310 * kMs));
    // Once per loss: resumed without the focus, the play goes on.
    EXPECT_FALSE(focus.shouldPause(true, kStart + 311 * kMs));
    EXPECT_FALSE(focus.shouldPause(true, kStart + 60000 * kMs));
}

TEST(FocusPauseTest, AShortLossNeverPausesAndTheGraceStartsAgain) {
    FocusPause focus;
    // Out and back within the grace, as a switch to full screen does.
    EXPECT_FALSE(focus.shouldPause(true, kStart));
    EXPECT_FALSE(focus.shouldPause(true, kStart + 200 * kMs));
    EXPECT_FALSE(focus.shouldPause(false, kStart + 250 * kMs));
    // The next loss counts from its own start, not the first one's.
    EXPECT_FALSE(focus.shouldPause(true, kStart + 400 * kMs));
    EXPECT_FALSE(focus.shouldPause(true, kStart + 699 * kMs));
    EXPECT_TRUE(focus.shouldPause(true, kStart + 700 * kMs));
}

TEST(FocusPauseTest, EachNewLossPausesAgain) {
    FocusPause focus;
    EXPECT_FALSE(focus.shouldPause(true, kStart));
    EXPECT_TRUE(focus.shouldPause(true, kStart + FocusPause::kGraceNs));
    EXPECT_FALSE(focus.shouldPause(false, kStart + 1000 * kMs));
    EXPECT_FALSE(focus.shouldPause(true, kStart + 2000 * kMs));
    EXPECT_TRUE(focus.shouldPause(true, kStart + 2000 * kMs + FocusPause::kGraceNs));
}

// A loop pass can come late (a busy machine): the first look after the
// grace pauses, however long after.
TEST(FocusPauseTest, ALateLookStillPauses) {
    FocusPause focus;
    EXPECT_FALSE(focus.shouldPause(true, kStart));
    EXPECT_TRUE(focus.shouldPause(true, kStart + 5000 * kMs));
}

TEST(FocusPauseTest, AScreenSwitchIsNoLossUntilTheFocusIsBackAndSettled) {
    FocusPause focus;
    focus.screenSwitched(kStart);
    // The new screen has not had the focus yet, however long that takes.
    EXPECT_FALSE(focus.shouldPause(true, kStart + 10 * kMs));
    EXPECT_FALSE(focus.shouldPause(true, kStart + 2000 * kMs));
    EXPECT_FALSE(focus.shouldPause(false, kStart + 2100 * kMs));  // back: settled
    // A loss after that is the player's and pauses after the grace.
    EXPECT_FALSE(focus.shouldPause(true, kStart + 3000 * kMs));
    EXPECT_TRUE(focus.shouldPause(true, kStart + 3300 * kMs));

    // A switch that never takes the focus settles once the grace has passed,
    // so a late word of the switch's own loss is not a pause at once.
    FocusPause quiet;
    quiet.screenSwitched(kStart);
    EXPECT_FALSE(quiet.shouldPause(false, kStart + 100 * kMs));
    EXPECT_FALSE(quiet.shouldPause(true, kStart + 200 * kMs));
    EXPECT_FALSE(quiet.shouldPause(true, kStart + 450 * kMs)) << "still the switch's";
    EXPECT_FALSE(quiet.shouldPause(false, kStart + 500 * kMs));
    EXPECT_FALSE(quiet.shouldPause(true, kStart + 600 * kMs));
    EXPECT_TRUE(quiet.shouldPause(true, kStart + 900 * kMs));
}
