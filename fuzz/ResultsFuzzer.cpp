// Arbitrary bytes as the front end's results file.
#include "ResultsExercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::exerciseResults(data, size);
    return 0;
}
