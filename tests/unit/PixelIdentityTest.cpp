// Every frame draw must leave exactly the pixels of the library calls that
// define it: the smoke's translucent sprite at blender 128, the fire's
// palette sprite, and one blit per course cell, all three of which the
// engine now does by hand on 32-bit memory bitmaps. Each is drawn both ways
// over the same noisy background at many places, cut by every edge of the
// target, by clipping rectangles and as sub-bitmaps, and compared pixel by
// pixel; a faster draw must pass as is.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "Fire.h"
#include "Fixtures.h"
#include "Map.h"
#include "NoisyBitmaps.h"
#include "Particle.h"

namespace {

using noisy::Cut;
using noisy::firstDifference;
using noisy::Random;
using noisy::Target;

BITMAP* noisyBitmap(int w, int h, Random& random) { return noisy::noisyBitmap(32, w, h, random); }

// A smoke-like image: about a third mask colour, the rest random colours,
// some with the mask's colour bits under a non-zero alpha byte.
BITMAP* puffImage(int w, int h, Random& random) {
    BITMAP* image = noisyBitmap(w, h, random);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image->line[y]);
        for (int x = 0; x < w; ++x) {
            const unsigned kind = random() % 6;
            if (kind < 2) row[x] = MASK_COLOR_32;
            if (kind == 2) row[x] = MASK_COLOR_32 | 0x01000000u;
            if (kind == 3) row[x] &= 0x00FFFFFFu;
        }
    }
    return image;
}

// Positions from well outside the left/top edge to well outside the
// right/bottom one, for an image of `size` on a side of `side`.
std::vector<int> placesAlong(int side, int size) {
    return {-size - 3, -size,           -size + 1,   -size / 2,       -1,       0,    1,       7,
            side / 2,  side - size - 1, side - size, side - size + 1, side - 1, side, side + 4};
}

// Two identical noisy targets: one for the library, one for the engine.
struct TargetPair {
    TargetPair(int w, int h, Cut cut, unsigned seed) {
        Random a(seed), b(seed);
        library = std::make_unique<Target>(32, w, h, cut, a);
        engine = std::make_unique<Target>(32, w, h, cut, b);
    }
    std::unique_ptr<Target> library;
    std::unique_ptr<Target> engine;
};

const Cut kCuts[] = {Cut::Whole, Cut::ClipRect, Cut::SubBitmap};

// ---- smoke ----------------------------------------------------------------

struct PuffCase {
    int w;
    int h;
};

class SmokeIdentityTest : public ::testing::TestWithParam<PuffCase> {
protected:
    void SetUp() override { saved = vorn::Particle::image; }
    void TearDown() override { vorn::Particle::image = saved; }
    BITMAP* saved = nullptr;
};

TEST_P(SmokeIdentityTest, MatchesTheTranslucentSpriteEverywhere) {
    const PuffCase c = GetParam();
    Random random(1000u + static_cast<unsigned>(c.w * 31 + c.h));
    BITMAP* image = puffImage(c.w, c.h, random);
    vorn::Particle::image = image;
    unsigned seed = 1;
    for (Cut cut : kCuts) {
        for (int y : placesAlong(48, c.h)) {
            for (int x : placesAlong(64, c.w)) {
                TargetPair pair(64, 48, cut, ++seed);
                set_trans_blender(128, 128, 128, 128);
                draw_trans_sprite(pair.library->bitmap, image, x, y);
                vorn::Particle puff(x, y);
                puff.draw(pair.engine->bitmap);
                ASSERT_EQ(firstDifference(pair.engine->parent, pair.library->parent), "")
                    << "puff at (" << x << ", " << y << "), cut " << static_cast<int>(cut);
            }
        }
    }
    destroy_bitmap(image);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmokeIdentityTest,
                         ::testing::Values(PuffCase{16, 16}, PuffCase{7, 13}, PuffCase{40, 3}));

