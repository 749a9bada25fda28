// A particle that carries a small burning fire of its own instead of a puff
// of smoke: it rises 4 pixels per update, as fast as the course scrolls, so
// it stays over the place of the crash, and burns for 240 updates. The fire
// steps once per drawn frame, not per tick.
//
// Owns its fire (and through it the fire's bitmaps); deleting the particle
// through a Particle pointer frees them.
#ifndef VORN_FIREPARTICLE_H
#define VORN_FIREPARTICLE_H

#include "Fire.h"
#include "Particle.h"

namespace vorn {

class FireParticle : public Particle {
public:
    FireParticle(int x, int y);  // the fire's top-left corner at (x, y)
    ~FireParticle() override;

    void update() override;
    // The fire's step, taken now instead of in the coming draw(), and its
    // lit pixels reported opaque.
    void prepare(MapView& view) override;
    void draw(BITMAP* target) override;        // one fire step (unless prepared), then the image
    void cover(MapView& view) const override;  // the fire's lit rows

private:
    Fire fire;     // 96 x 96, colours 0..255, built-in palette
    bool stepped;  // prepare() took the coming draw()'s step
};

}  // namespace vorn

#endif
