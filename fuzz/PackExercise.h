// What the course pack fuzz target does with one input, shared with the unit
// suite, which holds every seed to its answer.
#ifndef FUZZ_PACK_EXERCISE_H
#define FUZZ_PACK_EXERCISE_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

// Reads the bytes as a course pack, as opening one does before anything is
// written. A refusal must be one line naming the pack; a pack taken must
// hold what the reader promises: a whole map of the hash about.txt gives,
// a sheet name that stays in its folder, a maker's run that plays to its
// end. Aborts on any disagreement. Answers what was taken (the title, the
// course's rows and hash, the sheet, the maker's run, each note) or the
// refusal.
std::string exercisePack(const std::uint8_t* data, std::size_t size);

}  // namespace fuzzing

#endif
