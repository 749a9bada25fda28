/*
 * Paints pictures in a plain array of RGB pixels, stored row by row, and copies them to Allegro
 * bitmaps at the end. Shapes and scaled copies of other canvases go through set(), which drops
 * pixels outside the canvas, while get() makes no such check. The polygon test and the colour
 * mixing work in integers.
 */
#include "canvas.h"

#include <algorithm>

namespace content {

bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
bool operator!=(Rgb a, Rgb b) { return !(a == b); }

Rgb mix(Rgb a, Rgb b, int t) {
    // Integer division cuts towards zero: mixing 0 and 255 at t = 128 gives 255 * 128 / 256 = 127.
    const int u = std::clamp(t, 0, 256);
    return {a.r + (b.r - a.r) * u / 256, a.g + (b.g - a.g) * u / 256, a.b + (b.b - a.b) * u / 256};
}

Rgb lighten(Rgb c, int delta) {
    return {std::clamp(c.r + delta, 0, 255), std::clamp(c.g + delta, 0, 255),
            std::clamp(c.b + delta, 0, 255)};
}

// The weights add up to 1000, so white gives exactly 255.
int luma(Rgb c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

bool Canvas::contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

// No bounds check: call contains() first unless the position is known to be inside.
Rgb Canvas::get(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

void Canvas::set(int x, int y, Rgb c) {
    if (contains(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void Canvas::fill_rect(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) set(x, y, c);
    }
}

namespace {

// Crossing test on pixel centres, done in doubled coordinates so it stays in integers.
bool centre_inside(const std::vector<Point>& corners, int x, int y) {
    // Doubled centres are odd and doubled corners even, so a centre never lies level with a corner
    // and no crossing is counted twice.
    const int px = 2 * x + 1;
    const int py = 2 * y + 1;
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const int x1 = 2 * corners[j].x;
        const int y1 = 2 * corners[j].y;
        const int x2 = 2 * corners[i].x;
        const int y2 = 2 * corners[i].y;
        if ((y1 > py) == (y2 > py)) continue;
        const long left = static_cast<long>(px - x1) * (y2 - y1);
        const long right = static_cast<long>(py - y1) * (x2 - x1);
        // Compares px with the edge's x at this height without dividing; multiplying by y2 - y1
        // flips the comparison when that difference is negative.
        if ((y2 > y1) ? left < right : left > right) inside = !inside;
    }
    return inside;
}

}  // namespace

void Canvas::fill_polygon(const std::vector<Point>& corners, Rgb c) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (centre_inside(corners, x, y)) set(x, y, c);
        }
    }
}

void Canvas::draw_masked(const Canvas& src, int x, int y, int scale) {
    for (int sy = 0; sy < src.height(); ++sy) {
        for (int sx = 0; sx < src.width(); ++sx) {
            const Rgb c = src.get(sx, sy);
            if (c == kMaskPink) continue;
            fill_rect(x + sx * scale, y + sy * scale, x + (sx + 1) * scale - 1,
                      y + (sy + 1) * scale - 1, c);
        }
    }
}

void Canvas::draw_translucent(const Canvas& src, int x, int y, int scale) {
    for (int py = 0; py < src.height() * scale; ++py) {
        for (int px = 0; px < src.width() * scale; ++px) {
            const Rgb c = src.get(px / scale, py / scale);
            // contains() has to come before get(), which would read outside the pixels for an
            // overhanging copy.
            if (c == kMaskPink || !contains(x + px, y + py)) continue;
            set(x + px, y + py, mix(get(x + px, y + py), c, 128));
        }
    }
}

BITMAP* Canvas::to_bitmap() const {
    BITMAP* bitmap = create_bitmap_ex(32, width_, height_);
    if (bitmap != nullptr) blit_to(bitmap, 0, 0);
    return bitmap;
}

void Canvas::blit_to(BITMAP* target, int x, int y) const {
    for (int py = 0; py < height_; ++py) {
        for (int px = 0; px < width_; ++px) {
            const Rgb c = get(px, py);
            putpixel(target, x + px, y + py, makecol32(c.r, c.g, c.b));
        }
    }
}

}  // namespace content
