// How a play ended, as the game, a replay and the verifier all tell it.
#ifndef PLAY_END_H
#define PLAY_END_H

#include <string>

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

// "won at tick T, health H", "lost at tick T, health 0", "quit at tick T, health H".
std::string describe(const PlayEnd& end);

#endif
