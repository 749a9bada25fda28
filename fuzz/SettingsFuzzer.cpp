// Arbitrary bytes as the player's config file.
#include <string>

#include "ExerciseSettings.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::startOnce();
    fuzzing::exerciseSettings(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
