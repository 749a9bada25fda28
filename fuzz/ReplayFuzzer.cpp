// Arbitrary bytes as a replay file.
#include "ReplayExercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::exerciseReplay(data, size);
    return 0;
}
