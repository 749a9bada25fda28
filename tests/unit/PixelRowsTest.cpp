// Every version of every row function, the plain one, the vector one (where
// the build has SSE2) and the wide one (where this processor runs it), held
// row by row to what defines them: the per-pixel fire step and the
// library's own sprite drawing. The whole-draw tests (FireReferenceTest,
// PixelIdentityTest) then run the machine's choice through the real fire,
// smoke and course; these make sure the versions another machine would
// choose are right as well, on this machine too. A version this build or
// processor cannot run is reported skipped, with the reason.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "FireReference.h"
#include "PixelRows.h"

namespace {

using vorn::PixelRows;
using Random = std::mt19937;

// Each test once per version, by its place in PixelRows::versions().
class PixelRowsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (version().missing != nullptr)
            GTEST_SKIP() << version().name << ": " << version().missing;
    }
    static const PixelRows::Version& version() {
        return PixelRows::versions()[static_cast<std::size_t>(GetParam())];
    }
};

INSTANTIATE_TEST_SUITE_P(
    Versions, PixelRowsTest,
    ::testing::Range(0, static_cast<int>(std::tuple_size<PixelRows::Versions>::value)),
    [](const ::testing::TestParamInfo<int>& info) {
        return std::string(PixelRows::versions()[static_cast<std::size_t>(info.param)].name);
    });

// Row lengths around every multiple of the vector widths (4, 16 and 64
// pixels), and rows longer than a strip of 126 columns.
std::vector<int> lengths() {
    std::vector<int> all;
    for (int n = 0; n <= 70; ++n) all.push_back(n);
    for (int n : {95, 96, 125, 126, 127, 128, 129, 200}) all.push_back(n);
    return all;
}

// ---- fire spread ------------------------------------------------------------

// A fire's rows filled with any heat at all, and its cooling: how many
// colours it spans over how many rows.
struct HeatCase {
    int height;
    int last_color;
    unsigned char drop;  // what that cooling subtracts per row
};

const HeatCase kHeats[] = {
    {96, 255, 2},   // the game's fire
    {100, 63, 0},   // too tall to cool
    {4, 255, 64},   // a drop that empties most pixels
    {2, 255, 128},  // half the range per row
};

TEST_P(PixelRowsTest, SpreadRowMatchesThePerPixelStep) {
    Random random(31);
    for (const HeatCase& heat : kHeats) {
        for (int count : lengths()) {
            const int width = count + 2;  // the interior between the edges
            if (width < 10) continue;     // a fire is at least 10 wide
            vorn_reference::ReferenceFire fire(width, heat.height, 0, heat.last_color);
            ASSERT_NE(fire.heat, nullptr);
            for (int y = 0; y <= heat.height; ++y) {
                for (int x = 0; x < width; ++x) fire.heat->line[y][x] = random() & 0xFF;
            }
            for (int y = 0; y <= heat.height - 2; ++y) {
                const int shift = static_cast<int>(random() % 16);  // any alignment
                std::vector<unsigned char> out(static_cast<std::size_t>(count + 16), 0xAA);
                const unsigned char* below = fire.heat->line[y + 1];
                version().spread_row(out.data() + shift, below, below + 1,
                                     fire.heat->line[y + 2] + 1, count, heat.drop);
                for (int i = 0; i < count; ++i) {
                    ASSERT_EQ(out[static_cast<std::size_t>(shift + i)], fire.spread_value(i + 1, y))
                        << count << " wide, drop " << int{heat.drop} << ", row " << y << ", pixel "
                        << i;
                }
                EXPECT_EQ(out[static_cast<std::size_t>(shift + count)], 0xAA)
                    << "wrote past the row";
            }
        }
    }
}

