#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Fire.h"
#include "LibrarySeams.h"

using vorn::Fire;

namespace {

// A copy of the heat bitmap's values, hidden row included.
struct Heat {
    explicit Heat(const Fire& fire) : w(fire.heat()->w), h(fire.heat()->h) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) values.push_back(fire.heat()->line[y][x]);
        }
    }
    int at(int x, int y) const { return values[y * w + x]; }
    int w, h;
    std::vector<int> values;
};

void step(Fire& fire, int n) {
    for (int i = 0; i < n; ++i) fire.update_fire();
}

// What one step must give at an interior pixel, worked out from the heat
// before the step: the column to the left already holds this step's values,
// its own column and the one to the right last step's, and the spark row and
// hidden row never take part in the averaging.
int expectedInterior(const Heat& before, const Heat& after, int x, int y, int cooling) {
    const int sparkRow = after.h - 2;
    auto old = [&](int cx, int cy) {
        return cy >= sparkRow ? after.at(cx, cy) : before.at(cx, cy);
    };
    const int v =
        (after.at(x - 1, y + 1) + old(x, y + 1) + old(x + 1, y + 1) + old(x, y + 2)) / 4 - cooling;
    return v < 0 ? 0 : v;
}

// The built-in palette in the library's 6-bit levels: black to red, red to
// yellow, yellow to white, then white.
RGB builtinColour(int index) {
    const unsigned char i = static_cast<unsigned char>(index % 64);
    if (index < 64) return RGB{i, 0, 0, 0};
    if (index < 128) return RGB{63, i, 0, 0};
    if (index < 192) return RGB{63, 63, i, 0};
    return RGB{63, 63, 63, 0};
}

int eightBit(int level) { return (level * 255 + 31) / 63; }

bool near(int a, int b) { return a - b <= 1 && b - a <= 1; }

}  // namespace

TEST(FireTest, NewFireIsBlackAndDrawsNothing) {
    Fire fire(96, 96, 0, 255, nullptr);
    BITMAP* target = create_bitmap(96, 96);
    clear_to_color(target, makecol(1, 2, 3));
    fire.draw_fire(target, 0, 0);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) ASSERT_EQ(getpixel(target, x, y), makecol(1, 2, 3));
    }
    destroy_bitmap(target);
    EXPECT_EQ(fire.heat()->w, 96);
    EXPECT_EQ(fire.heat()->h, 97);
}

TEST(FireTest, SparkRowAfterOneStep) {
    std::srand(5);
    Fire fire(96, 96, 0, 255, nullptr);
    step(fire, 1);
    const Heat heat(fire);
    for (int x = 0; x <= 9; ++x) EXPECT_EQ(heat.at(x, 95), 0) << x;
    EXPECT_NE(heat.at(95, 95), 0);
    int first = -1;
    for (int x = 0; x < 96; ++x) {
        const int v = heat.at(x, 95);
        if (v == 0) continue;
        if (first < 0) first = x;
        EXPECT_GE(v, 150);
        EXPECT_LE(v, 254);
    }
    EXPECT_GE(first, 10);
    EXPECT_LE(first, 18);
}

TEST(FireTest, SparkColoursFollowTheBase) {
    const struct {
        int last;
        int lowest, highest;  // spark base 149 for 255 colours, 150 for 256
    } cases[] = {{254, 149, 253}, {255, 150, 254}};
    for (const auto& c : cases) {
        Fire fire(96, 96, 0, c.last, nullptr);
        int low = 999, high = -1;
        for (int i = 0; i < 600; ++i) {
            step(fire, 1);
            for (int x = 10; x < 96; ++x) {
                const int v = fire.heat()->line[95][x];
                if (v == 0) continue;
                low = v < low ? v : low;
                high = v > high ? v : high;
            }
        }
        EXPECT_EQ(low, c.lowest) << c.last;
        EXPECT_EQ(high, c.highest) << c.last;
    }
}

TEST(FireTest, EveryPixelFollowsTheSweepInOneStep) {
    const struct {
        int last;
        int cooling;  // 256 colours over 96 rows cool by 2; 96 colours by nothing
    } cases[] = {{255, 2}, {95, 0}};
    for (const auto& c : cases) {
        Fire fire(96, 96, 0, c.last, nullptr);
        step(fire, 40);
        const Heat before(fire);
        step(fire, 1);
        const Heat after(fire);
        for (int y = 0; y <= 94; ++y) {
            ASSERT_EQ(after.at(0, y), before.at(1, y) / 2) << "left, row " << y;
            ASSERT_EQ(after.at(95, y), after.at(94, y) / 2) << "right, row " << y;
            for (int x = 1; x <= 94; ++x) {
                ASSERT_EQ(after.at(x, y), expectedInterior(before, after, x, y, c.cooling))
                    << "pixel " << x << "," << y << " colours " << c.last + 1;
            }
        }
    }
}

