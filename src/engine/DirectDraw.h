// What the engine's fast drawing paths share: when they may write a bitmap's
// rows themselves, and which part of the target an image covers.
//
// A fast path draws straight into memory only where the result is plainly
// what the library would draw: a 32-bit memory bitmap that clips, and an
// image that is a memory bitmap of the depth the path reads. Every other
// pair goes to the library.
#ifndef VORN_DIRECTDRAW_H
#define VORN_DIRECTDRAW_H

struct BITMAP;

namespace vorn {

// The rows top..bottom-1 and columns left..right-1 of a target, in its pixels.
struct ClipBox {
    int left;
    int right;
    int top;
    int bottom;
    bool empty() const { return left >= right || top >= bottom; }
};

class DirectDraw {
public:
    DirectDraw() = delete;

    // Whether a fast path may draw image (of imageDepth bits) onto target.
    static bool handles(BITMAP* target, BITMAP* image, int imageDepth);
    // The part of target's clipping rectangle that w x h pixels at (x, y)
    // cover; empty when none.
    static ClipBox clip(const BITMAP* target, int x, int y, int w, int h);
};

}  // namespace vorn

#endif
