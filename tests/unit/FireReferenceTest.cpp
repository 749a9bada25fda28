// The fast fire step must leave exactly the pixels the per-pixel step leaves,
// and draw the same random numbers, for every shape of fire.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "Fire.h"
#include "FireReference.h"

namespace {

struct FireCase {
    const char* name;
    int width;
    int height;
    int first_color;
    int last_color;
    int steps;
};

// Covers the game's fire, the smallest fires, fires too tall to cool, ranges
// that start above 0, ranges whose sparks overflow a byte, and widths around
// the 128 interior columns the step spreads per pass.
const FireCase kCases[] = {
    {"game_fire", 96, 96, 0, 255, 600},
    {"narrowest_single_row", 10, 1, 0, 255, 500},
    {"two_rows", 10, 2, 0, 255, 500},
    {"uncooled_tall", 37, 120, 0, 63, 500},
    {"offset_range", 64, 40, 32, 200, 500},
    {"sparks_past_a_byte", 48, 30, 100, 255, 500},
    {"wide_fast_cooling", 200, 12, 0, 255, 500},
    {"odd_width", 13, 50, 0, 255, 500},
    {"interior_of_one_pass", 130, 30, 0, 255, 300},
    {"one_column_past_a_pass", 131, 30, 0, 255, 300},
    {"three_passes", 300, 25, 0, 255, 300},
};

void PrintTo(const FireCase& c, std::ostream* out) { *out << c.name; }

// True when heat has spread above the spark row somewhere.
bool spread(const BITMAP* heat, int height) {
    for (int y = 0; y <= height - 2; ++y) {
        for (int x = 0; x < heat->w; ++x) {
            if (heat->line[y][x] != 0) return true;
        }
    }
    return false;
}

// "" when equal, else where they first differ.
std::string firstDifference(const BITMAP* fast, const BITMAP* reference) {
    if (fast->w != reference->w || fast->h != reference->h) return "sizes differ";
    for (int y = 0; y < fast->h; ++y) {
        for (int x = 0; x < fast->w; ++x) {
            const int a = fast->line[y][x];
            const int b = reference->line[y][x];
            if (a != b) {
                return "(" + std::to_string(x) + ", " + std::to_string(y) + "): fast " +
                       std::to_string(a) + ", reference " + std::to_string(b);
            }
        }
    }
    return "";
}

class FireReferenceTest : public ::testing::TestWithParam<FireCase> {};

TEST_P(FireReferenceTest, EveryStepMatchesThePerPixelStep) {
    const FireCase& c = GetParam();
    vorn::Fire fire(c.width, c.height, c.first_color, c.last_color, nullptr);
    vorn_reference::ReferenceFire reference(c.width, c.height, c.first_color, c.last_color);
    ASSERT_NE(fire.heat(), nullptr);
    ASSERT_NE(reference.heat, nullptr);
    ASSERT_EQ(fire.heat()->h, c.height + 1);

    bool lit = false;  // a fire whose heat never spreads would prove little
    for (int step = 0; step < c.steps; ++step) {
        const unsigned seed = 7919u * static_cast<unsigned>(step) + 11u;
        std::srand(seed);
        reference.step();
        const int referenceNext = std::rand();
        std::srand(seed);
        fire.update_fire();
        const int fastNext = std::rand();

        ASSERT_EQ(fastNext, referenceNext) << "random numbers drawn differ at step " << step;
        const std::string difference = firstDifference(fire.heat(), reference.heat);
        ASSERT_EQ(difference, "") << "at step " << step;
        lit = lit || spread(reference.heat, c.height);
    }
    if (c.height >= 2) {
        EXPECT_TRUE(lit) << "the heat never rose above the sparks";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FireReferenceTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FireCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FireStepTest, LeavesTheDrawingModeSolid) {
    vorn::Fire fire(20, 10, 0, 255, nullptr);
    BITMAP* probe = create_bitmap_ex(8, 1, 1);
    ASSERT_NE(probe, nullptr);
    drawing_mode(DRAW_MODE_XOR, nullptr, 0, 0);
    fire.update_fire();
    putpixel(probe, 0, 0, 3);
    putpixel(probe, 0, 0, 5);  // XOR would leave 3 ^ 5 = 6
    EXPECT_EQ(getpixel(probe, 0, 0), 5);
    destroy_bitmap(probe);
    solid_mode();
}

}  // namespace
