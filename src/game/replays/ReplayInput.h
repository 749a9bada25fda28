// The two ends of a replay at the game's input seam: one source hands the
// game a recorded run's steering tick by tick, the other passes another
// source's steering on and keeps every tick of it.
#ifndef REPLAY_INPUT_H
#define REPLAY_INPUT_H

#include <vector>

#include "Input.h"

// Plays back recorded steering; past its end it steers nowhere and says it
// is finished, so that a recorded quit ends the play at its tick.
class ReplayInput : public InputSource {
public:
    // Copies the ticks.
    explicit ReplayInput(const std::vector<rules::TickInput>& ticks);
    rules::TickInput read() override;
    bool finished() const override;

private:
    std::vector<rules::TickInput> ticks;
    std::size_t next = 0;  // the tick read() hands out next
};

// Records what source answers (not owned; it must outlive this). Room for
// maxTicks is made up front so that recording allocates nothing in play.
class RecordingInput : public InputSource {
public:
    RecordingInput(InputSource& source, int maxTicks);
    rules::TickInput read() override;
    bool finished() const override { return source.finished(); }
    const std::vector<rules::TickInput>& ticks() const { return recorded; }

private:
    InputSource& source;
    std::vector<rules::TickInput> recorded;
};

#endif
