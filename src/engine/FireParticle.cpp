#include "FireParticle.h"

namespace vorn {

FireParticle::FireParticle(int x, int y) : Particle(x, y), fire(96, 96, 0, 255, nullptr) {
    vx = 0;
    vy = -4;
    life = 240;
}

FireParticle::~FireParticle() {}

// The base's step, kept as an override of its own: a fire particle's update
// is its own slot, and it moves by the velocity its constructor set.
void FireParticle::update() { Particle::update(); }

void FireParticle::draw(BITMAP* target) {
    fire.update_fire();
    fire.draw_fire(target, x, y);
}

}  // namespace vorn
