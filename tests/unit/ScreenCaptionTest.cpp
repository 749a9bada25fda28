// Text over the picture lands on the picture's own rows and scales with it,
// whether the picture is handed in or is what the screen already shows. The
// screen is a memory bitmap (LibrarySeams' set_gfx_mode), read back pixel by
// pixel.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "Screen.h"

namespace {

// A picture of noise, so that a copy shifted or scaled wrongly shows.
BITMAP* noisyPicture(unsigned seed) {
    std::mt19937 random(seed);
    BITMAP* picture = create_bitmap_ex(32, 640, 480);
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            putpixel(picture, x, y, makecol(random() & 0xFF, random() & 0xFF, random() & 0xFF));
        }
    }
    return picture;
}

// What the screen shows now, kept.
std::vector<std::uint32_t> shown() {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < screen->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(screen->line[y]);
        pixels.insert(pixels.end(), row, row + screen->w);
    }
    return pixels;
}

std::string firstDifference(const std::vector<std::uint32_t>& got,
                            const std::vector<std::uint32_t>& want) {
    for (std::size_t i = 0; i < got.size() && i < want.size(); ++i) {
        if (got[i] != want[i]) {
            return "screen pixel " + std::to_string(i % screen->w) + "," +
                   std::to_string(i / screen->w);
        }
    }
    return got.size() == want.size() ? "" : "sizes differ";
}

// How the screen is opened, and where that puts the picture.
struct Opening {
    const char* name;
    int scaleSetting;
    bool fullscreen;  // on a 2560x1600 desktop, at the desktop's size
    int scale;
    int x, y;  // the picture's top-left corner on the screen
};

const Opening kOpenings[] = {
    {"window", 1, false, 1, 0, 0},
    {"window_x2", 2, false, 2, 0, 0},
    {"window_x3", 3, false, 3, 0, 0},
    {"desktop_full_screen", 1, true, 3, 320, 80},
};

void PrintTo(const Opening& opening, std::ostream* out) { *out << opening.name; }

int desktopSize(int* w, int* h) {
    *w = 2560;
    *h = 1600;
    return 0;
}

// The library's own driver, but for a desktop of a known size.
class ScreenCaptionTest : public ::testing::TestWithParam<Opening> {
protected:
    void SetUp() override {
        saved = system_driver;
        withDesktop = *system_driver;
        withDesktop.get_desktop_resolution = desktopSize;
        system_driver = &withDesktop;
    }
    void TearDown() override {
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
        system_driver = saved;
    }

    SYSTEM_DRIVER* saved = nullptr;
    SYSTEM_DRIVER withDesktop{};
};

// The pause's lines written into the picture handed in, and again over what
// the screen shows with no picture: the two screens must be the same.
TEST_P(ScreenCaptionTest, WithoutAPictureTheTextSitsAsOnThePicture) {
    const Opening& opening = GetParam();
    Screen display(opening.scaleSetting, opening.fullscreen);
    ASSERT_TRUE(display.open(opening.fullscreen));
    ASSERT_EQ(display.placement().scale, opening.scale);
    ASSERT_EQ(display.placement().x, opening.x);
    ASSERT_EQ(display.placement().y, opening.y);
    BITMAP* picture = noisyPicture(7);
    const int white = makecol(255, 255, 255);
    const std::vector<Caption> lines = {{"PAUSED", 236, white}, {"Press P", 300, white}};

    display.present(picture);
    const std::vector<std::uint32_t> bare = shown();
    display.presentCaptions(picture, font, lines);
    const std::vector<std::uint32_t> captioned = shown();
    EXPECT_NE(firstDifference(captioned, bare), "") << "no text was written";

    display.present(picture);
    display.presentCaptions(nullptr, font, lines);
    EXPECT_EQ(firstDifference(shown(), captioned), "");
    destroy_bitmap(picture);
}

INSTANTIATE_TEST_SUITE_P(Openings, ScreenCaptionTest, ::testing::ValuesIn(kOpenings),
                         [](const ::testing::TestParamInfo<Opening>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
