// What the replay fuzz target does with one input, shared with the unit
// suite, which runs every seed through it too.
#ifndef FUZZ_REPLAY_EXERCISE_H
#define FUZZ_REPLAY_EXERCISE_H

#include <cstddef>
#include <cstdint>

namespace fuzzing {

// Reads the bytes as a replay; one that is accepted must write back into
// bytes that read the same, and its steering is played over a small course
// by the rules, as the verifier does. Aborts on any disagreement.
void exerciseReplay(const std::uint8_t* data, std::size_t size);

}  // namespace fuzzing

#endif