// Pairs the fast blend leaves to the library: other depths of target or
// image, and a target that does not clip.
TEST_F(SmokeIdentityTest, PairsItDoesNotHandleGetTheLibrarysDrawing) {
    struct Kind {
        int targetDepth;
        int imageDepth;
        bool clip;
    };
    for (const Kind kind : {Kind{16, 16, true}, Kind{24, 24, true}, Kind{32, 24, true},
                            Kind{16, 32, true}, Kind{32, 32, false}}) {
        BITMAP* image = create_bitmap_ex(kind.imageDepth, 16, 16);
        clear_to_color(image, bitmap_mask_color(image));
        circlefill(image, 8, 8, 6, makecol_depth(kind.imageDepth, 200, 120, 40));
        vorn::Particle::image = image;
        BITMAP* library = create_bitmap_ex(kind.targetDepth, 40, 30);
        BITMAP* engine = create_bitmap_ex(kind.targetDepth, 40, 30);
        clear_to_color(library, makecol_depth(kind.targetDepth, 30, 60, 220));
        clear_to_color(engine, makecol_depth(kind.targetDepth, 30, 60, 220));
        set_clip_state(library, kind.clip);
        set_clip_state(engine, kind.clip);
        set_trans_blender(128, 128, 128, 128);
        draw_trans_sprite(library, image, 9, 7);
        vorn::Particle puff(9, 7);
        puff.draw(engine);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                ASSERT_EQ(getpixel(engine, x, y), getpixel(library, x, y))
                    << kind.targetDepth << "-bit target, " << kind.imageDepth << "-bit image at ("
                    << x << ", " << y << ")";
            }
        }
        destroy_bitmap(engine);
        destroy_bitmap(library);
        destroy_bitmap(image);
    }
}

TEST_F(SmokeIdentityTest, LeavesTheTransBlenderAt128) {
    Random random(5);
    BITMAP* image = puffImage(16, 16, random);
    vorn::Particle::image = image;
    BITMAP* target = noisyBitmap(32, 32, random);
    BITMAP* expected = create_bitmap_ex(32, 32, 32);
    blit(target, expected, 0, 0, 0, 0, 32, 32);

    set_trans_blender(10, 10, 10, 10);
    vorn::Particle puff(40, 40);  // off the target: only the blender is set
    puff.draw(target);
    draw_trans_sprite(target, image, 3, 3);
    set_trans_blender(128, 128, 128, 128);
    draw_trans_sprite(expected, image, 3, 3);
    EXPECT_EQ(firstDifference(target, expected), "");
    destroy_bitmap(expected);
    destroy_bitmap(target);
    destroy_bitmap(image);
}

// ---- fire -----------------------------------------------------------------

// The visible rows of a fire's heat, copied into a bitmap the library draws.
BITMAP* visibleHeat(const vorn::Fire& fire, int w, int h) {
    BITMAP* copy = create_bitmap_ex(8, w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) copy->line[y][x] = fire.heat()->line[y][x];
    }
    return copy;
}

void randomPalette(PALETTE palette, Random& random) {
    for (int i = 0; i < PAL_SIZE; ++i) {
        palette[i].r = static_cast<unsigned char>(random() % 64);
        palette[i].g = static_cast<unsigned char>(random() % 64);
        palette[i].b = static_cast<unsigned char>(random() % 64);
    }
}

struct FireDrawCase {
    const char* name;
    int w;
    int h;
    bool ownPalette;
};

void PrintTo(const FireDrawCase& c, std::ostream* out) { *out << c.name; }

class FireDrawIdentityTest : public ::testing::TestWithParam<FireDrawCase> {};

TEST_P(FireDrawIdentityTest, MatchesThePaletteSpriteEverywhere) {
    const FireDrawCase c = GetParam();
    Random random(77u + static_cast<unsigned>(c.w));
    PALETTE palette;
    randomPalette(palette, random);
    vorn::Fire fire(c.w, c.h, 0, 255, c.ownPalette ? palette : nullptr);
    std::srand(3);
    for (int step = 0; step < 80; ++step) fire.update_fire();
    BITMAP* heat = visibleHeat(fire, c.w, c.h);
    PALETTE drawn;  // the palette the fire draws with, read back after a draw
    BITMAP* probe = create_bitmap_ex(32, 1, 1);
    fire.draw_fire(probe, 0, 0);
    get_palette(drawn);
    destroy_bitmap(probe);

    unsigned seed = 100;
    for (Cut cut : kCuts) {
        for (int y : placesAlong(120, c.h)) {
            for (int x : placesAlong(160, c.w)) {
                TargetPair pair(160, 120, cut, ++seed);
                select_palette(drawn);
                draw_sprite(pair.library->bitmap, heat, x, y);
                select_palette(default_palette);
                fire.draw_fire(pair.engine->bitmap, x, y);
                ASSERT_EQ(firstDifference(pair.engine->parent, pair.library->parent), "")
                    << "fire at (" << x << ", " << y << "), cut " << static_cast<int>(cut);
            }
        }
    }
    destroy_bitmap(heat);
}

