// What the course pack fuzz target does with one input, shared with the unit
// suite, which runs every seed through it too.
#ifndef FUZZ_PACK_EXERCISE_H
#define FUZZ_PACK_EXERCISE_H

#include <cstddef>
#include <cstdint>

namespace fuzzing {

// Reads the bytes as a course pack, as opening one does before anything is
// written. A refusal must be one line naming the pack; a pack taken must
// hold what the reader promises: a whole map of the hash about.txt gives,
// a sheet name that stays in its folder, a maker's run that plays to its
// end. Aborts on any disagreement.
void exercisePack(const std::uint8_t* data, std::size_t size);

}  // namespace fuzzing

#endif
