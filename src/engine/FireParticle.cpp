#include "FireParticle.h"

#include <allegro.h>

#include "MapView.h"

namespace vorn {

FireParticle::FireParticle(int x, int y)
    : Particle(x, y), fire(96, 96, 0, 255, nullptr), stepped(false) {
    vx = 0;
    vy = -4;
    life = 240;
}

FireParticle::~FireParticle() {}

// The base's step, kept as an override of its own: a fire particle's update
// is its own slot, and it moves by the velocity its constructor set.
void FireParticle::update() { Particle::update(); }

// Nothing else in a frame calls rand() or changes the drawing mode, so
// stepping every fire before the course is drawn leaves the same pixels and
// the same random numbers as stepping each one as it is drawn.
void FireParticle::prepare(MapView& view) {
    if (stepped) return;
    fire.update_fire();
    stepped = true;
    view.opaque(x, y, fire.heat());  // the hidden row is 0: never opaque
}

void FireParticle::draw(BITMAP* target) {
    if (!stepped) fire.update_fire();
    stepped = false;
    fire.draw_fire(target, x, y);
}

// The fire's dark top rows drew nothing; the heat bitmap is one hidden row
// taller than what is drawn.
void FireParticle::cover(MapView& view) const {
    const BITMAP* heat = fire.heat();
    if (heat == nullptr) return;
    const int top = fire.first_lit_row();
    view.cover(x, y + top, heat->w, heat->h - 1 - top);
}

}  // namespace vorn
