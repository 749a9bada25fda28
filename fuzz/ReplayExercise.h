// What the replay fuzz target does with one input, shared with the unit
// suite, which holds every seed to its answer.
#ifndef FUZZ_REPLAY_EXERCISE_H
#define FUZZ_REPLAY_EXERCISE_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

// Reads the bytes as a replay; one that is accepted must write back into
// bytes that read the same, and its steering is played over a small course
// by the rules, as the verifier does. Aborts on any disagreement. The same
// again with the length and checksum fields made right, so that changes
// reach the fields behind them. Answers both readings: "N ticks of COURSE,
// END" or the reader's error.
std::string exerciseReplay(const std::uint8_t* data, std::size_t size);

}  // namespace fuzzing

#endif
