// The game prints with this font in white and red, so it has to be a one-colour font that takes
// the colour it is given, and it needs a glyph for every printable character.
#include <allegro.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ContentFiles.h"

namespace content_test {
namespace {

constexpr int kAdvance = 8;
constexpr int kLineHeight = 14;

struct FontDeleter {
    void operator()(FONT* font) const { destroy_font(font); }
};
using FontPtr = std::unique_ptr<FONT, FontDeleter>;

FontPtr load_game_font() {
    return FontPtr(load_font(data_path("galtfont.pcx").c_str(), nullptr, nullptr));
}

// Draws text on black and returns the colours of all pixels that are not black.
std::vector<int> ink_of(FONT* font, const std::string& text, int colour) {
    BitmapPtr canvas(create_bitmap_ex(32, text_length(font, text.c_str()) + 4, 20));
    clear_to_color(canvas.get(), makecol32(0, 0, 0));
    textout_ex(canvas.get(), font, text.c_str(), 2, 2, colour, -1);
    std::vector<int> ink;
    for (int y = 0; y < canvas->h; ++y) {
        for (int x = 0; x < canvas->w; ++x) {
            const int c = getpixel(canvas.get(), x, y);
            if (c != makecol32(0, 0, 0)) ink.push_back(c);
        }
    }
    return ink;
}

// The pixels of one character as a string of 0s and 1s, to compare glyphs.
std::string glyph_pattern(FONT* font, char c) {
    BitmapPtr canvas(create_bitmap_ex(32, kAdvance, kLineHeight));
    clear_to_color(canvas.get(), 0);
    const char text[2] = {c, '\0'};
    textout_ex(canvas.get(), font, text, 0, 0, makecol32(255, 255, 255), -1);
    std::string pattern;
    for (int y = 0; y < canvas->h; ++y) {
        for (int x = 0; x < canvas->w; ++x)
            pattern += getpixel(canvas.get(), x, y) != 0 ? '1' : '0';
    }
    return pattern;
}

TEST(Font, LoadsAsAMonoFontOfTheExpectedSize) {
    FontPtr font = load_game_font();
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(is_mono_font(font.get()));
    EXPECT_EQ(text_height(font.get()), kLineHeight);
}

TEST(Font, EveryPrintableCharacterHasAnAdvance) {
    FontPtr font = load_game_font();
    ASSERT_NE(font, nullptr);
    for (int c = 32; c <= 126; ++c) {
        const char text[2] = {static_cast<char>(c), '\0'};
        EXPECT_EQ(text_length(font.get(), text), kAdvance) << "character " << c;
    }
}

TEST(Font, EveryVisibleCharacterHasInkAndItsOwnShape) {
    FontPtr font = load_game_font();
    ASSERT_NE(font, nullptr);
    std::set<std::string> seen;
    for (int c = 33; c <= 126; ++c) {
        const std::string pattern = glyph_pattern(font.get(), static_cast<char>(c));
        EXPECT_NE(pattern.find('1'), std::string::npos) << "character " << c << " is blank";
        EXPECT_TRUE(seen.insert(pattern).second) << "character " << c << " repeats a glyph";
    }
    EXPECT_EQ(glyph_pattern(font.get(), ' ').find('1'), std::string::npos);
}

TEST(Font, PrintsInTheColourItIsGiven) {
    FontPtr font = load_game_font();
    ASSERT_NE(font, nullptr);
    struct Case {
        const char* text;
        int colour;
    };
    const Case cases[] = {
        {"FPS: 59", makecol32(255, 255, 255)},  {"Health: 100%", makecol32(255, 255, 255)},
        {"YOU WIN!", makecol32(255, 0, 0)},     {"YOU LOSE!", makecol32(255, 0, 0)},
        {"Health: 100%", makecol32(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<int> ink = ink_of(font.get(), c.text, c.colour);
        EXPECT_GT(ink.size(), std::string(c.text).size() * 8);
        for (int pixel : ink) ASSERT_EQ(pixel, c.colour);
    }
}

}  // namespace
}  // namespace content_test
