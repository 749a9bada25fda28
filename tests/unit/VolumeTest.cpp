// The sound keys' arithmetic: steps of 10 within 0..100, unmuting, the
// library's 0..255 level, and what each press changed (only that is
// written to the settings file).
#include <gtest/gtest.h>

#include "Settings.h"
#include "Volume.h"

TEST(VolumeTest, StepsStayWithinTheRange) {
    struct Case {
        int from;
        bool up;
        int to;
        bool changed;
    };
    // The odd starting levels show the clamping: 95 up stops at 100 and 5 down at 0. At either
    // end, a press that would go further leaves the level alone and must report no change.
    const Case cases[] = {
        {100, true, 100, false}, {95, true, 100, true}, {90, true, 100, true},
        {50, true, 60, true},    {50, false, 40, true}, {10, false, 0, true},
        {5, false, 0, true},     {0, false, 0, false},  {0, true, 10, true},
    };
    for (const Case& c : cases) {
        Volume volume(false, c.from);
        // Each case starts from a new, unmuted Volume, so change.mute must stay false.
        const Volume::Change change = c.up ? volume.up() : volume.down();
        EXPECT_EQ(volume.level(), c.to) << c.from << (c.up ? " up" : " down");
        EXPECT_EQ(change.level, c.changed) << c.from;
        EXPECT_FALSE(change.mute);
        EXPECT_FALSE(volume.muted());
    }
}

TEST(VolumeTest, MuteKeepsTheLevelAndVolumeKeysUnmute) {
    Volume volume(false, 70);
    Volume::Change change = volume.toggleMute();
    EXPECT_TRUE(volume.muted());
    EXPECT_TRUE(change.mute);
    EXPECT_FALSE(change.level);
    EXPECT_EQ(volume.level(), 70);
    // Muting silences the library level only; the stored 70 survives, so unmuting brings back 70 *
    // 255 / 100 = 178.
    EXPECT_EQ(volume.libraryLevel(), 0);

    change = volume.toggleMute();
    EXPECT_FALSE(volume.muted());
    EXPECT_EQ(volume.libraryLevel(), 70 * 255 / 100);

    volume.toggleMute();
    change = volume.down();  // unmutes as it steps
    EXPECT_FALSE(volume.muted());
    EXPECT_TRUE(change.mute);
    EXPECT_TRUE(change.level);
    EXPECT_EQ(volume.level(), 60);

    // At the top already: the press only unmutes.
    Volume full(true, kMaxVolume);
    change = full.up();
    EXPECT_TRUE(change.mute);
    EXPECT_FALSE(change.level);
    EXPECT_FALSE(full.muted());
}

TEST(VolumeTest, LibraryLevelSpansItsWholeRange) {
    // Muting wins over the level, so a muted full volume gives 0. For 50 the exact result is
    // 127.5, which integer division cuts to 127.
    EXPECT_EQ(Volume(false, kMaxVolume).libraryLevel(), 255);
    EXPECT_EQ(Volume(false, 0).libraryLevel(), 0);
    EXPECT_EQ(Volume(true, kMaxVolume).libraryLevel(), 0);
    EXPECT_EQ(Volume(false, 50).libraryLevel(), 127);
}
