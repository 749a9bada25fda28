// Arbitrary bytes as a map file: to the engine's map, and to what the tools
// take for one (content::read_map), which must refuse with a MapError or
// answer a map of its header's size.
#include "Exercise.h"
#include "FuzzSupport.h"
#include "ToolsExercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::startOnce();
    fuzzing::exerciseMap(fuzzing::writeInput("input.map", data, size));
    fuzzing::exerciseToolsMap(data, size);
    return 0;
}
