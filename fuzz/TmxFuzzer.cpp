// Arbitrary bytes as a Tiled map, with the text after a separator line as its .tsx.
#include <cstddef>
#include <cstdint>
#include <string>

#include "TmxExercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::exerciseTmx(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
