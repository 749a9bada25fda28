// Arbitrary bytes as a course's text layout, as maptool build reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ToolsExercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::exerciseLayout(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
