// How a play ended, as the game, a replay and the verifier all tell it.
#ifndef PLAY_END_H
#define PLAY_END_H

#include <string>

#include "Rules.h"

// Quit covers every end the rules did not make: Escape, the window closed,
// a replay of a quit run reaching its last tick.
enum class EndKind { Quit = 0, Won = 1, Lost = 2 };

struct PlayEnd {
    EndKind kind = EndKind::Quit;
    int tick = 0;    // logic ticks run, 0 when quit before the first
    int health = 0;  // points left, 0..10

    bool operator==(const PlayEnd& other) const {
        return kind == other.kind && tick == other.tick && health == other.health;
    }
    bool operator!=(const PlayEnd& other) const { return !(*this == other); }
};

// The end a play has reached with the outcome of its last tick, after tick
// ticks with health points left: a play the rules have not ended is a quit.
PlayEnd playEnd(rules::Outcome outcome, int tick, int health);

// "won at tick T, health H", "lost at tick T, health 0", "quit at tick T, health H".
std::string describe(const PlayEnd& end);

#endif
