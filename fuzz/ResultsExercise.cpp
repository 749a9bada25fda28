#include "ResultsExercise.h"

#include <cstdlib>
#include <map>
#include <string>

#include "ResultsStore.h"

namespace fuzzing {

void exerciseResults(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::uint32_t, PlayEnd> results;
    std::string error;
    if (!menu::parseResults(text, "results.cfg", results, &error)) {
        if (error.empty() || !results.empty()) std::abort();
        return;
    }
    std::map<std::uint32_t, PlayEnd> again;
    if (!menu::parseResults(menu::formatResults(results), "again", again, &error)) std::abort();
    if (again != results) std::abort();
}

}  // namespace fuzzing
