// Holds every live particle, advances them once per logic tick, deletes the
// dead in the very update that ends their life, and draws the rest oldest
// first (so newer ones lie on top).
//
// Owns every particle handed to it; a refused particle stays the caller's.
#ifndef VORN_PARTICLEMANAGER_H
#define VORN_PARTICLEMANAGER_H

#include <list>

struct BITMAP;

namespace vorn {

class MapView;
class Particle;

class ParticleManager {
public:
    ParticleManager();
    ~ParticleManager();  // deletes every particle still held
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    // Takes a live particle; null and dead ones are refused, not deleted.
    void addParticle(Particle* particle);
    void update();
    // Before the course of a frame whose draw() will follow: each live
    // particle's prepare(view).
    void prepare(MapView& view);
    void draw(BITMAP* target);
    // Reports to view where the last draw() drew each live particle.
    void cover(MapView& view) const;
    void empty();  // deletes every particle; stays usable

private:
    std::list<Particle*> particleList;  // owned, oldest first, never null
};

}  // namespace vorn

#endif
