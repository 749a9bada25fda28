// The player's best result on each course, kept by the course's content
// hash, with the run that made it beside it so that it can be watched.
//
// Files, in the player's data folder ($XDG_DATA_HOME/canyon-run):
//   results.cfg          one line a course: "HASH = END TICK HEALTH", HASH
//                        eight lowercase hex digits, END won or lost; "#"
//                        starts a comment line. At most kMaxResultsBytes.
//   results.cfg.lock     empty; locked while a copy of the game writes
//                        results.cfg or a best run (FileLock.h). Never removed.
//   best/HASH.replay     the best run, a replay file (Replay.h).
// Two copies of the game may keep results in one folder at once. Each offer
// takes the lock and reads results.cfg again: the run is measured against
// the best on disk at that moment, which another copy may have bettered
// meanwhile, and every other line stays as it is on disk. Under the lock the
// replay is written first, beside the old best, then the results file, then
// the replay takes the old one's name, each atomically: a failed write
// leaves the old best whole, and no copy's rewrite can drop another's line
// or leave its best replay without one. A results file that cannot be read
// (or holds a line that is not a result) is never overwritten: found so at
// start it is said once, used as empty, and nothing is kept this session;
// found so at an offer, the offer fails and says why. A quit run is never
// a result.
#ifndef RESULTS_STORE_H
#define RESULTS_STORE_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CourseCells.h"
#include "PlayEnd.h"
#include "Replay.h"

namespace menu {

const std::size_t kMaxResultsBytes = 64 * 1024;

// Whether run a beats the stored run b. A win beats a loss; between two
// wins, more health left; between two losses, the one that got further
// (more ticks): crashing out early is no feat. Otherwise the stored one
// stays. A quit beats nothing, and anything else beats a quit.
bool isBetter(const PlayEnd& a, const PlayEnd& b);

// The results in text (a results file called name, for the message); false
// with one line in *error naming the file, the line and the fault (without
// the program's name).
bool parseResults(const std::string& text, const std::string& name,
                  std::map<std::uint32_t, PlayEnd>& out, std::string* error);
std::string formatResults(const std::map<std::uint32_t, PlayEnd>& results);

using rules::hashText;  // eight lowercase hex digits (CourseCells.h)

class ResultsStore {
public:
    // folder: the player's data folder; empty keeps nothing at all.
    explicit ResultsStore(std::string folder);
    ResultsStore(const ResultsStore&) = delete;
    ResultsStore& operator=(const ResultsStore&) = delete;

    // Reads results.cfg. Missing: empty, no message. Unreadable or damaged:
    // empty, one line in messages, and never written in this session.
    void load(std::vector<std::string>& messages);

    // The stored best on the course with this hash; null when none.
    const PlayEnd* best(std::uint32_t hash) const;
    // Where that course's best run is (or would be) kept; empty without a folder.
    std::string bestReplayPath(std::uint32_t hash) const;

    enum class Offer { NotBetter, Saved, Failed };
    // Keeps run as the best when it beats the best on disk now (or there is
    // none), waiting for the lock while another copy writes. Once the file
    // is read, best() answers what is on disk, other copies' results too.
    // NotBetter, touching nothing, for a quit, without a folder, and after
    // load() found the file unreadable. Failed with one line in *error
    // (without the program's name) when the file on disk now cannot be read
    // or is damaged (it is left alone), or when something could not be
    // written: the old best then stands with its replay; only should the new
    // replay fail to take the old one's name after the results were written
    // is the result new and the replay old.
    Offer offer(const replay::Replay& run, std::string* error);

private:
    std::string resultsPath() const;
    // offer's write, under the lock, with results as on disk.
    Offer keep(const replay::Replay& run, std::string* error);

    std::string folder;
    std::map<std::uint32_t, PlayEnd> results;  // by course hash
    bool writable = true;                      // false once the file was there but unreadable
};

}  // namespace menu

#endif
