// What the Tiled importer's fuzz target does with one input, shared with the tests that replay
// every seed and hold each to its answer in the normal and sanitizer suites.
#ifndef FUZZ_TMX_EXERCISE_H
#define FUZZ_TMX_EXERCISE_H

#include <string>

namespace fuzzing {

// Separates the map from the text served for any external tileset it names, so that one input
// drives both documents.
constexpr const char* kTsxSeparator = "\n--tsx--\n";

// Imports the input as a map, under each option the command line can give; a refusal is an
// answer, anything else (a crash, a leak, an unbounded allocation) is a finding. Answers, option
// by option, the map imported (as describeMap gives it, with any warnings) or the refusal; once
// when all three agree.
std::string exerciseTmx(const std::string& input);

}  // namespace fuzzing

#endif
