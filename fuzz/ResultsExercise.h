// What the results fuzz target does with one input, shared with the unit
// suite, which holds every seed to its answer.
#ifndef FUZZ_RESULTS_EXERCISE_H
#define FUZZ_RESULTS_EXERCISE_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

// Reads the bytes as a results file; what is accepted must write back into
// text that reads the same. Aborts on any disagreement. Answers each result
// read ("COURSE HASH: END") or the reader's error.
std::string exerciseResults(const std::uint8_t* data, std::size_t size);

}  // namespace fuzzing

#endif
