// Both versions of every row function, the plain one and (where the build
// has SSE2) the vector one, held row by row to what defines them: the
// per-pixel fire step and the library's own sprite drawing. The whole-draw
// tests (FireReferenceTest, PixelIdentityTest) then run the build's choice
// through the real fire, smoke and course; these make sure the version a
// build without SSE2 would choose is right as well, on this machine too.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "FireReference.h"
#include "PixelRows.h"

namespace {

using vorn::PixelRows;
using Random = std::mt19937;

template <typename Row>
struct Version {
    const char* name;
    Row row;
};

const Version<PixelRows::SpreadRow> kSpreads[] = {
    {"plain", PixelRows::spread_plain},
#if VORN_PIXELROWS_VECTOR
    {"vector", PixelRows::spread_vector},
#endif
};

const Version<PixelRows::IndexedRow> kIndexed[] = {
    {"plain", PixelRows::indexed_plain},
#if VORN_PIXELROWS_VECTOR
    {"vector", PixelRows::indexed_vector},
#endif
};

const Version<PixelRows::BlendRow> kBlends[] = {
    {"plain", PixelRows::blend_half_plain},
#if VORN_PIXELROWS_VECTOR
    {"vector", PixelRows::blend_half_vector},
#endif
};

// Row lengths around every multiple of the vector widths (4 and 16 pixels),
// and rows longer than the fire's strip of 128 columns.
std::vector<int> lengths() {
    std::vector<int> all;
    for (int n = 0; n <= 70; ++n) all.push_back(n);
    for (int n : {95, 96, 127, 128, 129, 200}) all.push_back(n);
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

TEST(PixelRowsSpreadTest, EveryVersionMatchesThePerPixelStep) {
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
            for (const auto& version : kSpreads) {
                for (int y = 0; y <= heat.height - 2; ++y) {
                    const int shift = static_cast<int>(random() % 16);  // any alignment
                    std::vector<unsigned char> out(static_cast<std::size_t>(count + 16), 0xAA);
                    const unsigned char* below = fire.heat->line[y + 1];
                    version.row(out.data() + shift, below, below + 1, fire.heat->line[y + 2] + 1,
                                count, heat.drop);
                    for (int i = 0; i < count; ++i) {
                        ASSERT_EQ(out[static_cast<std::size_t>(shift + i)],
                                  fire.spread_value(i + 1, y))
                            << version.name << ", " << count << " wide, drop " << int{heat.drop}
                            << ", row " << y << ", pixel " << i;
                    }
                    EXPECT_EQ(out[static_cast<std::size_t>(shift + count)], 0xAA)
                        << version.name << " wrote past the row";
                }
            }
        }
    }
}

// ---- rows held to the library's sprites ------------------------------------

std::uint32_t* row32(BITMAP* bitmap) { return reinterpret_cast<std::uint32_t*>(bitmap->line[0]); }

