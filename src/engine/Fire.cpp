#include "Fire.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "DirectDraw.h"
#include "PixelRows.h"
#include "Util.h"

namespace vorn {

namespace {
// The single-precision constant matters: 255 colours must give a base of
// 149, which only a division wider than float produces.
const float kSparkDivisor = 1.7f;
const int kStrip = 128;  // interior columns spread per pass

void fill_builtin_palette(RGB* palette) {
    for (unsigned char i = 0; i < 64; ++i) {
        palette[i].r = i, palette[i].g = 0, palette[i].b = 0;
        palette[64 + i].r = 63, palette[64 + i].g = i, palette[64 + i].b = 0;
        palette[128 + i].r = 63, palette[128 + i].g = 63, palette[128 + i].b = i;
        palette[192 + i].r = 63, palette[192 + i].g = 63, palette[192 + i].b = 63;
    }
}

// What draw_sprite does with an 8-bit image on a 32-bit memory bitmap that
// clips: every non-zero index inside the clipping rectangle becomes its
// colour in the palette, index 0 is left out. The library looks up the
// colour and checks the pixel through several layers per pixel; here it is
// one table look-up. False, having drawn nothing, for any other pair.
bool draw_through_palette(BITMAP* target, BITMAP* image, int x, int y, const RGB* palette) {
    if (!DirectDraw::handles(target, image, 8)) return false;
    const ClipBox box = DirectDraw::clip(target, x, y, image->w, image->h);
    if (box.empty()) return true;
    std::uint32_t colours[PAL_SIZE];
    PixelRows::pack_palette(palette, colours);
    for (int row = box.top; row < box.bottom; ++row) {
        PixelRows::indexed(reinterpret_cast<std::uint32_t*>(target->line[row]) + box.left,
                           image->line[row - y] + (box.left - x), box.right - box.left, colours);
    }
    return true;
}

// The library recomputes its colour table for all 256 entries on every
// select_palette, which costs about a quarter of drawing a fire, and all
// the game's fires share one palette. So a palette that is already the
// selected one is not selected again; the selection is the same either way.
// (Only unselect_palette could tell: it would go back one palette further.)
void select_palette_once(const RGB* palette) {
    if (std::memcmp(_current_palette, palette, sizeof(PALETTE)) != 0) select_palette(palette);
}
}  // namespace

Fire::Fire(int width, int height, int first_color, int last_color, RGB* palette)
    : heat_bitmap(nullptr),
      view(nullptr),
      palette{},
      height(0),
      width(0),
      first_color(0),
      last_color(0),
      color_count(0),
      spark_step(0),
      spark_base(0),
      cooling(0.0f) {
    create_fire(width, height, first_color, last_color, palette);
}

Fire::~Fire() { destroy_fire(); }

void Fire::create_fire(int width, int height, int first_color, int last_color, RGB* palette) {
    destroy_fire();
    if (palette != nullptr) {
        Util::copy_palette(this->palette, palette, 256);
    } else {
        fill_builtin_palette(this->palette);
    }
    this->width = width;
    this->height = height;
    this->first_color = first_color;
    this->last_color = last_color;
    color_count = last_color - first_color + 1;
    spark_step = width / 10;
    spark_base =
        static_cast<int>(static_cast<double>(color_count) / static_cast<double>(kSparkDivisor));
    cooling = static_cast<float>(color_count) / static_cast<float>(height);
    heat_bitmap = create_bitmap_ex(8, width, height + 1);
    if (heat_bitmap == nullptr) {
        allegro_message("wtf");
        return;
    }
    clear_bitmap(heat_bitmap);
    view = create_sub_bitmap(heat_bitmap, 0, 0, width, height);
}

void Fire::destroy_fire() {
    if (view != nullptr) destroy_bitmap(view);
    if (heat_bitmap != nullptr) destroy_bitmap(heat_bitmap);
    view = nullptr;
    heat_bitmap = nullptr;
}

void Fire::update_fire() {
    if (heat_bitmap == nullptr) return;
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
    lay_sparks();
    spread_heat();
}

// The heat bitmap is an 8-bit memory bitmap of our own, so its rows are read
// and written in place rather than through getpixel/putpixel, whose clipping
// and calls through the bitmap's tables cost over ten times the arithmetic.
void Fire::lay_sparks() {
    unsigned char* const row = heat_bitmap->line[height - 1];
    int p = spark_step;
    do {
        p = p + std::rand() % spark_step + 1;
        if (p > width - 1) p = width - 1;
        const int c = std::rand() % (last_color - spark_base) + first_color + spark_base;
        row[p] = static_cast<unsigned char>(c);  // an 8-bit pixel keeps the low byte
    } while (p < width - 1);
}

// The step is defined column by column from the left, top to bottom within a
// column: a pixel sees this step's values to its left and last step's below
// and to its right, which is what lets heat climb more than one row per step.
// The same values come out row by row from the bottom up: a pixel needs this
// step's value only of its lower-left neighbour, so a whole row depends on
// nothing but the row below it, and each row is one sweep without a chain
// from pixel to pixel. What the two rows below held before the step is kept
// aside, so the work stays in place.
void Fire::spread_heat() {
    const int last = width - 1;
    spread_edge(0, 1);
    for (int left = 1; left < last; left += kStrip) {
        spread_strip(left, std::min(left + kStrip, last));
    }
    spread_edge(last, last - 1);
}

// An edge column takes half of its neighbour in the same row, uncooled: the
// left edge before its neighbour has moved, the right edge after.
void Fire::spread_edge(int x, int from) {
    for (int y = 0; y <= height - 2; ++y) {
        unsigned char* row = heat_bitmap->line[y];
        row[x] = static_cast<unsigned char>(row[from] / 2);
    }
}

// Interior columns left..end-1, rows from the bottom up. A strip reads the
// finished column to its left and the untouched one to its right, so strips
// go left to right and the saved rows stay small. The spark row and the
// hidden row never change during the spread and are read where they are.
void Fire::spread_strip(int left, int end) {
    const int drop = cooling > 1.0f ? static_cast<int>(cooling) : 0;
    const int count = end - left;
    // Past 255 the drop would empty every pixel anyway.
    const auto byte_drop = static_cast<unsigned char>(std::min(drop, 255));
    unsigned char saved[3][kStrip + 1];  // row y's old columns left..end in saved[y % 3]
    auto before = [&](int y) -> const unsigned char* {
        return y >= height - 1 ? heat_bitmap->line[y] + left : saved[y % 3];
    };
    for (int y = height - 2; y >= 0; --y) {
        unsigned char* row = heat_bitmap->line[y] + left;
        std::memcpy(saved[y % 3], row, static_cast<std::size_t>(count) + 1);
        PixelRows::spread(row, heat_bitmap->line[y + 1] + left - 1, before(y + 1), before(y + 2),
                          count, byte_drop);
    }
}

void Fire::draw_fire(BITMAP* target, int x, int y) {
    if (view == nullptr || target == nullptr) return;
    select_palette_once(palette);
    if (!draw_through_palette(target, view, x, y, palette)) draw_sprite(target, view, x, y);
}

}  // namespace vorn
