// The course is drawn by hand instead of one library blit per cell: it must
// leave exactly the pixels those blits would, drawn both ways over the same
// noisy background at many places, cut by every edge of the target, by
// clipping rectangles and as sub-bitmaps, and compared pixel by pixel. The
// smoke and the fire draw through the library; what is checked of them here
// is the drawing state they leave behind.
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
#include "Particle.h"

namespace {

using Random = std::mt19937;

std::uint32_t noise(Random& random) { return static_cast<std::uint32_t>(random()); }

// Random pixels, alpha byte included: the blend must not depend on it.
BITMAP* noisyBitmap(int w, int h, Random& random) {
    BITMAP* bitmap = create_bitmap_ex(32, w, h);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(bitmap->line[y]);
        for (int x = 0; x < w; ++x) row[x] = noise(random);
    }
    return bitmap;
}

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

std::string firstDifference(BITMAP* a, BITMAP* b) {
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            const auto pa = reinterpret_cast<std::uint32_t*>(a->line[y])[x];
            const auto pb = reinterpret_cast<std::uint32_t*>(b->line[y])[x];
            if (pa != pb) {
                return "(" + std::to_string(x) + ", " + std::to_string(y) +
                       "): " + std::to_string(pa) + " instead of " + std::to_string(pb);
            }
        }
    }
    return "";
}

// How a target is cut: the whole bitmap, a clipping rectangle, or a
// sub-bitmap of a larger one.
enum class Cut { Whole, ClipRect, SubBitmap };

struct Target {
    BITMAP* parent = nullptr;
    BITMAP* bitmap = nullptr;
    Target(int w, int h, Cut cut, Random& random) {
        parent = noisyBitmap(w + 10, h + 8, random);
        bitmap = cut == Cut::SubBitmap ? create_sub_bitmap(parent, 6, 3, w, h) : parent;
        if (cut == Cut::ClipRect) set_clip_rect(bitmap, 5, 4, w - 9, h - 3);
    }
    ~Target() {
        if (bitmap != parent) destroy_bitmap(bitmap);
        destroy_bitmap(parent);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
};

// Two identical noisy targets: one for the library, one for the engine.
struct TargetPair {
    TargetPair(int w, int h, Cut cut, unsigned seed) {
        Random a(seed), b(seed);
        library = std::make_unique<Target>(w, h, cut, a);
        engine = std::make_unique<Target>(w, h, cut, b);
    }
    std::unique_ptr<Target> library;
    std::unique_ptr<Target> engine;
};

const Cut kCuts[] = {Cut::Whole, Cut::ClipRect, Cut::SubBitmap};

// ---- smoke ----------------------------------------------------------------

class SmokeDrawTest : public ::testing::Test {
protected:
    void SetUp() override { saved = vorn::Particle::image; }
    void TearDown() override { vorn::Particle::image = saved; }
    BITMAP* saved = nullptr;
};

TEST_F(SmokeDrawTest, LeavesTheTransBlenderAt128) {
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

void randomPalette(PALETTE palette, Random& random) {
    for (int i = 0; i < PAL_SIZE; ++i) {
        palette[i].r = static_cast<unsigned char>(random() % 64);
        palette[i].g = static_cast<unsigned char>(random() % 64);
        palette[i].b = static_cast<unsigned char>(random() % 64);
    }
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
    {0, 1234 + 17, 0, 0, 640, 480}, {0, 0, 0, 0, 640, 480},      {45, 77, 0, 0, 640, 480},
    {-40, -70, 0, 0, 640, 480},     {-33, 50, 13, -7, 300, 200}, {700, 1200, 0, 0, 640, 480},
    {5, 900, 600, 400, 640, 480},   {31, 31, -20, 10, 100, 90},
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
