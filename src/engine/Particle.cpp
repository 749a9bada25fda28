#include "Particle.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "ContentCheck.h"
#include "DirectDraw.h"
#include "MapView.h"
#include "PixelRows.h"

namespace vorn {

namespace {
// What draw_trans_sprite does at blender level 128 with a 32-bit image on a
// 32-bit memory bitmap that clips: every pixel but the mask colour blended
// half into the target, inside the clipping rectangle. The library calls its
// blender through a pointer for every pixel; here the blend is inline.
// False, having drawn nothing, for any other pair.
bool draw_half_blended(BITMAP* target, BITMAP* image, int x, int y) {
    if (!DirectDraw::handles(target, image, 32)) return false;
    const ClipBox box = DirectDraw::clip(target, x, y, image->w, image->h);
    if (box.empty()) return true;
    PixelRows::chosen().blend_half(target->line + box.top, box.left, image->line + (box.top - y),
                                   box.left - x, box.right - box.left, box.bottom - box.top);
    return true;
}
}  // namespace

BITMAP* Particle::image = nullptr;

Particle::Particle(int x, int y) : x(x), y(y), vx(0), vy(0), life(60) {
    if (image == nullptr) image = ContentCheck::checked_load_bitmap("smoke.bmp");
    vx = 3 - std::rand() % 6;
    vy = -(std::rand() % 3);
    if (vy == 0) vy = -1;
}

Particle::~Particle() {}

void Particle::update() {
    x += vx;
    y += vy;
    life -= 1;
}

void Particle::prepare(MapView&) {}

void Particle::draw(BITMAP* target) {
    if (image == nullptr || target == nullptr) return;
    set_trans_blender(128, 128, 128, 128);
    if (!draw_half_blended(target, image, x, y)) draw_trans_sprite(target, image, x, y);
}

bool Particle::isAlive() { return life > 0; }

void Particle::cover(MapView& view) const {
    if (image != nullptr) view.cover(x, y, image->w, image->h);
}

}  // namespace vorn
