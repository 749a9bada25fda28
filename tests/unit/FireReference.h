// The fire step as it was first written: every pixel read and written
// through the library's getpixel/putpixel. Slow, but obviously right, so the
// fast step in Fire.cpp is held to it bit for bit (and measured against it).
//
// Works on a bitmap of its own with the same layout as the fire's heat
// bitmap: 8-bit, width x (height + 1), the last row hidden and always 0.
#ifndef VORN_FIREREFERENCE_H
#define VORN_FIREREFERENCE_H

#include <allegro.h>

#include <cstdlib>

namespace vorn_reference {

class ReferenceFire {
public:
    ReferenceFire(int width, int height, int first_color, int last_color)
        : heat(create_bitmap_ex(8, width, height + 1)),
          width(width),
          height(height),
          first_color(first_color),
          last_color(last_color),
          spark_step(width / 10) {
        const int color_count = last_color - first_color + 1;
        spark_base = static_cast<int>(static_cast<double>(color_count) / static_cast<double>(1.7f));
        cooling = static_cast<float>(color_count) / static_cast<float>(height);
        if (heat != nullptr) clear_bitmap(heat);
    }
    ~ReferenceFire() {
        if (heat != nullptr) destroy_bitmap(heat);
    }
    ReferenceFire(const ReferenceFire&) = delete;
    ReferenceFire& operator=(const ReferenceFire&) = delete;

    void step() {
        drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
        lay_sparks();
        for (int x = 0; x < width; ++x) spread_column(x);
    }
    // One column of the step's sweep, top to bottom.
    void spread_column(int x) {
        for (int y = 0; y <= height - 2; ++y) putpixel(heat, x, y, spread_value(x, y));
    }

    // One pixel's new value from what the bitmap holds now (x in 0..width-1,
    // y in 0..height-2), as the step computes it; public so that a single
    // row of the fast step can be held to it.
    int spread_value(int x, int y) {
        int v = 0;
        if (x == 0) {
            v = getpixel(heat, 1, y) / 2;
        } else if (x == width - 1) {
            v = getpixel(heat, width - 2, y) / 2;
        } else {
            v = (getpixel(heat, x - 1, y + 1) + getpixel(heat, x, y + 1) +
                 getpixel(heat, x + 1, y + 1) + getpixel(heat, x, y + 2)) /
                4;
            if (cooling > 1.0f) v -= static_cast<int>(cooling);
        }
        return v < 0 ? 0 : v;
    }

    BITMAP* heat;  // owned

private:
    void lay_sparks() {
        int p = spark_step;
        do {
            p = p + std::rand() % spark_step + 1;
            if (p > width - 1) p = width - 1;
            const int c = std::rand() % (last_color - spark_base) + first_color + spark_base;
            putpixel(heat, p, height - 1, c);
        } while (p < width - 1);
    }

    int width;
    int height;
    int first_color;
    int last_color;
    int spark_step;
    int spark_base;
    float cooling;
};

}  // namespace vorn_reference

#endif
