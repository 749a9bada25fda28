// The scaled copy must leave exactly the pixels of stretch_blit at the same
// whole factor: the game's 640x480 picture filling a window of N times its
// size, and small odd pictures placed across every edge of targets that are
// whole, clipped or sub-bitmaps, over noise so a pixel written where none
// should be shows.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "NoisyBitmaps.h"
#include "ScaledBlit.h"

namespace {

using noisy::Cut;
using noisy::firstDifference;
using noisy::noisyBitmap;
using noisy::Random;

struct Seeded {
    explicit Seeded(unsigned seed) : random(seed) {}
    Random random;
};

// The same noisy target again from the same seed.
struct Target : Seeded, noisy::Target {
    Target(int depth, int w, int h, Cut cut, unsigned seed)
        : Seeded(seed), noisy::Target(depth, w, h, cut, random) {}
};

// Draws both ways on two identical targets; "" when they agree everywhere.
std::string compare(BITMAP* image, int depth, int w, int h, Cut cut, int x, int y, int factor,
                    unsigned seed) {
    Target library(depth, w, h, cut, seed);
    Target engine(depth, w, h, cut, seed);
    stretch_blit(image, library.bitmap, 0, 0, image->w, image->h, x, y, image->w * factor,
                 image->h * factor);
    vorn::ScaledBlit::draw(image, engine.bitmap, x, y, factor);
    return firstDifference(engine.parent, library.parent);
}

const Cut kCuts[] = {Cut::Whole, Cut::ClipRect, Cut::SubBitmap};

TEST(ScaledBlit, FillsAWindowOfEachScaleAsStretchBlitDoes) {
    Random random(21);
    BITMAP* picture = noisyBitmap(32, 640, 480, random);
    for (int factor = 1; factor <= 4; ++factor) {
        // Centred in a full screen larger than the picture, and filling a window of its size.
        for (const int margin : {0, 60}) {
            const int w = 640 * factor + 2 * margin;
            const int h = 480 * factor + 2 * margin;
            EXPECT_EQ(compare(picture, 32, w, h, Cut::Whole, margin, margin, factor, 7u), "")
                << "factor " << factor << ", margin " << margin;
        }
    }
    destroy_bitmap(picture);
}

TEST(ScaledBlit, MatchesStretchBlitAcrossEveryEdgeAndCut) {
    Random random(3);
    BITMAP* image = noisyBitmap(32, 7, 5, random);
    unsigned seed = 100;
    for (int factor = 1; factor <= 5; ++factor) {
        const int w = 7 * factor;
        const int h = 5 * factor;
        const std::vector<int> xs = {-w - 2, -w + 1, -factor - 1, -1, 0, 1,
                                     13,     40 - w, 40 - w + 3,  39, 41};
        const std::vector<int> ys = {-h - 1, -h + 2, -factor, -1, 0, 2, 30 - h - 1, 30 - h + 1, 29};
        for (Cut cut : kCuts) {
            for (int y : ys) {
                for (int x : xs) {
                    ASSERT_EQ(compare(image, 32, 40, 30, cut, x, y, factor, ++seed), "")
                        << "factor " << factor << " at (" << x << ", " << y << "), cut "
                        << static_cast<int>(cut);
                }
            }
        }
    }
    destroy_bitmap(image);
}

// Other depths go to the library; a 32-bit image on a 16-bit target must not
// be read as if it were one.
TEST(ScaledBlit, PairsItDoesNotHandleAreTheLibrarys) {
    struct Kind {
        int targetDepth;
        int imageDepth;
    };
    Random random(9);
    for (const Kind kind : {Kind{16, 16}, Kind{24, 24}, Kind{16, 32}, Kind{32, 24}}) {
        BITMAP* image = noisyBitmap(kind.imageDepth, 9, 6, random);
        for (Cut cut : kCuts) {
            EXPECT_EQ(compare(image, kind.targetDepth, 50, 40, cut, 3, -2, 3, 11u), "")
                << kind.targetDepth << "-bit target, " << kind.imageDepth << "-bit image";
        }
        destroy_bitmap(image);
    }
}

TEST(ScaledBlit, AFactorBelowOneDrawsNothing) {
    Random random(4);
    BITMAP* image = noisyBitmap(32, 8, 8, random);
    Target target(32, 20, 20, Cut::Whole, 5u);
    Target untouched(32, 20, 20, Cut::Whole, 5u);
    vorn::ScaledBlit::draw(image, target.bitmap, 0, 0, 0);
    EXPECT_EQ(firstDifference(target.parent, untouched.parent), "");
    destroy_bitmap(image);
}

}  // namespace
