#include "Particle.h"

#include <allegro.h>

#include <cstdlib>

#include "ContentCheck.h"

namespace vorn {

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
    draw_trans_sprite(target, image, x, y);
}

bool Particle::isAlive() { return life > 0; }

}  // namespace vorn
