// Arbitrary bytes as a map file: to the engine's map, and to what the tools
// take for one (content::read_map), which must refuse with a MapError or
// answer a map of its header's size.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Exercise.h"
#include "FuzzSupport.h"
#include "map_file.h"

namespace {

void exerciseToolsRead(const uint8_t* data, size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::vector<std::string> warnings;
    content::MapData map;
    try {
        map = content::read_map(bytes, warnings);
    } catch (const content::MapError&) {
        return;
    }
    if (map.cells.size() != static_cast<std::size_t>(map.width) * map.height) std::abort();
    // A whole file reads back byte for byte, the leading four bytes aside.
    if (warnings.empty() &&
        !std::equal(bytes.begin() + 4, bytes.end(), content::encode_map(map).begin() + 4)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::startOnce();
    fuzzing::exerciseMap(fuzzing::writeInput("input.map", data, size));
    exerciseToolsRead(data, size);
    return 0;
}
