/*
 * Decides from the bitmaps' own properties whether direct drawing applies, and intersects an
 * image's rectangle with the target's clipping rectangle.
 */
#include "DirectDraw.h"

#include <allegro.h>

#include <algorithm>

namespace vorn {

bool DirectDraw::handles(BITMAP* target, BITMAP* image, int imageDepth) {
    return is_memory_bitmap(target) && target->clip && bitmap_color_depth(target) == 32 &&
           is_memory_bitmap(image) && bitmap_color_depth(image) == imageDepth;
}

ClipBox DirectDraw::clip(const BITMAP* target, int x, int y, int w, int h) {
    // With x = -5, w = 20 and cl = 0, columns 0 to 14 remain and right is 15.
    return ClipBox{std::max(x, target->cl), std::min(x + w, target->cr), std::max(y, target->ct),
                   std::min(y + h, target->cb)};
}

}  // namespace vorn
