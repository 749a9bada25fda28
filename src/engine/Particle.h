// A puff of smoke: drifts by a small random velocity fixed at birth, lives a
// fixed number of logic updates and is drawn as a half-transparent copy of
// one smoke image that every particle shares. The base of all particles.
//
// The shared image is loaded from "smoke.bmp" by the first construction (and
// retried by later ones while it fails); it lives until the process ends.
#ifndef VORN_PARTICLE_H
#define VORN_PARTICLE_H

struct BITMAP;

namespace vorn {

class MapView;

class Particle {
public:
    static BITMAP* image;  // shared smoke image; never freed; null until loaded

    // Top-left corner of the image at (x, y). Calls rand() twice.
    Particle(int x, int y);
    virtual ~Particle();
    Particle(const Particle&) = delete;
    Particle& operator=(const Particle&) = delete;

    virtual void update();  // one step of motion and one unit of life
    // Before the frame's course is drawn: what the coming draw() will cover
    // without regard for what lies under it, reported to view (see
    // MapView::opaque). A particle may do now work its draw() would do.
    // Called at most once before each draw(); a puff of smoke reports nothing.
    virtual void prepare(MapView& view);
    virtual void draw(BITMAP* target);
    // Reports to view where draw() just drew (the smoke image's place).
    virtual void cover(MapView& view) const;
    bool isAlive();  // life > 0

protected:
    int x;     // pixels on the target, top-left of the image
    int y;     // pixels, y grows downward
    int vx;    // pixels per update
    int vy;    // pixels per update
    int life;  // updates left
};

}  // namespace vorn

#endif
