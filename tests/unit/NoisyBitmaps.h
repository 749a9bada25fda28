// Noisy bitmaps for the tests that hold a fast drawing path to the library
// pixel for pixel, and the targets they draw on: whole, clipped, or a
// sub-bitmap of a larger one.
#ifndef NOISY_BITMAPS_H
#define NOISY_BITMAPS_H

#include <allegro.h>

#include <random>
#include <string>

namespace noisy {

using Random = std::mt19937;

// Random pixels of any depth; at 32 bits the alpha byte is random too, since
// no fast path may depend on it.
inline BITMAP* noisyBitmap(int depth, int w, int h, Random& random) {
    BITMAP* bitmap = create_bitmap_ex(depth, w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned value = static_cast<unsigned>(random());
            putpixel(bitmap, x, y,
                     depth == 32 ? static_cast<int>(value)
                                 : makecol_depth(depth, value & 255, (value >> 8) & 255,
                                                 (value >> 16) & 255));
        }
    }
    return bitmap;
}

// "" when a and b hold the same pixels, else where and what first differs.
inline std::string firstDifference(BITMAP* a, BITMAP* b) {
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            const int pa = getpixel(a, x, y);
            const int pb = getpixel(b, x, y);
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

// A noisy target as a test sees it whole (parent) and as it is drawn on.
struct Target {
    BITMAP* parent = nullptr;
    BITMAP* bitmap = nullptr;
    Target(int depth, int w, int h, Cut cut, Random& random) {
        parent = noisyBitmap(depth, w + 10, h + 8, random);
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

}  // namespace noisy

#endif
