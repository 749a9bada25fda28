#include <gtest/gtest.h>

#include "HeldKeys.h"

namespace {

using menu::HeldKeys;

constexpr int kEscape = 59;
constexpr std::uint64_t kFrameNs = 16666667u;

struct Keys {
    volatile char down[HeldKeys::kKeys] = {};
};

TEST(HeldKeys, AKeyDownWhenHeldIsDroppedUntilUpLongEnough) {
    Keys keys;
    keys.down[kEscape] = 1;
    HeldKeys held;
    held.holdDown(keys.down);
    EXPECT_TRUE(held.drops(kEscape));
    EXPECT_FALSE(held.drops(kEscape + 1));

    keys.down[kEscape] = 0;
    std::uint64_t now = 1000000000u;
    held.look(keys.down, now);
    EXPECT_TRUE(held.drops(kEscape)) << "one look up is not yet let go";
    held.look(keys.down, now + kFrameNs);
    EXPECT_TRUE(held.drops(kEscape));
    held.look(keys.down, now + HeldKeys::kLetGoNs);
    EXPECT_FALSE(held.drops(kEscape));
}

// A repeat is a release and a press at once: a look between the two sees
// the key up, and the key's next look sees it down again.
TEST(HeldKeys, ARepeatsReleaseSeenBetweenFramesDoesNotLetGo) {
    Keys keys;
    HeldKeys held;
    held.hold(kEscape);
    std::uint64_t now = 5000000000u;
    for (int frame = 0; frame < 20; ++frame) {
        keys.down[kEscape] = frame % 3 == 0 ? 0 : 1;
        held.look(keys.down, now);
        now += kFrameNs;
        EXPECT_TRUE(held.drops(kEscape)) << "frame " << frame;
    }
}

TEST(HeldKeys, LetGoOnlyFromTheLooksSinceTheLastHold) {
    Keys keys;
    HeldKeys held;
    held.hold(kEscape);
    held.look(keys.down, 1000);
    held.hold(kEscape);  // pressed again: its let-go starts anew
    held.look(keys.down, 1000 + HeldKeys::kLetGoNs);
    EXPECT_TRUE(held.drops(kEscape));
    held.look(keys.down, 1000 + 2 * HeldKeys::kLetGoNs);
    EXPECT_FALSE(held.drops(kEscape));
}

TEST(HeldKeys, HoldDownForgetsKeysNowUpAndOutOfRangeCodesAreNotHeld) {
    Keys keys;
    HeldKeys held;
    held.hold(kEscape);
    held.holdDown(keys.down);
    EXPECT_FALSE(held.drops(kEscape));
    held.hold(-1);
    held.hold(HeldKeys::kKeys);
    EXPECT_FALSE(held.drops(-1));
    EXPECT_FALSE(held.drops(HeldKeys::kKeys));
}

}  // namespace
