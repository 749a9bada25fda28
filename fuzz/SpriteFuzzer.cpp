// Arbitrary bytes as a sprite definition, with a valid sheet beside it.
#include "Exercise.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::startOnce();
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzzing::exerciseSprite(fuzzing::writeInput("input.xml", data, size), text);
    return 0;
}
