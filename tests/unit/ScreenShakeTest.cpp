// The shake after a crash: a few pixels at most, dying down to nothing
// within its ticks, turning about rather than drifting; the shaken picture
// the picture moved, inside its own edges, the gap filled with its edge.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ScreenShake.h"

TEST(ScreenShake, MovesAFewPixelsThenStops) {
    bool moved = false;
    for (int left = 0; left <= ScreenShake::kTicks; ++left) {
        const ShakeOffset at = ScreenShake::offsetAt(left);
        EXPECT_LE(std::abs(at.dx), ScreenShake::kMaxPixels) << left;
        EXPECT_LE(std::abs(at.dy), ScreenShake::kMaxPixels) << left;
        moved = moved || at.dx != 0 || at.dy != 0;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(ScreenShake::offsetAt(0).dx, 0);
    EXPECT_EQ(ScreenShake::offsetAt(0).dy, 0);
    // Dying down: the last ticks move less than the first.
    const ShakeOffset first = ScreenShake::offsetAt(ScreenShake::kTicks);
    const ShakeOffset last = ScreenShake::offsetAt(1);
    EXPECT_LT(std::abs(last.dx) + std::abs(last.dy), std::abs(first.dx) + std::abs(first.dy) + 1);
    ScreenShake shake;
    EXPECT_FALSE(shake.shaking());
    shake.crashed();
    for (int t = 0; t < ScreenShake::kTicks; ++t) {
        EXPECT_TRUE(shake.shaking()) << t;
        shake.tick();
    }
    EXPECT_FALSE(shake.shaking());
}

// Each pixel of the shaken picture is the picture's pixel the offset away,
// or, where that lies outside, the nearest one inside.
TEST(ScreenShake, TheShakenPictureStaysInsideItsEdges) {
    BITMAP* picture = create_bitmap_ex(32, 40, 30);
    ASSERT_NE(picture, nullptr);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) putpixel(picture, x, y, makecol32(x * 6, y * 8, 100));
    }
    ScreenShake shake;
    EXPECT_EQ(shake.shown(picture), picture) << "still: the picture itself";
    shake.crashed();
    for (int t = 0; t < ScreenShake::kTicks; ++t, shake.tick()) {
        const ShakeOffset by = shake.offset();
        BITMAP* shaken = shake.shown(picture);
        ASSERT_NE(shaken, nullptr);
        ASSERT_EQ(shaken->w, 40);
        ASSERT_EQ(shaken->h, 30);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                const int fromX = std::min(std::max(x - by.dx, 0), 39);
                const int fromY = std::min(std::max(y - by.dy, 0), 29);
                ASSERT_EQ(getpixel(shaken, x, y), getpixel(picture, fromX, fromY))
                    << "tick " << t << " at " << x << "," << y;
            }
        }
    }
    destroy_bitmap(picture);
}
