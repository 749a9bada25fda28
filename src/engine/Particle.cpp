#include "Particle.h"

#include <allegro.h>

#include <cstdint>
#include <cstdlib>

#include "DrawSpan.h"

namespace vorn {

namespace {
// The library's translucency blender for 32-bit pixels, at the alpha of 128
// that set_trans_blender(128, 128, 128, 128) gives it (it weighs by alpha
// + 1). Copied operation for operation, unsigned long wrap-around and the
// carry from green into red included, because its pixels are the contract.
inline unsigned long blendHalf(unsigned long x, unsigned long y) {
    const unsigned long n = 129;
    const unsigned long redBlue = ((x & 0xFF00FF) - (y & 0xFF00FF)) * n / 256 + y;
    const unsigned long green = ((x & 0xFF00) - (y & 0xFF00)) * n / 256 + (y & 0xFF00);
    return (redBlue & 0xFF00FF) | (green & 0xFF00);
}

// What draw_trans_sprite does with a 32-bit image on a 32-bit memory bitmap
// after set_trans_blender(128, ...), less its per-pixel call through the
// blender pointer: mask-coloured pixels are skipped, every other one is
// blended. False when the pair needs the library.
bool blendOnto(BITMAP* target, BITMAP* image, int x, int y) {
    if (bitmap_color_depth(target) != 32 || bitmap_color_depth(image) != 32) return false;
    if (!plainTarget(target) || !is_memory_bitmap(image)) return false;
    DrawSpan span;
    if (!clipSpan(target, image->w, image->h, x, y, span)) return true;
    const unsigned long mask = static_cast<unsigned long>(bitmap_mask_color(image));
    for (int row = 0; row < span.h; ++row) {
        const auto* from =
            reinterpret_cast<const std::uint32_t*>(image->line[span.sourceY + row]) + span.sourceX;
        auto* to = reinterpret_cast<std::uint32_t*>(target->line[span.targetY + row]) + span.targetX;
        for (int i = 0; i < span.w; ++i) {
            const unsigned long c = from[i];
            if (c != mask) to[i] = static_cast<std::uint32_t>(blendHalf(c, to[i]));
        }
    }
    return true;
}
}  // namespace

BITMAP* Particle::image = nullptr;

Particle::Particle(int x, int y) : x(x), y(y), vx(0), vy(0), life(60) {
    if (image == nullptr) image = load_bitmap("smoke.bmp", nullptr);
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
    set_trans_blender(128, 128, 128, 128);  // later translucent draws rely on it
    if (!blendOnto(target, image, x, y)) draw_trans_sprite(target, image, x, y);
}

bool Particle::isAlive() { return life > 0; }

}  // namespace vorn
