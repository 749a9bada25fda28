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
bool draw_through_palette(BITMAP* target, BITMAP* image, int x, int y,
                          const PackedPalette& colours) {
    if (!DirectDraw::handles(target, image, 8)) return false;
    const ClipBox box = DirectDraw::clip(target, x, y, image->w, image->h);
    if (box.empty()) return true;
    PixelRows::chosen().indexed(target->line + box.top, box.left, image->line + (box.top - y),
                                box.left - x, box.right - box.left, box.bottom - box.top, colours);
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
      colours{},
      packed_for{-1, -1, -1},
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
    packed_for = PixelLayout{-1, -1, -1};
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
// from pixel to pixel. The interior goes in strips from left to right, each
// reading the finished column to its left and the untouched one to its right.
void Fire::spread_heat() {
    const int last = width - 1;
    const int drop = cooling > 1.0f ? static_cast<int>(cooling) : 0;
    // Past 255 the drop would empty every pixel anyway.
    const auto byte_drop = static_cast<unsigned char>(std::min(drop, 255));
    spread_edge(0, 1);
    const PixelRows::SpreadStrip spread_strip = PixelRows::chosen().spread_strip;
    for (int left = 1; left < last; left += PixelRows::kStrip) {
        const int count = std::min(PixelRows::kStrip, last - left);
        spread_strip(heat_bitmap->line, left, count, height, byte_drop);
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

// A burning fire is dark only in its top rows; eight bytes are tested at once.
int Fire::first_lit_row() const {
    if (heat_bitmap == nullptr) return height;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = heat_bitmap->line[y];
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, row + x, sizeof eight);
            if (eight != 0) return y;
        }
        for (; x < width; ++x) {
            if (row[x] != 0) return y;
        }
    }
    return height;
}

// Packing the palette costs about a tenth of drawing a fire, and its result
// changes only with the palette or with where the library puts red, green
// and blue in a 32-bit pixel (set with the graphics mode).
void Fire::pack_colours() {
    const PixelLayout now{_rgb_r_shift_32, _rgb_g_shift_32, _rgb_b_shift_32};
    if (now.red_shift == packed_for.red_shift && now.green_shift == packed_for.green_shift &&
        now.blue_shift == packed_for.blue_shift) {
        return;
    }
    PixelRows::pack_palette(palette, colours);
    packed_for = now;
}

void Fire::draw_fire(BITMAP* target, int x, int y) {
    if (view == nullptr || target == nullptr) return;
    select_palette_once(palette);
    pack_colours();
    if (!draw_through_palette(target, view, x, y, colours)) draw_sprite(target, view, x, y);
}

}  // namespace vorn