TEST(FireDrawTest, LeavesItsOwnPaletteSelected) {
    Random random(9);
    PALETTE palette;
    randomPalette(palette, random);
    vorn::Fire fire(20, 10, 0, 255, palette);
    BITMAP* target = create_bitmap_ex(32, 30, 30);
    select_palette(default_palette);
    fire.draw_fire(target, -100, -100);  // off the target: the palette still changes
    PALETTE selected;
    get_palette(selected);
    for (int i = 0; i < PAL_SIZE; ++i) {
        ASSERT_EQ(selected[i].r, palette[i].r) << i;
        ASSERT_EQ(selected[i].g, palette[i].g) << i;
        ASSERT_EQ(selected[i].b, palette[i].b) << i;
    }
    destroy_bitmap(target);
}

// Fires of different palettes drawn in turn, each draw compared with the
// library drawing the same heat through that fire's palette. A fire whose
// palette is already the selected one does not select it again, so the
// order matters: a fire after the other, and a fire after itself, on a
// target the fast draw handles and on one it leaves to the library.
TEST(FireDrawTest, FiresOfDifferentPalettesDrawInTurn) {
    Random random(21);
    PALETTE first, second;
    randomPalette(first, random);
    randomPalette(second, random);
    vorn::Fire a(30, 20, 0, 255, first);
    vorn::Fire b(30, 20, 0, 255, second);
    std::srand(4);
    for (int step = 0; step < 40; ++step) {
        a.update_fire();
        b.update_fire();
    }
    BITMAP* heatA = visibleHeat(a, 30, 20);
    BITMAP* heatB = visibleHeat(b, 30, 20);
    struct Turn {
        vorn::Fire* fire;
        BITMAP* heat;
        RGB* palette;
    };
    const Turn turns[] = {{&a, heatA, first}, {&b, heatB, second}, {&b, heatB, second},
                          {&a, heatA, first}, {&a, heatA, first},  {&b, heatB, second}};
    for (int depth : {32, 16}) {
        int turnNumber = 0;
        for (const Turn& turn : turns) {
            BITMAP* library = create_bitmap_ex(depth, 40, 30);
            BITMAP* engine = create_bitmap_ex(depth, 40, 30);
            clear_to_color(library, makecol_depth(depth, 10, 70, 40));
            clear_to_color(engine, makecol_depth(depth, 10, 70, 40));
            turn.fire->draw_fire(engine, 4, 5);
            select_palette(turn.palette);
            draw_sprite(library, turn.heat, 4, 5);
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 40; ++x) {
                    ASSERT_EQ(getpixel(engine, x, y), getpixel(library, x, y))
                        << "depth " << depth << ", turn " << turnNumber << " at (" << x << ", " << y
                        << ")";
                }
            }
            destroy_bitmap(engine);
            destroy_bitmap(library);
            ++turnNumber;
        }
    }
    destroy_bitmap(heatB);
    destroy_bitmap(heatA);
}

// Targets the fast draw leaves to the library: other depths, and a bitmap
// that does not clip (the library then trusts the caller with the bounds).
TEST(FireDrawIdentityTest, TargetsItDoesNotHandleGetTheLibrarysDrawing) {
    vorn::Fire fire(40, 30, 0, 255, nullptr);
    std::srand(8);
    for (int step = 0; step < 60; ++step) fire.update_fire();
    BITMAP* heat = visibleHeat(fire, 40, 30);
    struct Kind {
        int depth;
        bool clip;
    };
    for (const Kind kind : {Kind{15, true}, Kind{16, true}, Kind{24, true}, Kind{32, false}}) {
        BITMAP* library = create_bitmap_ex(kind.depth, 64, 48);
        BITMAP* engine = create_bitmap_ex(kind.depth, 64, 48);
        clear_to_color(library, makecol_depth(kind.depth, 20, 90, 160));
        clear_to_color(engine, makecol_depth(kind.depth, 20, 90, 160));
        set_clip_state(library, kind.clip);
        set_clip_state(engine, kind.clip);
        fire.draw_fire(engine, 11, 9);
        PALETTE drawn;
        get_palette(drawn);
        select_palette(drawn);
        draw_sprite(library, heat, 11, 9);
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                ASSERT_EQ(getpixel(engine, x, y), getpixel(library, x, y))
                    << "depth " << kind.depth << " at (" << x << ", " << y << ")";
            }
        }
        destroy_bitmap(engine);
        destroy_bitmap(library);
    }
    destroy_bitmap(heat);
}

