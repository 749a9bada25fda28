// Par, the course checker's fewest crashes, worked out on a thread of its
// own so that the screens keep answering while a course is checked (about a
// second for the longest). Kept by the course's content hash for the
// session: a course is checked at most once however often it is shown. The
// course asked for last is checked first: the one the player looks at.
//
// Owns its check thread; the destructor stops the check in hand at its
// next tick and drops the ones waiting, so that quitting never waits on a
// course being checked.
#ifndef PAR_CACHE_H
#define PAR_CACHE_H

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "CheckThread.h"

namespace menu {

class ParCache {
public:
    static constexpr int kPending = -2;       // asked, not known yet
    static constexpr int kUnfinishable = -1;  // no run finishes it

    ParCache() = default;
    ParCache(const ParCache&) = delete;
    ParCache& operator=(const ParCache&) = delete;

    // Asks for the par of the course at path (hash its content hash), ahead
    // of those still waiting; a course known or in hand is not checked again.
    void request(std::uint32_t hash, const std::string& path);
    // A par already known (the generator proved it): never checked again.
    void know(std::uint32_t hash, int fewestCrashes);
    // The fewest crashes, kUnfinishable, or kPending (also when never asked).
    int par(std::uint32_t hash) const;

private:
    void checkFirstWaiting(const check::StopAsked& stopAsked);

    mutable std::mutex lock;
    std::map<std::uint32_t, int> pars;  // by hash: known or kPending
    // Courses not checked yet, the next first; one job on the thread each.
    std::deque<std::pair<std::uint32_t, std::string>> waiting;
    check::CheckThread thread;  // last: joined before the rest goes
};

}  // namespace menu

#endif
