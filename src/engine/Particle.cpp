#include "Particle.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "ContentCheck.h"
#include "DirectDraw.h"

namespace vorn {

namespace {
// The library's translucent blend at level 128, as set_trans_blender sets it
// for 32-bit pixels: n = 129, red and blue carried together in one word and
// green alone, each moved n/256 of the way from the old pixel (y) to the new
// (x) in unsigned long (64-bit) arithmetic, the alpha byte dropped. Kept bit
// for bit, wrap-around of a negative difference included.
std::uint32_t blend_half(std::uint64_t x, std::uint64_t y) {
    const std::uint64_t n = 129;
    const std::uint64_t red_blue = ((x & 0xFF00FF) - (y & 0xFF00FF)) * n / 256 + y;
    const std::uint64_t green = ((x & 0xFF00) - (y & 0xFF00)) * n / 256 + (y & 0xFF00);
    return static_cast<std::uint32_t>((red_blue & 0xFF00FF) | (green & 0xFF00));
}

void blend_row(std::uint32_t* to, const std::uint32_t* from, int count) {
    for (int i = 0; i < count; ++i) {
        if (from[i] != MASK_COLOR_32) to[i] = blend_half(from[i], to[i]);
    }
}

// What draw_trans_sprite does at blender level 128 with a 32-bit image on a
// 32-bit memory bitmap that clips: every pixel but the mask colour blended
// half into the target, inside the clipping rectangle. The library calls its
// blender through a pointer for every pixel; here the blend is inline.
// False, having drawn nothing, for any other pair.
bool draw_half_blended(BITMAP* target, BITMAP* image, int x, int y) {
    if (!DirectDraw::handles(target, image, 32)) return false;
    const ClipBox box = DirectDraw::clip(target, x, y, image->w, image->h);
    if (box.empty()) return true;
    for (int row = box.top; row < box.bottom; ++row) {
        blend_row(reinterpret_cast<std::uint32_t*>(target->line[row]) + box.left,
                  reinterpret_cast<const std::uint32_t*>(image->line[row - y]) + (box.left - x),
                  box.right - box.left);
    }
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

void Particle::draw(BITMAP* target) {
    if (image == nullptr || target == nullptr) return;
    set_trans_blender(128, 128, 128, 128);
    if (!draw_half_blended(target, image, x, y)) draw_trans_sprite(target, image, x, y);
}

bool Particle::isAlive() { return life > 0; }

}  // namespace vorn