INSTANTIATE_TEST_SUITE_P(Fires, FireDrawIdentityTest,
                         ::testing::Values(FireDrawCase{"game_fire", 96, 96, false},
                                           FireDrawCase{"own_palette", 33, 21, true},
                                           FireDrawCase{"wide_low", 120, 8, true}),
                         [](const ::testing::TestParamInfo<FireDrawCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- course ---------------------------------------------------------------

const int kColumns = 23;
const int kRows = 40;

// The course drawn as it was first written: one library blit per cell, from
// the sheet the tiles were cut from.
void referenceDraw(BITMAP* sheet, const vorn::Map& map, BITMAP* dest, int cameraX, int cameraY,
                   int x, int y, int w, int h) {
    auto q = [](int v) { return v / 32; };
    auto m = [&](int v) { return v - 32 * q(v); };
    for (int i = -1; i <= q(w); ++i) {
        for (int j = -1; j <= q(h); ++j) {
            const int value = map.getTile(q(cameraX) + i, q(cameraY) + j);
            if (value < 0 || value >= 100) continue;
            blit(sheet, dest, (value % 10) * 33 + 1, (value / 10) * 33 + 1, x - m(cameraX) + 32 * i,
                 y - m(cameraY) + 32 * j, 32, 32);
        }
    }
}

struct View {
    int cameraX, cameraY, x, y, w, h;
};

const View kViews[] = {
    {0, 1234 + 17, 0, 0, 640, 480},
    {0, 0, 0, 0, 640, 480},
    {45, 77, 0, 0, 640, 480},
    {-40, -70, 0, 0, 640, 480},
    {-33, 50, 13, -7, 300, 200},
    {700, 1200, 0, 0, 640, 480},
    {5, 900, 600, 400, 640, 480},
    {31, 31, -20, 10, 100, 90},
    // Wider than the 32 view columns the course gathers per pass, with map
    // cells in both passes.
    {-400, 40, -500, 0, 1100, 300},
};

TEST(CourseIdentityTest, MatchesOneBlitPerCell) {
    fixtures::ScratchDir dir;
    Random random(2024);
    BITMAP* sheet = noisyBitmap(331, 331, random);
    for (int y = 0; y < sheet->h; ++y) {  // a saved sheet keeps no alpha byte
        for (int x = 0; x < sheet->w; ++x)
            reinterpret_cast<std::uint32_t*>(sheet->line[y])[x] &= 0xFFFFFFu;
    }
    ASSERT_EQ(save_bitmap("noise.bmp", sheet, nullptr), 0);
    std::vector<int> cells;
    for (int k = 0; k < kColumns * kRows; ++k) cells.push_back(static_cast<int>(random() % 130));
    fixtures::writeFile("course.map", fixtures::mapBytes(kColumns, kRows, "noise.bmp", cells));
    vorn::Map map("course.map");
    ASSERT_EQ(map.getHeight(), kRows * 32);

    unsigned seed = 500;
    for (Cut cut : kCuts) {
        for (const View& v : kViews) {
            TargetPair pair(640, 480, cut, ++seed);
            referenceDraw(sheet, map, pair.library->bitmap, v.cameraX, v.cameraY, v.x, v.y, v.w,
                          v.h);
            map.moveCamera(v.cameraX, v.cameraY);
            map.drawMap(pair.engine->bitmap, v.x, v.y, v.w, v.h);
            ASSERT_EQ(firstDifference(pair.engine->parent, pair.library->parent), "")
                << "camera (" << v.cameraX << ", " << v.cameraY << "), cut "
                << static_cast<int>(cut);
        }
    }
    destroy_bitmap(sheet);
}

}  // namespace
