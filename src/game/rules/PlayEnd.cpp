#include "PlayEnd.h"

std::string describe(const PlayEnd& end) {
    const char* kind = end.kind == EndKind::Won    ? "won"
                       : end.kind == EndKind::Lost ? "lost"
                                                   : "quit";
    return std::string(kind) + " at tick " + std::to_string(end.tick) + ", health " +
           std::to_string(end.health);
}
