// What the fuzz targets do with the content tools' readers of a map file and
// of a course's text layout, shared with the unit suite, which holds every
// seed to its answer. No library needed.
#ifndef FUZZ_TOOLS_EXERCISE_H
#define FUZZ_TOOLS_EXERCISE_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "map_file.h"

namespace fuzzing {

// "WIDTHxHEIGHT on SHEET, cells summing to SUM".
std::string describeMap(const content::MapData& map);

// Reads the bytes as the tools take a map file (content::decode_map), which
// must refuse with a MapError or answer the whole map the bytes are: it must
// encode back byte for byte, the leading four bytes aside. Aborts otherwise.
// Answers the map, or the refusal.
std::string exerciseToolsMap(const std::uint8_t* data, std::size_t size);

// Reads the text as a course layout (content::parse_layout), which must
// refuse with a MapError naming the line, or answer a map the tools can
// write whose printed layout reads back the same. Aborts otherwise. Answers
// the map or the refusal.
std::string exerciseLayout(const std::string& text);

}  // namespace fuzzing

#endif
