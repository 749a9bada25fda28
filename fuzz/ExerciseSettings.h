// What the settings fuzz target does with one input, shared with the
// regression test that holds its seeds to their answers in the normal suite.
#ifndef FUZZ_EXERCISE_SETTINGS_H
#define FUZZ_EXERCISE_SETTINGS_H

#include <string>

namespace fuzzing {

// Reads text as a config file, binds its key names against a small keymap,
// and writes the settings out and reads them back: they must come back the
// same, with no message (aborts otherwise). Needs the library started.
// Answers the settings the text changed from the defaults ("section.name =
// value", in the file's order), then the fault each message of the reading
// and binding gives (what it says after the setting's name).
std::string exerciseSettings(const std::string& text);

}  // namespace fuzzing

#endif
