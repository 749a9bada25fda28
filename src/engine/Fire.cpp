#include "Fire.h"

#include <cstdlib>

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

// In place, column by column from the left and top to bottom within a column:
// a pixel sees this step's values to its left and last step's below and to
// its right, which is what lets heat climb more than one row per step.
void Fire::spread_heat() {
    unsigned char* const* rows = heat_bitmap->line;
    const int last = width - 1;
    spread_edge(0, 1);
    for (int x = 1; x < last; ++x) spread_column(rows, x);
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

// Carries the row pointers and the pixel below from one row to the next: a
// store through a byte pointer may alias anything, the line table included,
// so whatever is not held in a local is read again after every store.
void Fire::spread_column(unsigned char* const* rows, int x) {
    const int drop = cooling > 1.0f ? static_cast<int>(cooling) : 0;
    const int last_row = height - 2;
    unsigned char* here = rows[0];
    unsigned char* below = rows[1];
    unsigned middle = below[x];
    for (int y = 0; y <= last_row; ++y) {
        unsigned char* under = rows[y + 2];
        const unsigned lower = under[x];
        const int v = static_cast<int>((below[x - 1] + middle + below[x + 1] + lower) / 4) - drop;
        here[x] = static_cast<unsigned char>(v < 0 ? 0 : v);
        here = below;
        below = under;
        middle = lower;
    }
}

void Fire::draw_fire(BITMAP* target, int x, int y) {
    if (view == nullptr || target == nullptr) return;
    select_palette(palette);
    draw_sprite(target, view, x, y);
}

}  // namespace vorn