// One-row targets, each the same noise, alpha byte included.
struct Rows {
    BITMAP* library;
    BITMAP* engine;
    Rows(int count, Random& random)
        : library(create_bitmap_ex(32, count + 1, 1)), engine(create_bitmap_ex(32, count + 1, 1)) {
        for (int x = 0; x <= count; ++x) {
            row32(library)[x] = row32(engine)[x] = static_cast<std::uint32_t>(random());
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
    for (int x = 0; x < engine->w; ++x) {
        if (row32(engine)[x] != row32(library)[x]) {
            return "pixel " + std::to_string(x) + ": " + std::to_string(row32(engine)[x]) +
                   " instead of " + std::to_string(row32(library)[x]);
        }
    }
    return "";
}

// Runs of dark and lit pixels of every length, so that whole groups of 4,
// 8 and 16 come out dark, lit and mixed.
void fireLikeIndices(BITMAP* image, Random& random) {
    int x = 0;
    while (x < image->w) {
        const bool lit = random() % 2 == 0;
        for (int run = static_cast<int>(random() % 24); run >= 0 && x < image->w; --run, ++x) {
            image->line[0][x] = lit ? static_cast<unsigned char>(1 + random() % 255) : 0;
        }
    }
}

TEST(PixelRowsIndexedTest, EveryVersionMatchesThePaletteSprite) {
    Random random(57);
    PALETTE palette;
    for (int i = 0; i < PAL_SIZE; ++i) {
        palette[i].r = static_cast<unsigned char>(random() % 64);
        palette[i].g = static_cast<unsigned char>(random() % 64);
        palette[i].b = static_cast<unsigned char>(random() % 64);
    }
    std::uint32_t colours[PAL_SIZE];
    PixelRows::pack_palette(palette, colours);
    select_palette(palette);
    for (const auto& version : kIndexed) {
        for (int count : lengths()) {
            if (count == 0) continue;  // the library draws no empty bitmap
            BITMAP* image = create_bitmap_ex(8, count, 1);
            fireLikeIndices(image, random);
            Rows rows(count, random);
            draw_sprite(rows.library, image, 0, 0);
            version.row(row32(rows.engine), image->line[0], count, colours);
            ASSERT_EQ(firstDifference(rows.engine, rows.library), "")
                << version.name << ", " << count << " wide";
            destroy_bitmap(image);
        }
    }
    unselect_palette();
}

// A smoke-like row: about a third the mask colour, some with the mask's
// colour bits under a non-zero alpha byte (not the mask colour then).
void smokeLikePixels(BITMAP* image, Random& random) {
    for (int x = 0; x < image->w; ++x) {
        std::uint32_t pixel = static_cast<std::uint32_t>(random());
        const unsigned kind = random() % 6;
        if (kind < 2) pixel = MASK_COLOR_32;
        if (kind == 2) pixel = MASK_COLOR_32 | 0x01000000u;
        if (kind == 3) pixel &= 0x00FFFFFFu;
        row32(image)[x] = pixel;
    }
}

TEST(PixelRowsBlendTest, EveryVersionMatchesTheTranslucentSprite) {
    Random random(83);
    set_trans_blender(128, 128, 128, 128);
    for (const auto& version : kBlends) {
        for (int count : lengths()) {
            if (count == 0) continue;
            for (int pass = 0; pass < 8; ++pass) {
                BITMAP* image = create_bitmap_ex(32, count, 1);
                smokeLikePixels(image, random);
                Rows rows(count, random);
                draw_trans_sprite(rows.library, image, 0, 0);
                version.row(row32(rows.engine), row32(image), count);
                ASSERT_EQ(firstDifference(rows.engine, rows.library), "")
                    << version.name << ", " << count << " wide, pass " << pass;
                destroy_bitmap(image);
            }
        }
    }
}

// Differences of every sign in every channel, the extremes included: the
// library's blend wraps a negative difference around in 64 bits and
// carries the old green into red, and the rows must too.
TEST(PixelRowsBlendTest, EveryVersionMatchesAtTheExtremes) {
    const std::uint32_t values[] = {0x000000,   0xFFFFFF,   0xFF0000,  0x00FF00, 0x0000FF,
                                    0x00FFFF,   0xFFFF00,   0x010101,  0xFEFEFE, 0x80807F,
                                    0x7F8080,   0xFF00FE,   0xFE00FF,  0xFF00FF, 0xFF01FF,
                                    0xFFFFFFFF, 0xFF000000, 0x12345678};
    const int n = static_cast<int>(sizeof values / sizeof values[0]);
    set_trans_blender(128, 128, 128, 128);
    for (const auto& version : kBlends) {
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
        version.row(row32(engine), row32(image), n * n);
        EXPECT_EQ(firstDifference(engine, library), "") << version.name;
        destroy_bitmap(engine);
        destroy_bitmap(library);
        destroy_bitmap(image);
    }
}

}  // namespace
