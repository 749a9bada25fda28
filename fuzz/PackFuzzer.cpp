// Arbitrary bytes as a course pack (a ZIP archive from a stranger).
#include "PackExercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::exercisePack(data, size);
    return 0;
}
