// The map cuts tile k out of the sheet at (33 * (k % 10) + 1, 33 * (k / 10) + 1). Tiles 95..99
// are the obstacles and must stand out from the ground at a glance.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "ContentFiles.h"
#include "Rules.h"

namespace content_test {
namespace {

constexpr int kTile = 32;
constexpr int kPitch = kTile + 1;
constexpr int kTiles = 100;
constexpr int kFirstSolid = rules::kFirstSolid;

int tile_left(int k) { return kPitch * (k % 10) + 1; }
int tile_top(int k) { return kPitch * (k / 10) + 1; }

struct TileStats {
    double mean = 0;
    double spread = 0;     // standard deviation of brightness
    double rim = 0;        // mean brightness of the outermost ring of pixels
    double roughness = 0;  // mean brightness step between neighbouring pixels
};

TileStats stats_of(BITMAP* sheet, int k) {
    std::vector<int> luma;
    double rim = 0;
    int rim_count = 0;
    double steps = 0;
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            const int value = luma_at(sheet, tile_left(k) + x, tile_top(k) + y);
            luma.push_back(value);
            if (x == 0 || y == 0 || x == kTile - 1 || y == kTile - 1) {
                rim += value;
                ++rim_count;
            }
            if (x > 0)
                steps += std::abs(value - luma_at(sheet, tile_left(k) + x - 1, tile_top(k) + y));
        }
    }
    TileStats stats;
    for (int value : luma) stats.mean += value;
    stats.mean /= luma.size();
    for (int value : luma) stats.spread += (value - stats.mean) * (value - stats.mean);
    stats.spread = std::sqrt(stats.spread / luma.size());
    stats.rim = rim / rim_count;
    stats.roughness = steps / (kTile * (kTile - 1));
    return stats;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class TileSheet : public ::testing::Test {
protected:
    void SetUp() override {
        sheet_ = load_data_bitmap("tiles.bmp");
        ASSERT_NE(sheet_, nullptr);
        for (int k = 0; k < kTiles; ++k) stats_.push_back(stats_of(sheet_.get(), k));
    }

    std::vector<double> open_values(double TileStats::*field) const {
        std::vector<double> values;
        for (int k = 0; k < kFirstSolid; ++k) values.push_back(stats_[k].*field);
        return values;
    }

    // Plain ground fills most of the course: every open tile except the painted runway
    // markings (33..38) and the transitions between terrains (40..87), which are busy by design.
    std::vector<double> plain_ground_values(double TileStats::*field) const {
        std::vector<double> values;
        for (int k = 0; k < kFirstSolid; ++k) {
            const bool busy = (k >= 33 && k <= 38) || (k >= 40 && k <= 87);
            if (!busy) values.push_back(stats_[k].*field);
        }
        return values;
    }

    BitmapPtr sheet_;
    std::vector<TileStats> stats_;
};

TEST_F(TileSheet, HoldsTenByTenTilesWithOnePixelGridLines) {
    ASSERT_GE(sheet_->w, 10 * kPitch + 1);
    ASSERT_GE(sheet_->h, 10 * kPitch + 1);
    const int grid = getpixel(sheet_.get(), 0, 0);
    for (int i = 0; i <= 10; ++i) {
        for (int t = 0; t < 10 * kPitch + 1; ++t) {
            ASSERT_EQ(getpixel(sheet_.get(), i * kPitch, t), grid) << "column line " << i;
            ASSERT_EQ(getpixel(sheet_.get(), t, i * kPitch), grid) << "row line " << i;
        }
    }
}

TEST_F(TileSheet, EveryTileFillsItsWholeCell) {
    const int grid = getpixel(sheet_.get(), 0, 0);
    for (int k = 0; k < kTiles; ++k) {
        int grid_pixels = 0;
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                grid_pixels += getpixel(sheet_.get(), tile_left(k) + x, tile_top(k) + y) == grid;
            }
        }
        EXPECT_EQ(grid_pixels, 0) << "tile " << k;
    }
}

TEST_F(TileSheet, NoTwoTilesAreTheSame) {
    std::set<std::vector<int>> seen;
    for (int k = 0; k < kTiles; ++k) {
        std::vector<int> pixels;
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                pixels.push_back(getpixel(sheet_.get(), tile_left(k) + x, tile_top(k) + y));
            }
        }
        EXPECT_TRUE(seen.insert(pixels).second) << "tile " << k << " repeats another tile";
    }
}

// Raised blocks have a dark rim all round; flat ground has none.
TEST_F(TileSheet, ObstaclesHaveADarkRimAndGroundDoesNot) {
    for (int k = kFirstSolid; k < kTiles; ++k) {
        EXPECT_LT(stats_[k].rim, 50) << "tile " << k;
        EXPECT_LT(stats_[k].rim, stats_[k].mean - 40) << "tile " << k;
    }
    const std::vector<double> rims = open_values(&TileStats::rim);
    const auto dark = std::count_if(rims.begin(), rims.end(), [](double rim) { return rim < 50; });
    EXPECT_EQ(dark, 0);
}

TEST_F(TileSheet, ObstaclesAreMoreContrastyThanGround) {
    const double ground_spread = median(plain_ground_values(&TileStats::spread));
    const double ground_roughness = median(plain_ground_values(&TileStats::roughness));
    for (int k = kFirstSolid; k < kTiles; ++k) {
        EXPECT_GT(stats_[k].spread, 3.0 * ground_spread) << "tile " << k;
        EXPECT_GT(stats_[k].roughness, 2.0 * ground_roughness) << "tile " << k;
    }
}

// Variants of one terrain are laid side by side in any order, so their edges must meet without a
// visible seam: the step across the join is no bigger than steps inside a tile.
TEST_F(TileSheet, VariantsOfATerrainJoinWithoutSeams) {
    struct Family {
        const char* name;
        int first;
        int count;
    };
    const Family families[] = {
        {"grass", 0, 12}, {"sand", 12, 4}, {"water", 20, 4}, {"snow", 24, 4}, {"runway", 32, 5}};
    for (const Family& family : families) {
        for (int a = family.first; a < family.first + family.count; ++a) {
            for (int b = family.first; b < family.first + family.count; ++b) {
                double step = 0;
                for (int y = 0; y < kTile; ++y) {
                    step +=
                        std::abs(luma_at(sheet_.get(), tile_left(a) + kTile - 1, tile_top(a) + y) -
                                 luma_at(sheet_.get(), tile_left(b), tile_top(b) + y));
                }
                step /= kTile;
                const double inside = std::max(stats_[a].roughness, stats_[b].roughness);
                EXPECT_LE(step, 1.5 * inside + 4) << family.name << " " << a << " then " << b;
            }
        }
    }
}

}  // namespace
}  // namespace content_test
