// Arbitrary bytes as a map file.
#include "Exercise.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::startOnce();
    fuzzing::exerciseMap(fuzzing::writeInput("input.map", data, size));
    return 0;
}
