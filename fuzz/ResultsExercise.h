// What the results fuzz target does with one input, shared with the unit
// suite, which runs every seed through it too.
#ifndef FUZZ_RESULTS_EXERCISE_H
#define FUZZ_RESULTS_EXERCISE_H

#include <cstddef>
#include <cstdint>

namespace fuzzing {

// Reads the bytes as a results file; what is accepted must write back into
// text that reads the same. Aborts on any disagreement.
void exerciseResults(const std::uint8_t* data, std::size_t size);

}  // namespace fuzzing

#endif
