#include "Backdrop.h"

#include "ContentCheck.h"
#include "ContentFiles.h"
#include "Rules.h"

namespace {

const int kW = rules::kViewW;
const int kH = rules::kViewH;
// A floor row `depth` rows below the horizon lies this far away (in steps,
// kPeriod to a line's spacing) at its near edge.
const int kDistance = 8000 * 8;
const int kLineWidth = 3;  // steps: a line across is this deep, whatever its distance
// The veil over the scene behind a panel: dark violet, nearly opaque.
const int kVeil[3] = {18, 10, 36};
const int kVeilAlpha = 236;  // of 256

}  // namespace

Backdrop::Backdrop()
    : picture(vorn::ContentCheck::checked_load_bitmap(kBackdropFile)), veil(nullptr) {
    if (picture != nullptr && (picture->w != kW || picture->h <= kH || picture->h >= 2 * kH)) {
        destroy_bitmap(picture);
        picture = nullptr;
    }
    if (picture == nullptr) return;
    horizon = 2 * kH - picture->h;
    veil = makeVeil();
}

Backdrop::~Backdrop() {
    if (veil != nullptr) destroy_bitmap(veil);
    if (picture != nullptr) destroy_bitmap(picture);
}

// Whether a line across the floor lies on the row `depth` rows below the
// horizon: the row spans the distances from its far edge to its near one.
bool Backdrop::lineOn(int depth) const {
    const int nearEdge = kDistance / (depth + 1) + step;
    const int farEdge = kDistance / depth + step;
    return farEdge / kPeriod * kPeriod >= nearEdge - kLineWidth;
}

void Backdrop::draw(BITMAP* target) {
    if (picture == nullptr) {
        clear_bitmap(target);
        return;
    }
    blit(picture, target, 0, 0, 0, 0, kW, kH);
    for (int y = horizon; y < kH; ++y) {
        if (lineOn(y - horizon + 1)) blit(picture, target, 0, kH + y - horizon, 0, y, kW, 1);
    }
    step = (step + 1) % kPeriod;
}

BITMAP* Backdrop::makeVeil() const {
    BITMAP* made = create_bitmap(kW, kH);
    if (made == nullptr) return nullptr;
    blit(picture, made, 0, 0, 0, 0, kW, kH);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    set_trans_blender(0, 0, 0, kVeilAlpha);
    rectfill(made, 0, 0, kW - 1, kH - 1, makecol(kVeil[0], kVeil[1], kVeil[2]));
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
    return made;
}
