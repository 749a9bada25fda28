// What the settings fuzz target does with one input, shared with the
// regression test that replays its seeds in the normal suite.
#ifndef FUZZ_EXERCISE_SETTINGS_H
#define FUZZ_EXERCISE_SETTINGS_H

#include <string>

namespace fuzzing {

// Reads text as a config file, binds its key names against a small keymap,
// and writes the settings out and reads them back: they must come back the
// same, with no message (aborts otherwise). Needs the library started.
void exerciseSettings(const std::string& text);

}  // namespace fuzzing

#endif