// A strip between a left part already spread, column by column, as the
// per-pixel step does it, and a right part not yet spread: afterwards the
// heat must be what the per-pixel step leaves once it has done the strip's
// columns too, and nothing right of the strip may have moved. Strips start
// at the left edge and further in, and are as wide as a strip may be.
TEST_P(PixelRowsTest, SpreadStripMatchesThePerPixelStep) {
    struct StripCase {
        int left;
        int count;
    };
    const StripCase strips[] = {{1, 1},   {1, 15},  {1, 16},  {1, 62},   {1, 63},  {1, 64},
                                {1, 65},  {1, 94},  {3, 94},  {1, 126},  {5, 126}, {60, 70},
                                {127, 5}, {2, 125}, {64, 64}, {100, 126}};
    Random random(47);
    for (const HeatCase& heat : kHeats) {
        for (const StripCase& strip : strips) {
            const int width = std::max(10, strip.left + strip.count + 1 + 7);
            vorn_reference::ReferenceFire reference(width, heat.height, 0, heat.last_color);
            vorn_reference::ReferenceFire fire(width, heat.height, 0, heat.last_color);
            ASSERT_NE(reference.heat, nullptr);
            ASSERT_NE(fire.heat, nullptr);
            for (int y = 0; y <= heat.height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const auto value =
                        static_cast<unsigned char>(y == heat.height ? 0 : random() & 0xFF);
                    reference.heat->line[y][x] = fire.heat->line[y][x] = value;
                }
            }
            for (int x = 0; x < strip.left; ++x) {
                reference.spread_column(x);
                fire.spread_column(x);
            }
            for (int x = strip.left; x < strip.left + strip.count; ++x) {
                reference.spread_column(x);
            }
            version().spread_strip(fire.heat->line, strip.left, strip.count, heat.height,
                                   heat.drop);
            for (int y = 0; y <= heat.height; ++y) {
                for (int x = 0; x < width; ++x) {
                    ASSERT_EQ(fire.heat->line[y][x], reference.heat->line[y][x])
                        << "strip " << strip.left << "+" << strip.count << ", " << heat.height
                        << " rows, drop " << int{heat.drop} << ", at " << x << "," << y;
                }
            }
        }
    }
}

// Rows of heat with a 0 put at a random row and byte of some runs of eight:
// exactly the other runs are lit. Runs up to 64 at any offset, runs ending
// on the last byte of a row, 0s at either end of a run.
TEST_P(PixelRowsTest, LitBlocksAreTheRunsWithNoZero) {
    Random random(61);
    for (int blocks : {1, 2, 3, 7, 8, 15, 16, 63, 64}) {
        for (int rows : {1, 8}) {
            const int x = static_cast<int>(random() % 9);
            const int width = x + 8 * blocks;
            std::vector<std::vector<unsigned char>> heat(static_cast<std::size_t>(rows),
                                                         std::vector<unsigned char>(width));
            for (auto& row : heat) {
                for (auto& byte : row) byte = static_cast<unsigned char>(1 + random() % 255);
            }
            std::uint64_t lit = 0;
            for (int k = 0; k < blocks; ++k) {
                if (random() % 3 == 0) {
                    const int byte = k % 4 == 0 ? 0 : (k % 4 == 1 ? 7 : random() % 8);
                    heat[random() % rows][static_cast<std::size_t>(x + 8 * k + byte)] = 0;
                } else {
                    lit |= 1ULL << k;
                }
            }
            std::vector<const unsigned char*> lines;
            for (const auto& row : heat) lines.push_back(row.data());
            EXPECT_EQ(version().lit_blocks(lines.data(), rows, x, blocks), lit)
                << blocks << " runs, " << rows << " rows, from " << x;
        }
    }
}

// ---- rows held to the library's sprites ------------------------------------

std::uint32_t* row32(BITMAP* bitmap) { return reinterpret_cast<std::uint32_t*>(bitmap->line[0]); }

// Targets one pixel wider than the rows drawn, each the same noise, alpha
// byte included.
struct Rows {
    BITMAP* library;
    BITMAP* engine;
    Rows(int count, Random& random, int height = 1)
        : library(create_bitmap_ex(32, count + 1, height)),
          engine(create_bitmap_ex(32, count + 1, height)) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x <= count; ++x) {
                reinterpret_cast<std::uint32_t*>(library->line[y])[x] =
                    reinterpret_cast<std::uint32_t*>(engine->line[y])[x] =
                        static_cast<std::uint32_t>(random());
            }
        }
    }
    ~Rows() {
        destroy_bitmap(engine);
        destroy_bitmap(library);
    }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
};

std::string firstDifference(BITMAP* engine, BITMAP* library) {
    for (int y = 0; y < engine->h; ++y) {
        for (int x = 0; x < engine->w; ++x) {
            const std::uint32_t got = reinterpret_cast<std::uint32_t*>(engine->line[y])[x];
            const std::uint32_t want = reinterpret_cast<std::uint32_t*>(library->line[y])[x];
            if (got != want) {
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": " +
                       std::to_string(got) + " instead of " + std::to_string(want);
            }
        }
    }
    return "";
}

// Runs of dark and lit pixels of every length, so that whole groups of 4,
// 8 and 16 come out dark, lit and mixed.
void fireLikeIndices(BITMAP* image, Random& random) {
    for (int y = 0; y < image->h; ++y) {
        int x = 0;
        while (x < image->w) {
            const bool lit = random() % 2 == 0;
            for (int run = static_cast<int>(random() % 24); run >= 0 && x < image->w; --run, ++x) {
                image->line[y][x] = lit ? static_cast<unsigned char>(1 + random() % 255) : 0;
            }
        }
    }
}

