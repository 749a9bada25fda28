// The hand-editable text form of a course map (see docs/content.md for the format).
#pragma once

#include <string>

#include "map_file.h"

namespace content {

// Throws MapError with "line N: ..." for anything malformed.
MapData parse_layout(const std::string& text);

// Gives text that parse_layout turns back into the same map, whatever the cell values.
std::string print_layout(const MapData& map);

// True for the characters a legend may map to a cell value.
bool is_legend_char(char c);

}  // namespace content
