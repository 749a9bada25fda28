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
    : heat_bitmap(nullptr), view(nullptr), palette{}, height(0), width(0), first_color(0),
      last_color(0), color_count(0), spark_step(0), spark_base(0), cooling(0.0f) {
    create_fire(width, height, first_color, last_color, palette);
}

Fire::~Fire() { destroy_fire(); }

void Fire::create_fire(int width, int height, int first_color, int last_color, RGB* palette) {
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
    spark_base = static_cast<int>(static_cast<double>(color_count) /
                                  static_cast<double>(kSparkDivisor));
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

void Fire::lay_sparks() {
    int p = spark_step;
    do {
        p = p + std::rand() % spark_step + 1;
        if (p > width - 1) p = width - 1;
        const int c = std::rand() % (last_color - spark_base) + first_color + spark_base;
        putpixel(heat_bitmap, p, height - 1, c);
    } while (p < width - 1);
}

// In place, column by column from the left and top to bottom within a column:
// a pixel sees this step's values to its left and last step's below and to
// its right, which is what lets heat climb more than one row per step.
void Fire::spread_heat() {
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y <= height - 2; ++y) putpixel(heat_bitmap, x, y, spread_value(x, y));
    }
}

int Fire::spread_value(int x, int y) {
    int v = 0;
    if (x == 0) {
        v = getpixel(heat_bitmap, 1, y) / 2;
    } else if (x == width - 1) {
        v = getpixel(heat_bitmap, width - 2, y) / 2;
    } else {
        v = (getpixel(heat_bitmap, x - 1, y + 1) + getpixel(heat_bitmap, x, y + 1) +
             getpixel(heat_bitmap, x + 1, y + 1) + getpixel(heat_bitmap, x, y + 2)) /
            4;
        if (cooling > 1.0f) v -= static_cast<int>(cooling);
    }
    return v < 0 ? 0 : v;
}

void Fire::draw_fire(BITMAP* target, int x, int y) {
    if (view == nullptr || target == nullptr) return;
    select_palette(palette);
    draw_sprite(target, view, x, y);
}

}  // namespace vorn
