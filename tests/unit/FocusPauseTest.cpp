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
