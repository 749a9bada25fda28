// A whole picture copied onto a larger target with each of its pixels an
// N x N block: nearest-neighbour scaling by a whole factor, the pixels
// stretch_blit gives at that size, so pixel art stays square and sharp.
//
// A game draws its fixed-size back buffer as always and only its last copy
// to the screen goes through here. On a 32-bit memory target and image
// (DirectDraw::handles) the rows are written by hand: each source row is
// widened once, and the other N - 1 rows of its block are plain copies of
// that one. Any other pair goes to stretch_blit.
#ifndef VORN_SCALEDBLIT_H
#define VORN_SCALEDBLIT_H

struct BITMAP;

namespace vorn {

class ScaledBlit {
public:
    ScaledBlit() = delete;

    // Draws the whole of image onto target with its top-left corner at
    // (x, y) in target pixels, each image pixel a factor x factor block
    // (factor >= 1; less draws nothing), clipped to target's clipping
    // rectangle: stretch_blit(image, target, 0, 0, w, h, x, y, w * factor,
    // h * factor). Allocates nothing.
    static void draw(BITMAP* image, BITMAP* target, int x, int y, int factor);
};

}  // namespace vorn

#endif
