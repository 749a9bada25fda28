#include "FireParticle.h"

#include <allegro.h>

#include "MapView.h"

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

// The heat bitmap's rows are the drawn ones and one hidden below them.
void FireParticle::cover(MapView& view) const {
    const BITMAP* heat = fire.heat();
    if (heat != nullptr) view.cover(x, y, heat->w, heat->h);
}

}  // namespace vorn
