// A ghost: a recorded run flown again beside the play, half transparent.
// Its replay's steering goes through the same rules tick by tick on the
// play's own course, so it crashes and spins where the run did, and it ends
// where the run ended (it is then no longer drawn). It reads the course
// and nothing else of the play: it never collides with the craft, changes
// nothing of the play, is not recorded, and makes no smoke, fire or sound.
//
// Owns its steering and its own craft sprites, loaded from the same sprite
// file as the player's: one per facing, each with its animation selected
// once, when built. Selecting an animation restarts the animation clock all
// sprites share, so a ghost that selected on its own turns would jolt the
// player's craft.
#ifndef CANYON_GHOST_H
#define CANYON_GHOST_H

#include <allegro.h>

#include <vector>

#include "Map.h"
#include "Rules.h"
#include "Sprite.h"

class Ghost {
public:
    // The run's steering, copied; ticks past its end end the ghost.
    explicit Ghost(const std::vector<rules::TickInput>& ticks);
    Ghost(const Ghost&) = delete;
    Ghost& operator=(const Ghost&) = delete;

    // One tick of the run on course (the play's map), the same tick the
    // play runs. Does nothing once the run has ended.
    void step(const vorn::Map& course);

    bool flying() const { return !ended; }
    const rules::PlayState& state() const { return run; }
    // The image to draw now, or null: none loaded, or the run has ended.
    BITMAP* image();

private:
    std::vector<rules::TickInput> ticks;
    rules::PlayState run;
    bool ended;
    int direction;  // which sprite shows: rules::Facing
    vorn::Sprite down;
    vorn::Sprite right;
    vorn::Sprite left;
};

#endif
