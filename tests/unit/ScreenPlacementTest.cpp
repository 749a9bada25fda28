// Where the picture goes on a screen: the window's whole scale for each
// setting and desktop, and full screen at the desktop's size centred at the
// largest whole scale that fits, or the 640x480 mode switch. Plain values
// only: no window is opened.
#include <gtest/gtest.h>

#include "Screen.h"
#include "Settings.h"

namespace {

TEST(ScreenPlacement, AutoTakesTheLargestWindowTheDesktopHasRoomFor) {
    struct Case {
        int desktopW, desktopH;
        int scale;
    };
    const Case cases[] = {
        {1024, 768, 1},                    // 1280x960 does not fit
        {1366, 768, 1},  {1920, 1080, 2},  // 1280x960 with 120 to spare
        {1920, 1200, 2},                   // 1920 wide: no room beside a 3x window's 1920
        {1320, 1040, 2},                   // just room for 1280x960, a panel and borders
        {1319, 1040, 1}, {1320, 1039, 1},
        {2560, 1440, 2},  // 1440 high: no room for 3x (1440) and a title bar
        {2560, 1600, 3}, {3840, 2160, 4},
        {7680, 4320, 4},  // never more than 4
        {0, 0, 1},        // unknown desktop
        {-1, 900, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowScale(kAutoScale, c.desktopW, c.desktopH), c.scale)
            << c.desktopW << "x" << c.desktopH;
    }
    // A number is taken as it is where the desktop has room for it, else
    // the largest that fits; with the desktop unknown, as it is.
    EXPECT_EQ(windowScale(3, 1024, 768), 1);
    EXPECT_EQ(windowScale(3, 1920, 1080), 2) << "3 x 480 is taller than 1080";
    EXPECT_EQ(windowScale(2, 1920, 1080), 2);
    EXPECT_EQ(windowScale(1, 3840, 2160), 1);
    EXPECT_EQ(windowScale(4, 3840, 2160), 4);
    EXPECT_EQ(windowScale(3, 0, 0), 3);
}

TEST(ScreenPlacement, AWindowIsThePictureAtItsScale) {
    for (int scale = 1; scale <= kMaxScale; ++scale) {
        const Placement p = placementFor(false, true, scale, 1920, 1080);
        EXPECT_EQ(p.width, 640 * scale);
        EXPECT_EQ(p.height, 480 * scale);
        EXPECT_EQ(p.scale, scale);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
        EXPECT_FALSE(p.fullscreen);
    }
}

TEST(ScreenPlacement, DesktopFullScreenCentresTheLargestWholeScale) {
    struct Case {
        int desktopW, desktopH;
        int scale, x, y;
    };
    const Case cases[] = {
        {1920, 1080, 2, 320, 60}, {1280, 960, 2, 0, 0},      {1366, 768, 1, 363, 144},
        {2560, 1440, 3, 320, 0},  {3840, 2160, 4, 640, 120}, {640, 480, 1, 0, 0},
        {1279, 959, 1, 319, 239},
    };
    for (const Case& c : cases) {
        // The window's scale does not matter: full screen takes what fits.
        for (int windowScaleNow : {1, 4}) {
            const Placement p = placementFor(true, true, windowScaleNow, c.desktopW, c.desktopH);
            EXPECT_EQ(p.width, c.desktopW);
            EXPECT_EQ(p.height, c.desktopH);
            EXPECT_EQ(p.scale, c.scale) << c.desktopW << "x" << c.desktopH;
            EXPECT_EQ(p.x, c.x) << c.desktopW << "x" << c.desktopH;
            EXPECT_EQ(p.y, c.y) << c.desktopW << "x" << c.desktopH;
            EXPECT_TRUE(p.fullscreen);
        }
    }
}

TEST(ScreenPlacement, SwitchOrAnUnknownDesktopIsThe640x480Mode) {
    for (const Placement& p :
         {placementFor(true, false, 2, 1920, 1080), placementFor(true, true, 2, 0, 0),
          placementFor(true, true, 1, 600, 400)}) {
        EXPECT_EQ(p.width, 640);
        EXPECT_EQ(p.height, 480);
        EXPECT_EQ(p.scale, 1);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
        EXPECT_TRUE(p.fullscreen);
    }
}

}  // namespace
