#include "FireParticle.h"

namespace vorn {

FireParticle::FireParticle(int x, int y) : Particle(x, y), fire(96, 96, 0, 255, nullptr) {
    vx = 0;
    vy = -4;
    life = 240;
}

FireParticle::~FireParticle() {}

void FireParticle::update() {
    x += vx;
    y += vy;
    life -= 1;
}

void FireParticle::draw(BITMAP* target) {
    fire.update_fire();
    fire.draw_fire(target, x, y);
}

}  // namespace vorn
