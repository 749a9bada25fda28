#include <gtest/gtest.h>

#include "Util.h"

using vorn::Util;

TEST(UtilTest, CopyPaletteCopiesWholeEntriesUpToCount) {
    PALETTE source, dest;
    for (int i = 0; i < 256; ++i) {
        source[i].r = i % 64, source[i].g = (i * 3) % 64, source[i].b = (i * 7) % 64;
        source[i].filler = static_cast<unsigned char>(i);
        dest[i].r = dest[i].g = dest[i].b = dest[i].filler = 99;
    }
    Util::copy_palette(dest, source, 0);
    Util::copy_palette(dest, source, -4);
    EXPECT_EQ(dest[0].r, 99);
    Util::copy_palette(dest, source, 10);
    EXPECT_EQ(dest[9].filler, 9);
    EXPECT_EQ(dest[10].r, 99);
    Util::copy_palette(dest, source, 256);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(dest[i].r, source[i].r);
        ASSERT_EQ(dest[i].g, source[i].g);
        ASSERT_EQ(dest[i].b, source[i].b);
        ASSERT_EQ(dest[i].filler, source[i].filler);
    }
}

// The fades draw on `screen`; a memory bitmap stands in for the window.
TEST(UtilTest, FadeOutDarkensInThirtyLayersAndLeavesTranslucentMode) {
    BITMAP* saved = screen;
    screen = create_bitmap(640, 480);
    clear_to_color(screen, makecol(0, 255, 0));
    BITMAP* image = create_bitmap(640, 480);
    clear_to_color(image, makecol(200, 100, 0));
    Util::fade_screen_hc(image);
    // Thirty layers of black at 8/256 leave at most (1 - 8/256)^30 = 0.39 of
    // the image (less, as each layer rounds down), and keep its hue.
    const int faded = getpixel(screen, 320, 240);
    EXPECT_GT(getr(faded), 40);
    EXPECT_LT(getr(faded), 80);
    EXPECT_LT(getg(faded), getr(faded));
    EXPECT_GT(getg(faded), 15);
    EXPECT_EQ(getb(faded), 0);
    // Translucent mode with the blender back at 128: white over black gives half.
    BITMAP* probe = create_bitmap(4, 4);
    clear_to_color(probe, makecol(0, 0, 0));
    rectfill(probe, 0, 0, 3, 3, makecol(255, 255, 255));
    EXPECT_NEAR(getr(getpixel(probe, 1, 1)), 128, 2);
    solid_mode();
    destroy_bitmap(probe);
    destroy_bitmap(image);
    destroy_bitmap(screen);
    screen = saved;
}

TEST(UtilTest, FadesWithoutAnImageLeaveTheScreenAlone) {
    BITMAP* saved = screen;
    screen = create_bitmap(640, 480);
    clear_to_color(screen, makecol(1, 2, 3));
    Util::fade_in_hc(nullptr);
    Util::fade_screen_hc(nullptr);
    EXPECT_EQ(getpixel(screen, 100, 100), makecol(1, 2, 3));
    destroy_bitmap(screen);
    screen = saved;
}
