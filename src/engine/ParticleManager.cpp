/*
 * Walks one list in insertion order; only update() removes single particles, while prepare(),
 * draw() and cover() skip any no longer alive and leave them in place.
 */
#include "ParticleManager.h"

#include "Particle.h"

namespace vorn {

ParticleManager::ParticleManager() {}

ParticleManager::~ParticleManager() { empty(); }

void ParticleManager::addParticle(Particle* particle) {
    if (particle == nullptr || !particle->isAlive()) return;
    particleList.push_back(particle);
}

void ParticleManager::update() {
    auto it = particleList.begin();
    // Appending to a std::list keeps iterators valid and end() is read each round, so a particle
    // added during this loop is updated in the same pass.
    while (it != particleList.end()) {
        Particle* particle = *it;
        particle->update();
        if (particle->isAlive()) {
            ++it;
            continue;
        }
        delete particle;
        // erase() returns the next node: with A, B, C and B dead, the loop goes on at C.
        it = particleList.erase(it);
    }
}

void ParticleManager::prepare(MapView& view) {
    for (Particle* particle : particleList) {
        if (particle->isAlive()) particle->prepare(view);
    }
}

void ParticleManager::draw(BITMAP* target) {
    for (Particle* particle : particleList) {
        if (particle->isAlive()) particle->draw(target);
    }
}

void ParticleManager::cover(MapView& view) const {
    for (Particle* particle : particleList) {
        if (particle->isAlive()) particle->cover(view);
    }
}

void ParticleManager::empty() {
    for (Particle* particle : particleList) delete particle;
    // Until this runs, the list holds dangling pointers.
    particleList.clear();
}

}  // namespace vorn
