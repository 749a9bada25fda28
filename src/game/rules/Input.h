// Where a tick's steering comes from. The keyboard, a gamepad and a replay
// all answer the same per-tick value, so the rules of play never read a
// device themselves and a recorded run replays exactly.
#ifndef INPUT_H
#define INPUT_H

#include "Rules.h"

class InputSource {
public:
    InputSource() = default;
    virtual ~InputSource() = default;
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    // Called once per logic tick, at its steering step.
    virtual rules::TickInput read() = 0;
    // True when the source has no more ticks to give (a replay at its end):
    // the play then ends as if quit, before the next tick.
    virtual bool finished() const { return false; }
};

#endif
