#include "ToolsExercise.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "map_layout.h"

namespace fuzzing {

std::string describeMap(const content::MapData& map) {
    long sum = 0;
    for (std::uint8_t cell : map.cells) sum += cell;
    return std::to_string(map.width) + "x" + std::to_string(map.height) + " on " + map.sheet +
           ", cells summing to " + std::to_string(sum);
}

std::string exerciseToolsMap(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    content::MapData map;
    try {
        map = content::decode_map(bytes);
    } catch (const content::MapError& error) {
        return std::string("refused (") + error.what() + ")";
    }
    // What is taken is whole, and encodes back byte for byte, the leading four bytes aside.
    const std::vector<std::uint8_t> again = content::encode_map(map);
    if (again.size() != bytes.size() ||
        !std::equal(bytes.begin() + 4, bytes.end(), again.begin() + 4)) {
        std::abort();
    }
    return describeMap(map);
}

std::string exerciseLayout(const std::string& text) {
    content::MapData map;
    try {
        map = content::parse_layout(text);
    } catch (const content::MapError& error) {
        const std::string message = error.what();
        if (message.rfind("line ", 0) != 0) std::abort();
        return "refused (" + message + ")";
    }
    // A throw from here on is a finding: the reader let through a map the
    // tools cannot write.
    const std::vector<std::uint8_t> bytes = content::encode_map(map);
    if (content::encode_map(content::parse_layout(content::print_layout(map))) != bytes) {
        std::abort();
    }
    return describeMap(map);
}

}  // namespace fuzzing
