#include "map_file.h"

#include <algorithm>

#include "FileBytes.h"

namespace content {
namespace {

bool is_name_char(char c) { return c > ' ' && c < 127; }

void check_sheet_name(const std::string& name) {
    if (name.empty()) throw MapError("the tile sheet name is empty");
    if (name.size() > static_cast<std::size_t>(kSheetNameMax)) {
        throw MapError("the tile sheet name '" + name + "' is longer than 15 characters");
    }
    if (!std::all_of(name.begin(), name.end(), is_name_char)) {
        throw MapError("the tile sheet name '" + name + "' has spaces or unprintable characters");
    }
}

}  // namespace

std::uint8_t MapData::at(int column, int row) const {
    return cells.at(static_cast<std::size_t>(row) * width + column);
}

void check_map(const MapData& map) {
    check_sheet_name(map.sheet);
    if (map.width < 0 || map.width > kMapMaxSide) {
        throw MapError("width " + std::to_string(map.width) + " is outside 0..255");
    }
    if (map.height < 0 || map.height > kMapMaxSide) {
        throw MapError("height " + std::to_string(map.height) + " is outside 0..255");
    }
    if (map.cells.size() != static_cast<std::size_t>(map.width) * map.height) {
        throw MapError("the cell count does not match width x height");
    }
}

std::vector<std::uint8_t> encode_map(const MapData& map) {
    check_map(map);
    const std::string bytes =
        vorn::MapFile::write({map.width, map.height, map.sheet, map.cells, 0});
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

MapData decode_map(const std::vector<std::uint8_t>& bytes) {
    const std::string file(bytes.begin(), bytes.end());
    std::string fault;
    if (!vorn::MapFile::exact(file, &fault)) throw MapError(fault);
    vorn::MapContents contents = vorn::MapFile::read(file);
    MapData map;
    map.width = contents.width;
    map.height = contents.height;
    map.sheet = contents.sheetName;
    map.cells = std::move(contents.cells);
    check_sheet_name(map.sheet);
    return map;
}

std::vector<std::uint8_t> read_bytes(const std::string& path, std::size_t max_bytes) {
    std::string bytes;
    vorn::ReadFault fault;
    if (!vorn::FileBytes::read(path, max_bytes, bytes, &fault)) {
        if (fault.kind == vorn::ReadFault::TooLarge) {
            throw MapError(path + " is larger than " + std::to_string(max_bytes) +
                           " bytes, more than such a file can need");
        }
        throw MapError((fault.opened() ? "cannot read " : "cannot open ") + path);
    }
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string fault;
    if (!vorn::FileBytes::writeAtomic(path, std::string(bytes.begin(), bytes.end()), &fault)) {
        throw MapError("cannot write " + path + ": " + fault);
    }
}

}  // namespace content
