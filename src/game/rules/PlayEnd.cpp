/*
 * Turns the outcome of a play's last tick into a plain record, and words such a record as one line
 * of text.
 */
#include "PlayEnd.h"

PlayEnd playEnd(rules::Outcome outcome, int tick, int health) {
    PlayEnd end;
    end.kind = outcome == rules::Outcome::Won    ? EndKind::Won
               : outcome == rules::Outcome::Lost ? EndKind::Lost
                                                 : EndKind::Quit;
    end.tick = tick;
    end.health = health;
    return end;
}

std::string describe(const PlayEnd& end) {
    // A kind that is neither Won nor Lost reads as quit.
    const char* kind = end.kind == EndKind::Won    ? "won"
                       : end.kind == EndKind::Lost ? "lost"
                                                   : "quit";
    return std::string(kind) + " at tick " + std::to_string(end.tick) + ", health " +
           std::to_string(end.health);
}
