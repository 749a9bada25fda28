// The medal a result earns on a course, from the crashes it took and the
// course's par (the checker's fewest crashes): gold for a win with at most
// par crashes, silver for one with at most par + 2, bronze for any other
// win; nothing for a loss or a quit. A course's medal is its kept best
// result's, so the results file needs nothing of its own for it.
#ifndef MEDAL_H
#define MEDAL_H

#include "PlayEnd.h"

namespace menu {

enum class Medal { None, Bronze, Silver, Gold };

const int kSilverSlack = 2;  // crashes over par that still earn silver

// par: the fewest crashes, >= 0; a par not known (pending or
// unfinishable, ParCache's negative answers) earns nothing, since the
// medal cannot be told yet.
Medal medalFor(const PlayEnd& end, int par);

// The course's medal from its kept best; null (no result yet) earns nothing.
Medal bestMedal(const PlayEnd* best, int par);

// "GOLD", "SILVER", "BRONZE"; empty for None.
const char* medalName(Medal medal);

}  // namespace menu

#endif