TEST(FireTest, HiddenRowStaysZeroAndValuesStayInRange) {
    Fire fire(96, 96, 0, 255, nullptr);
    for (int i = 0; i < 300; ++i) {
        step(fire, 1);
        const Heat heat(fire);
        for (int x = 0; x < 96; ++x) ASSERT_EQ(heat.at(x, 96), 0);
        for (int v : heat.values) ASSERT_LE(v, 254);
    }
}

TEST(FireTest, CreateOnALiveFireFreesTheOldBitmaps) {
    Fire fire(20, 10, 0, 255, nullptr);
    const long before = seams::destroyedBitmaps;
    fire.create_fire(30, 12, 0, 255, nullptr);
    EXPECT_EQ(seams::destroyedBitmaps - before, 2);  // the view and the heat bitmap
    EXPECT_EQ(fire.heat()->w, 30);
    EXPECT_EQ(fire.heat()->h, 13);
    fire.destroy_fire();
    EXPECT_EQ(fire.heat(), nullptr);
    EXPECT_EQ(seams::destroyedBitmaps - before, 4);
    step(fire, 1);  // a fire without bitmaps does nothing, and its destructor frees nothing twice
}

// Every pixel the fire covers shows its heat through its palette, heat 0
// shows what was there, and nothing else is touched: not the hidden row, not
// the pixels around, wherever the target's edges cut the fire.
TEST(FireTest, DrawShowsTheVisibleHeatThroughItsPalette) {
    PALETTE own;
    for (int i = 0; i < PAL_SIZE; ++i) {
        own[i].r = static_cast<unsigned char>((i * 7) % 64);
        own[i].g = static_cast<unsigned char>((i * 13 + 5) % 64);
        own[i].b = static_cast<unsigned char>((i * 29 + 11) % 64);
    }
    const struct {
        int w, h;
        bool ownPalette;
        int x, y;
    } cases[] = {{96, 96, false, 20, 10},
                 {96, 96, false, -30, 70},
                 {33, 21, true, 120, -5},
                 {120, 8, true, 40, 100}};
    const int background = makecol(10, 20, 30);
    for (const auto& c : cases) {
        std::srand(3);
        Fire fire(c.w, c.h, 0, 255, c.ownPalette ? own : nullptr);
        step(fire, 80);
        const Heat heat(fire);
        BITMAP* target = create_bitmap(160, 120);
        clear_to_color(target, background);
        fire.draw_fire(target, c.x, c.y);
        int lit = 0;
        for (int ty = 0; ty < target->h; ++ty) {
            for (int tx = 0; tx < target->w; ++tx) {
                const int fx = tx - c.x, fy = ty - c.y;
                const bool inside = fx >= 0 && fx < c.w && fy >= 0 && fy < c.h;
                const int index = inside ? heat.at(fx, fy) : 0;
                const int pixel = getpixel(target, tx, ty);
                if (index == 0) {
                    ASSERT_EQ(pixel, background) << c.w << "x" << c.h << " at " << tx << "," << ty;
                    continue;
                }
                ++lit;
                const RGB want = c.ownPalette ? own[index] : builtinColour(index);
                ASSERT_TRUE(near(getr(pixel), eightBit(want.r)) &&
                            near(getg(pixel), eightBit(want.g)) &&
                            near(getb(pixel), eightBit(want.b)))
                    << c.w << "x" << c.h << " at " << tx << "," << ty << ": heat " << index;
            }
        }
        EXPECT_GT(lit, 20) << c.w << "x" << c.h;
        destroy_bitmap(target);
    }
}

TEST(FireTest, GivenPaletteIsCopied) {
    PALETTE palette;
    for (int i = 0; i < 256; ++i) palette[i].r = 63, palette[i].g = 0, palette[i].b = 0;
    Fire fire(96, 96, 0, 255, palette);
    for (int i = 0; i < 256; ++i) palette[i].r = 0, palette[i].g = 63;
    step(fire, 30);
    BITMAP* target = create_bitmap(96, 96);
    clear_to_color(target, 0);
    fire.draw_fire(target, 0, 0);
    int lit = 0;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            const int c = getpixel(target, x, y);
            if (c == 0) continue;
            ++lit;
            ASSERT_GT(getr(c), 240);
            ASSERT_EQ(getg(c), 0);
        }
    }
    EXPECT_GT(lit, 100);
    destroy_bitmap(target);
}
