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
    std::vector<std::string> warnings;
    content::MapData map;
    try {
        map = content::read_map(bytes, warnings);
    } catch (const content::MapError& error) {
        return std::string("refused (") + error.what() + ")";
    }
    if (map.cells.size() != static_cast<std::size_t>(map.width) * map.height) std::abort();
    if (warnings.empty() &&
        !std::equal(bytes.begin() + 4, bytes.end(), content::encode_map(map).begin() + 4)) {
        std::abort();
    }
    std::string answer = describeMap(map);
    for (const std::string& warning : warnings) answer += ", warned: " + warning;
    return answer;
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
