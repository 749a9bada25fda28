// Where a w x h image placed at (x, y) lands on a bitmap once cut to the
// bitmap's clipping rectangle, the way the library's sprite and blit
// routines cut it. The engine's hand-written copies use it so that they touch
// exactly the pixels the library calls they stand in for would touch.
#ifndef VORN_DRAWSPAN_H
#define VORN_DRAWSPAN_H

#include <allegro.h>

#include <algorithm>

namespace vorn {

struct DrawSpan {
    int sourceX;  // first image column drawn
    int sourceY;  // first image row drawn
    int targetX;  // where that column lands
    int targetY;  // where that row lands
    int w;        // columns drawn
    int h;        // rows drawn
};

// False when nothing of the image lies inside the clipping rectangle.
inline bool clipSpan(const BITMAP* target, int w, int h, int x, int y, DrawSpan& span) {
    const int left = std::max(x, target->cl);
    const int right = std::min(x + w, target->cr);
    const int top = std::max(y, target->ct);
    const int bottom = std::min(y + h, target->cb);
    if (left >= right || top >= bottom) return false;
    span = DrawSpan{left - x, top - y, left, top, right - left, bottom - top};
    return true;
}

// Memory bitmaps with clipping on: the only targets the hand-written copies
// take; everything else goes through the library as before.
inline bool plainTarget(BITMAP* target) { return is_memory_bitmap(target) && target->clip; }

}  // namespace vorn

#endif
