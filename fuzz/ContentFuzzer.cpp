// Arbitrary bytes as a picture (BMP, PCX, PNG), a font and a sound: the
// content check, then the library's reader on whatever the check lets through.
#include "Exercise.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::startOnce();
    fuzzing::exerciseContent(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
