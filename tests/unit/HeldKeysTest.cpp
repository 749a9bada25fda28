#include <gtest/gtest.h>

#include "HeldKeys.h"

namespace {

using menu::HeldKeys;
using menu::KeyChanges;

constexpr int kEscape = 59;
constexpr int kRelease = 0x80;
constexpr std::uint64_t kFrameNs = 16666667u;

struct Keys {
    volatile char down[HeldKeys::kKeys] = {};
};

// The front end reads the course list again after the editor: the first
// look comes long after Escape went up, and the next Escape is pressed soon
// after it. Once the look sees it up, that release is old enough.
TEST(HeldKeys, AKeyLongUpIsLetGoAtTheFirstLookThatSeesIt) {
    Keys keys;
    KeyChanges changes;
    keys.down[kEscape] = 1;
    changes.note(kEscape, 1000000000u);
    HeldKeys held;
    held.holdDown(keys.down);
    EXPECT_TRUE(held.drops(kEscape));
    EXPECT_FALSE(held.drops(kEscape + 1));

    keys.down[kEscape] = 0;
    changes.note(kEscape | kRelease, 1100000000u);
    held.look(keys.down, changes, 1600000000u);
    EXPECT_FALSE(held.drops(kEscape));
}

TEST(HeldKeys, AKeyJustUpIsHeldUntilItHasBeenUpLongEnough) {
    Keys keys;
    KeyChanges changes;
    HeldKeys held;
    held.hold(kEscape);
    const std::uint64_t upAt = 2000000000u;
    changes.note(kEscape | kRelease, upAt);
    held.look(keys.down, changes, upAt + 1000);
    EXPECT_TRUE(held.drops(kEscape)) << "just up: maybe a repeat's release";
    held.look(keys.down, changes, upAt + HeldKeys::kLetGoNs - 1);
    EXPECT_TRUE(held.drops(kEscape));
    held.look(keys.down, changes, upAt + HeldKeys::kLetGoNs);
    EXPECT_FALSE(held.drops(kEscape));
}

// A repeat is a release and a press at once: a look between the two sees
// the key up, its release just noted, or not yet noted (the states can
// change before the hook is called).
TEST(HeldKeys, ARepeatsReleaseSeenBetweenFramesDoesNotLetGo) {
    struct Case {
        const char* what;
        bool releaseNoted;
    };
    const Case cases[] = {{"release noted", true}, {"release not yet noted", false}};
    for (const Case& c : cases) {
        Keys keys;
        KeyChanges changes;
        HeldKeys held;
        keys.down[kEscape] = 1;
        std::uint64_t now = 5000000000u;
        changes.note(kEscape, now);
        held.holdDown(keys.down);
        for (int frame = 0; frame < 20; ++frame) {
            now += kFrameNs;
            const bool between = frame % 3 == 0;
            if (between) {
                keys.down[kEscape] = 0;
                if (c.releaseNoted) changes.note(kEscape | kRelease, now - 1000);
            } else {
                keys.down[kEscape] = 1;
                changes.note(kEscape, now - 1000);
            }
            held.look(keys.down, changes, now);
            EXPECT_TRUE(held.drops(kEscape)) << c.what << ", frame " << frame;
        }
    }
}

TEST(HeldKeys, AKeyDownIsHeldHoweverLongAgoItLastWentUp) {
    Keys keys;
    KeyChanges changes;
    HeldKeys held;
    changes.note(kEscape | kRelease, 1000);
    keys.down[kEscape] = 1;  // down again, the press not noted
    held.hold(kEscape);
    held.look(keys.down, changes, 1000 + 10 * HeldKeys::kLetGoNs);
    EXPECT_TRUE(held.drops(kEscape));
}

TEST(HeldKeys, AKeyOfWhichNothingWasNotedIsLetGoOnceSeenUp) {
    Keys keys;
    KeyChanges changes;
    HeldKeys held;
    held.hold(kEscape);
    held.look(keys.down, changes, 1000);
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

TEST(KeyChanges, NotesPressesReleasesAndTheirTimes) {
    KeyChanges changes;
    EXPECT_FALSE(changes.last(kEscape).seen);
    changes.note(kEscape, 42);
    KeyChanges::Change last = changes.last(kEscape);
    EXPECT_TRUE(last.seen);
    EXPECT_TRUE(last.down);
    EXPECT_EQ(last.atNs, 42u);
    changes.note(kEscape | kRelease, 0);  // a clock at 0 is still a change
    last = changes.last(kEscape);
    EXPECT_TRUE(last.seen);
    EXPECT_FALSE(last.down);
    EXPECT_FALSE(changes.last(kEscape + 1).seen);

    changes.note(KeyChanges::kKeys, 7);
    changes.note(-1, 7);
    EXPECT_FALSE(changes.last(KeyChanges::kKeys).seen);
    EXPECT_FALSE(changes.last(-1).seen);
}

}  // namespace
