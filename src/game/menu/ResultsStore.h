// The player's best result on each course, kept by the course's content
// hash, with the run that made it beside it so that it can be watched.
//
// Files, in the player's data folder ($XDG_DATA_HOME/canyon-run):
//   results.cfg          one line a course: "HASH = END TICK HEALTH", HASH
//                        eight lowercase hex digits, END won or lost; "#"
//                        starts a comment line. At most kMaxResultsBytes.
//   best/HASH.replay     the best run, a replay file (Replay.h).
// A run becomes the best only when it beats the stored one (isBetter); the
// replay is written first, then the results file, each atomically, so a
// failed write leaves the old best whole. A results file that cannot be read
// (or holds a line that is not a result) is said once, used as empty, and
// never overwritten in this session. A quit run is never a result.
#ifndef RESULTS_STORE_H
#define RESULTS_STORE_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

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
// with one line in *error naming the file, the line and the fault.
bool parseResults(const std::string& text, const std::string& name,
                  std::map<std::uint32_t, PlayEnd>& out, std::string* error);
std::string formatResults(const std::map<std::uint32_t, PlayEnd>& results);

std::string hashText(std::uint32_t hash);  // eight lowercase hex digits

class ResultsStore {
public:
    // folder: the player's data folder; empty keeps nothing at all.
    explicit ResultsStore(std::string folder);
    ResultsStore(const ResultsStore&) = delete;
    ResultsStore& operator=(const ResultsStore&) = delete;

    // Reads results.cfg. Missing: empty, no message. Unreadable or damaged:
    // empty, one line in messages, and never written again.
    void load(std::vector<std::string>& messages);

    // The stored best on the course with this hash; null when none.
    const PlayEnd* best(std::uint32_t hash) const;
    // Where that course's best run is (or would be) kept; empty without a folder.
    std::string bestReplayPath(std::uint32_t hash) const;

    enum class Offer { NotBetter, Saved, Failed };
    // Keeps run as the best when it beats the stored one (or there is none);
    // Failed with one line in *error when it could not be written (the old
    // best then stands with its replay; only should the new replay fail to
    // take the old one's name after the results were written is the result
    // new and the replay old).
    Offer offer(const replay::Replay& run, std::string* error);

private:
    std::string resultsPath() const;

    std::string folder;
    std::map<std::uint32_t, PlayEnd> results;  // by course hash
    bool writable = true;                      // false once the file was there but unreadable
};

}  // namespace menu

#endif
