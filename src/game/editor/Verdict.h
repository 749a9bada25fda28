// The checker's verdict on the course as it is being built: whether it can
// be finished, its par, where it cannot be got past, the best route and the
// narrowest gap on it. Worked out on the check thread after each change; a
// newer change stops the check of an older one at its next tick, so the
// verdict shown is never more than one check behind the course.
//
// Owns its check thread and the last verdict; the course handed in is
// copied. The destructor stops the check in hand.
#ifndef EDITOR_VERDICT_H
#define EDITOR_VERDICT_H

#include <mutex>
#include <string>
#include <vector>

#include "CheckThread.h"
#include "CourseCheck.h"
#include "MapFile.h"

namespace editor {

struct Verdict {
    int revision = -1;  // the editor's revision it is of; -1: none yet
    bool finishable = false;
    int par = 0;        // the fewest crashes, when finishable
    int stuckRow = -1;  // when not: the row no run gets past
    // The craft's x in each tick of the best route, from the first; the
    // tick's craft top edge is at course pixel row kCraftY + 4 * tick.
    std::vector<int> route;
    std::vector<check::Crash> crashes;  // on the best route
    check::Gap narrowest;               // the narrowest gap it passes; cells 0: none
    double seconds = 0;                 // how long the check took
};

// "finishable, par 2" or "not finishable: no way past row 41".
std::string verdictWords(const Verdict& verdict);

// The verdict on course, worked out here and now.
Verdict judge(const vorn::MapContents& course, int revision,
              const check::StopAsked& stopAsked = nullptr, bool* stopped = nullptr);

class VerdictWorker {
public:
    VerdictWorker() = default;
    VerdictWorker(const VerdictWorker&) = delete;
    VerdictWorker& operator=(const VerdictWorker&) = delete;

    // Checks course, revision `revision` of the editor's, in place of any
    // older check.
    void ask(const vorn::MapContents& course, int revision);
    // The verdict last worked out; revision -1 before the first.
    Verdict latest() const;
    int latestRevision() const;

private:
    mutable std::mutex lock;
    Verdict last;
    check::CheckThread thread;  // last: joined before the rest goes
};

}  // namespace editor

#endif
