#include "ScreenShake.h"

#include <cstdlib>

namespace {

// Directions that turn about, so that the picture jolts rather than drifts.
const ShakeOffset kPattern[] = {{1, 0},   {-1, 1}, {0, -1}, {1, 1},
                                {-1, -1}, {0, 1},  {1, -1}, {-1, 0}};
const int kPatternLength = static_cast<int>(sizeof kPattern / sizeof kPattern[0]);

}  // namespace

ScreenShake::~ScreenShake() {
    if (copy != nullptr) destroy_bitmap(copy);
}

ShakeOffset ScreenShake::offsetAt(int ticksLeft) {
    if (ticksLeft <= 0) return {};
    const int reach = 1 + (kMaxPixels - 1) * ticksLeft / kTicks;  // dies down
    const ShakeOffset way = kPattern[ticksLeft % kPatternLength];
    return {way.dx * reach, way.dy * reach};
}

// The picture moved by the offset; the rows and columns it uncovers take
// the picture's nearest edge.
BITMAP* ScreenShake::shown(BITMAP* picture) {
    const ShakeOffset by = offset();
    if (by.dx == 0 && by.dy == 0) return picture;
    if (copy != nullptr && (copy->w != picture->w || copy->h != picture->h)) {
        destroy_bitmap(copy);
        copy = nullptr;
    }
    if (copy == nullptr)
        copy = create_bitmap_ex(bitmap_color_depth(picture), picture->w, picture->h);
    if (copy == nullptr) return picture;
    const int w = picture->w - std::abs(by.dx);
    const int h = picture->h - std::abs(by.dy);
    const int toX = by.dx > 0 ? by.dx : 0;
    const int toY = by.dy > 0 ? by.dy : 0;
    blit(picture, copy, toX - by.dx, toY - by.dy, toX, toY, w, h);
    const int edgeX = by.dx > 0 ? toX : toX + w - 1;  // the column next to the gap
    for (int x = by.dx > 0 ? 0 : toX + w; x < (by.dx > 0 ? toX : picture->w); ++x) {
        blit(copy, copy, edgeX, 0, x, 0, 1, picture->h);
    }
    const int edgeY = by.dy > 0 ? toY : toY + h - 1;
    for (int y = by.dy > 0 ? 0 : toY + h; y < (by.dy > 0 ? toY : picture->h); ++y) {
        blit(copy, copy, 0, edgeY, 0, y, picture->w, 1);
    }
    return copy;
}