// Areas of three rows, each drawn from an offset into a wider image onto an
// offset into a wider target, as a clipped fire is.
TEST_P(PixelRowsTest, IndexedMatchesThePaletteSprite) {
    const int kRows = 3;
    const int kFromX = 5;
    Random random(57);
    PALETTE palette;
    for (int i = 0; i < PAL_SIZE; ++i) {
        palette[i].r = static_cast<unsigned char>(random() % 64);
        palette[i].g = static_cast<unsigned char>(random() % 64);
        palette[i].b = static_cast<unsigned char>(random() % 64);
    }
    vorn::PackedPalette colours;
    PixelRows::pack_palette(palette, colours);
    select_palette(palette);
    for (int count : lengths()) {
        if (count == 0) continue;  // the library draws no empty bitmap
        BITMAP* image = create_bitmap_ex(8, kFromX + count, kRows);
        fireLikeIndices(image, random);
        BITMAP* shown = create_sub_bitmap(image, kFromX, 0, count, kRows);
        Rows rows(count + 1, random, kRows);
        draw_sprite(rows.library, shown, 1, 0);
        version().indexed(rows.engine->line, 1, image->line, kFromX, count, kRows, colours);
        const std::string difference = firstDifference(rows.engine, rows.library);
        destroy_bitmap(shown);
        destroy_bitmap(image);
        ASSERT_EQ(difference, "") << count << " wide";
    }
    unselect_palette();
}

// Smoke-like rows: about a third the mask colour, some with the mask's
// colour bits under a non-zero alpha byte (not the mask colour then).
void smokeLikePixels(BITMAP* image, Random& random) {
    for (int y = 0; y < image->h; ++y) {
        for (int x = 0; x < image->w; ++x) {
            std::uint32_t pixel = static_cast<std::uint32_t>(random());
            const unsigned kind = random() % 6;
            if (kind < 2) pixel = MASK_COLOR_32;
            if (kind == 2) pixel = MASK_COLOR_32 | 0x01000000u;
            if (kind == 3) pixel &= 0x00FFFFFFu;
            reinterpret_cast<std::uint32_t*>(image->line[y])[x] = pixel;
        }
    }
}

// Areas of two rows from an offset into a wider image onto an offset into
// a wider target, as a clipped puff is drawn.
TEST_P(PixelRowsTest, BlendMatchesTheTranslucentSprite) {
    const int kRows = 2;
    const int kFromX = 3;
    Random random(83);
    set_trans_blender(128, 128, 128, 128);
    for (int count : lengths()) {
        if (count == 0) continue;
        for (int pass = 0; pass < 8; ++pass) {
            BITMAP* image = create_bitmap_ex(32, kFromX + count, kRows);
            smokeLikePixels(image, random);
            BITMAP* shown = create_sub_bitmap(image, kFromX, 0, count, kRows);
            Rows rows(count + 1, random, kRows);
            draw_trans_sprite(rows.library, shown, 1, 0);
            version().blend_half(rows.engine->line, 1, image->line, kFromX, count, kRows);
            const std::string difference = firstDifference(rows.engine, rows.library);
            destroy_bitmap(shown);
            destroy_bitmap(image);
            ASSERT_EQ(difference, "") << count << " wide, pass " << pass;
        }
    }
}

// Differences of every sign in every channel, the extremes included: the
// library's blend wraps a negative difference around in 64 bits and
// carries the old green into red, and the rows must too.
TEST_P(PixelRowsTest, BlendMatchesAtTheExtremes) {
    const std::uint32_t values[] = {0x000000,   0xFFFFFF,   0xFF0000,  0x00FF00, 0x0000FF,
                                    0x00FFFF,   0xFFFF00,   0x010101,  0xFEFEFE, 0x80807F,
                                    0x7F8080,   0xFF00FE,   0xFE00FF,  0xFF00FF, 0xFF01FF,
                                    0xFFFFFFFF, 0xFF000000, 0x12345678};
    const int n = static_cast<int>(sizeof values / sizeof values[0]);
    set_trans_blender(128, 128, 128, 128);
    BITMAP* image = create_bitmap_ex(32, n * n, 1);
    BITMAP* library = create_bitmap_ex(32, n * n, 1);
    BITMAP* engine = create_bitmap_ex(32, n * n, 1);
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b) {
            row32(image)[a * n + b] = values[a];
            row32(library)[a * n + b] = row32(engine)[a * n + b] = values[b];
        }
    }
    draw_trans_sprite(library, image, 0, 0);
    version().blend_half(engine->line, 0, image->line, 0, n * n, 1);
    EXPECT_EQ(firstDifference(engine, library), "");
    destroy_bitmap(engine);
    destroy_bitmap(library);
    destroy_bitmap(image);
}

}  // namespace
