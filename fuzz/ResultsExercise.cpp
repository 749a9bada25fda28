/*
 * Parses the text and, if it is accepted, formats and parses it again, comparing both maps before
 * describing the entries.
 */
#include "ResultsExercise.h"

#include <cstdlib>
#include <map>
#include <string>

#include "ResultsStore.h"

namespace fuzzing {

std::string exerciseResults(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::uint32_t, PlayEnd> results;
    std::string error;
    if (!menu::parseResults(text, "results.cfg", results, &error)) {
        // A refusal must leave the map empty, so that a half-read file yields no results.
        if (error.empty() || !results.empty()) std::abort();
        return "refused (" + error + ")";
    }
    std::map<std::uint32_t, PlayEnd> again;
    if (!menu::parseResults(menu::formatResults(results), "again", again, &error)) std::abort();
    if (again != results) std::abort();
    std::string answer;
    // The map is ordered by hash, so the answer does not depend on the order of the text.
    for (const auto& [hash, end] : results) {
        answer += (answer.empty() ? "" : "; ") + menu::hashText(hash) + ": " + describe(end);
    }
    return answer.empty() ? "no results" : answer;
}

}  // namespace fuzzing
