/*
 * Reads, checks and rewrites the results text and decides whether a finished run replaces the
 * stored one. Text goes through parseResults, which cuts it into lines and hands each to
 * parseLine; formatResults writes the same form back. load fills the shared results map at the
 * start, and offer fills it again from disk before comparing, then passes the run to keep, which
 * relies on offer's lock and on that fresh map. A failed load clears writable, and nothing here
 * sets it again, so offers after it are turned away.
 */
#include "ResultsStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "FileBytes.h"
#include "FileLock.h"
#include "Program.h"
#include "Settings.h"
#include "WholeNumber.h"

namespace menu {

namespace {

// parseLine takes only won and lost, so a quit in the map would make the written file unreadable;
// offer turns quits away before they get that far.
std::string kindWord(EndKind kind) {
    return kind == EndKind::Won ? "won" : kind == EndKind::Lost ? "lost" : "quit";
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
        // Trailing blanks leave at equal to start, so no empty word is added and a blank line
        // gives an empty list, which parseResults uses to skip it.
        if (at > start) out.push_back(line.substr(start, at - start));
    }
    return out;
}

// One "HASH = END TICK HEALTH" line; an empty answer when it is one.
std::string parseLine(const std::string& line, std::map<std::uint32_t, PlayEnd>& out) {
    const std::vector<std::string> w = words(line);
    std::uint32_t hash = 0;
    // The count is tested first because the indexing after it needs all five words. The "=" must
    // stand apart: "0000002a=won 10 3" splits into three words and is refused.
    if (w.size() != 5 || w[1] != "=" || !parseHexDigits(w[0], 8, hash)) {
        return "not \"HASH = END TICK HEALTH\"";
    }
    PlayEnd end;
    if (w[2] == "won") {
        end.kind = EndKind::Won;
    } else if (w[2] == "lost") {
        end.kind = EndKind::Lost;
    } else {
        return "the end is not won or lost";
    }
    if (!parseWholeNumber(w[3], 0, replay::kMaxTicks, end.tick) ||
        !parseWholeNumber(w[4], 0, rules::kStartHealth, end.health)) {
        return "the tick or the health is out of range";
    }
    // Health is 0 exactly when the run was lost, so "won 500 0" and "lost 500 2" are both refused.
    if ((end.kind == EndKind::Lost) != (end.health == 0)) return "the health does not fit the end";
    if (!out.emplace(hash, end).second) return "a second line for the same course";
    return std::string();
}

// results.cfg as it is now into out, empty when missing; false with *fault
// ("PATH: why") when it cannot be read or is damaged.
bool readResultsFile(const std::string& path, std::map<std::uint32_t, PlayEnd>& out,
                     std::string* fault) {
    out.clear();
    std::string text;
    vorn::ReadFault readFault;
    if (vorn::FileBytes::read(path, kMaxResultsBytes, text, &readFault)) {
        return parseResults(text, path, out, fault);
    }
    // A missing file counts as an empty one, so that the first result can be saved. Any other
    // fault returns false, which keeps offer from writing over the file.
    if (readFault.kind == vorn::ReadFault::Missing) return true;
    *fault = printable(path) + ": " + readFault.text;
    return false;
}

}  // namespace

bool isBetter(const PlayEnd& a, const PlayEnd& b) {
    if (a.kind == EndKind::Quit) return false;
    if (b.kind == EndKind::Quit) return true;
    if (a.kind != b.kind) return a.kind == EndKind::Won;
    // Both comparisons are strict, so a tie keeps the stored run: of two wins with equal health
    // the older stays, whatever their ticks.
    if (a.kind == EndKind::Won) return a.health > b.health;
    return a.tick > b.tick;
}

bool parseResults(const std::string& text, const std::string& name,
                  std::map<std::uint32_t, PlayEnd>& out, std::string* error) {
    out.clear();
    const std::string where = printable(name) + ": ";
    if (text.size() > kMaxResultsBytes) {
        *error = where + "larger than " + std::to_string(kMaxResultsBytes) + " bytes";
        out.clear();
        return false;
    }
    std::size_t start = 0;
    for (int lineNumber = 1; start < text.size(); ++lineNumber) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Steps over the newline. A last line without one ends at text.size(), so start lands past
        // the end and the loop stops: in "a\nb" it goes 0, 2, 4.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The blank test must come first: it guarantees that find_first_not_of finds a character
        // to index. A "#" counts only at the start of a line; after a result it is a sixth word
        // and a fault.
        if (words(line).empty() || line[line.find_first_not_of(" \t")] == '#') continue;
        const std::string fault = parseLine(line, out);
        if (!fault.empty()) {
            *error = where + "line " + std::to_string(lineNumber) + ": " + fault;
            // One bad line voids the whole text, so callers never get the results read before it.
            out.clear();
            return false;
        }
    }
    return true;
}

