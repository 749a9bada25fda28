/*
 * Gives the pack reader one input from memory and checks whichever way it decides. A refusal has
 * the form of its message checked; an accepted pack has its parts checked against the limits and
 * against each other, then described.
 */
#include "PackExercise.h"

#include <cstdlib>
#include <string>

#include "About.h"
#include "CourseCells.h"
#include "MapFile.h"
#include "PackReader.h"
#include "PlayEnd.h"
#include "Verify.h"

namespace fuzzing {

namespace {

const char kName[] = "fuzz.canyon";

// Notes on an accepted pack go through this as well as refusals. The prefix "fuzz.canyon: " is 13
// characters, so a message must be longer than that, and an empty one aborts.
void refused(const std::string& error) {
    const std::string named = std::string(kName) + ": ";
    if (error.compare(0, named.size(), named) != 0 || error.size() == named.size()) std::abort();
    if (error.find('\n') != std::string::npos) std::abort();
}

std::string taken(const packs::Pack& pack) {
    if (!vorn::MapFile::exact(pack.course, nullptr)) std::abort();
    rules::CourseCells course;
    course.read(pack.course);
    // The hash is computed afresh from the cells rather than believed from the pack's own text.
    if (course.contentHash() != pack.about.hash || course.getRows() == 0) std::abort();
    if (!packs::sheetNameFault(pack.sheetName).empty()) std::abort();
    if (pack.sheet.size() > packs::kMaxSheetBytes) std::abort();
    if (pack.about.title.empty() ||
        !packs::textFault("", pack.about.title, packs::kMaxTitleChars).empty() ||
        !packs::textFault("", pack.about.author, packs::kMaxAuthorChars).empty()) {
        std::abort();
    }
    PlayEnd played;
    // The hashes are compared first, so a run is played only over the course it names.
    if (pack.hasRun &&
        (pack.run.courseHash != pack.about.hash || !reachesItsEnd(pack.run, course, &played))) {
        std::abort();
    }
    std::string answer =
        "'" + pack.about.title + "' by '" + pack.about.author + "', " +
        std::to_string(course.getRows()) + " rows hashed " + rules::hashText(pack.about.hash) +
        ", sheet " + pack.sheetName +
        (pack.sheet.empty() ? " (the game's)"
                            : " (" + std::to_string(pack.sheet.size()) + " bytes)");
    answer += pack.hasRun ? ", a run " + describe(pack.run.end) : ", no run";
    for (const std::string& note : pack.notes) {
        refused(note);
        answer += "; " + note;
    }
    return answer;
}

}  // namespace

std::string exercisePack(const std::uint8_t* data, std::size_t size) {
    packs::Pack pack;
    std::string error;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (packs::readPackBytes(kName, bytes, pack, &error)) return taken(pack);
    refused(error);
    return "refused (" + error + ")";
}

}  // namespace fuzzing