std::string formatResults(const std::map<std::uint32_t, PlayEnd>& results) {
    std::string text =
        "# Canyon Run best results, one line a course (by its content hash):\n"
        "# HASH = END TICK HEALTH. The game rewrites this file after a new best.\n";
    // The map is ordered by hash, so the same results give the same text.
    for (const auto& [hash, end] : results) {
        text += hashText(hash) + " = " + kindWord(end.kind) + " " + std::to_string(end.tick) + " " +
                std::to_string(end.health) + "\n";
    }
    return text;
}

ResultsStore::ResultsStore(std::string folder) : folder(std::move(folder)) {}

// With an empty folder this would name a file in the root directory, so load and offer test folder
// before calling it.
std::string ResultsStore::resultsPath() const { return folder + "/results.cfg"; }

std::string ResultsStore::bestReplayPath(std::uint32_t hash) const {
    if (folder.empty()) return std::string();
    return folder + "/best/" + hashText(hash) + ".replay";
}

void ResultsStore::load(std::vector<std::string>& messages) {
    results.clear();
    if (folder.empty()) return;
    std::string fault;
    if (readResultsFile(resultsPath(), results, &fault)) return;
    writable = false;
    messages.push_back(programMessage(fault + "; best results are not kept this time"));
}

// The pointer goes into results and is good only until load or offer replaces that map.
const PlayEnd* ResultsStore::best(std::uint32_t hash) const {
    const auto found = results.find(hash);
    return found == results.end() ? nullptr : &found->second;
}

ResultsStore::Offer ResultsStore::offer(const replay::Replay& run, std::string* error) {
    if (run.end.kind == EndKind::Quit || folder.empty() || !writable) return Offer::NotBetter;
    if (!vorn::FileBytes::makeFolders(folder, error)) return Offer::Failed;
    // Stays in scope until offer returns, so it covers the read, the comparison and the writes in
    // keep.
    const vorn::FileLock lock(resultsPath());
    if (!lock.held()) {
        *error = printable(lock.fault());
        return Offer::Failed;
    }
    // What is on disk now, not what was read before: another copy may have
    // kept results since, and its lines must survive this write.
    std::map<std::uint32_t, PlayEnd> onDisk;
    std::string fault;
    if (!readResultsFile(resultsPath(), onDisk, &fault)) {
        *error = fault + "; it is left as it is";
        return Offer::Failed;
    }
    results = std::move(onDisk);
    // best looks in results, so the map from disk has to be moved in first; otherwise the run
    // would be measured against older results.
    const PlayEnd* stored = best(run.courseHash);
    if (stored != nullptr && !isBetter(run.end, *stored)) return Offer::NotBetter;
    return keep(run, error);
}

ResultsStore::Offer ResultsStore::keep(const replay::Replay& run, std::string* error) {
    // The run waits beside the old best until the results say it is the
    // best: a results file that cannot be written leaves the old pair.
    const std::string path = bestReplayPath(run.courseHash);
    const std::string staged = path + ".new";
    if (!replay::keepFile(staged, run, error)) return Offer::Failed;
    // The change is made on a copy, so that a failed write leaves results matching the file on
    // disk.
    std::map<std::uint32_t, PlayEnd> updated = results;
    updated[run.courseHash] = run.end;
    std::string reason;
    if (!vorn::FileBytes::writeAtomic(resultsPath(), formatResults(updated), &reason)) {
        std::remove(staged.c_str());
        *error = "cannot write " + printable(resultsPath()) + ": " + reason;
        return Offer::Failed;
    }
    // Taken over before the rename, because the file on disk already holds the new result even if
    // the rename fails.
    results = std::move(updated);
    // Until this point the old replay is untouched under its own name. The message is built before
    // the staged file is removed, since that call may change errno.
    if (std::rename(staged.c_str(), path.c_str()) != 0) {
        *error = "cannot keep " + printable(path) + ": " + std::strerror(errno);
        std::remove(staged.c_str());
        return Offer::Failed;
    }
    return Offer::Saved;
}

}  // namespace menu
