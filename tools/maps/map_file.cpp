#include "map_file.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace content {
namespace {

// The reader skips these four bytes; a fixed tag makes our files easy to recognise in a hex dump.
const char kMagic[4] = {'V', 'M', 'A', 'P'};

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
    std::vector<std::uint8_t> bytes(std::begin(kMagic), std::end(kMagic));
    bytes.push_back(static_cast<std::uint8_t>(map.width));
    bytes.push_back(static_cast<std::uint8_t>(map.height));
    for (int i = 0; i < kSheetNameMax; ++i) {
        const bool inside = i < static_cast<int>(map.sheet.size());
        bytes.push_back(inside ? static_cast<std::uint8_t>(map.sheet[i]) : 0);
    }
    bytes.insert(bytes.end(), map.cells.begin(), map.cells.end());
    return bytes;
}

MapData decode_map(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < static_cast<std::size_t>(kMapHeaderSize)) {
        throw MapError("the file is shorter than the 21-byte map header");
    }
    MapData map;
    map.width = bytes[4];
    map.height = bytes[5];
    const auto name_begin = bytes.begin() + 6;
    const auto name_end = name_begin + kSheetNameMax;
    const auto nul = std::find(name_begin, name_end, 0);
    if (std::any_of(nul, name_end, [](std::uint8_t b) { return b != 0; })) {
        throw MapError("the tile sheet name has bytes after its terminating NUL");
    }
    map.sheet.assign(name_begin, nul);
    check_sheet_name(map.sheet);
    const std::size_t count = static_cast<std::size_t>(map.width) * map.height;
    if (bytes.size() != kMapHeaderSize + count) {
        throw MapError("the file holds " + std::to_string(bytes.size() - kMapHeaderSize) +
                       " cell bytes but the header says " + std::to_string(count));
    }
    map.cells.assign(bytes.begin() + kMapHeaderSize, bytes.end());
    return map;
}

std::vector<std::uint8_t> read_bytes(const std::string& path, std::size_t max_bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw MapError("cannot open " + path);
    std::vector<std::uint8_t> bytes;
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        const auto got = static_cast<std::size_t>(in.gcount());
        if (bytes.size() + got > max_bytes) {
            throw MapError(path + " is larger than " + std::to_string(max_bytes) +
                           " bytes, more than such a file can need");
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (in.bad()) throw MapError("cannot read " + path);
    return bytes;
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    std::remove(temp.c_str());  // a leftover of an earlier run that died
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            throw MapError("cannot write " + path);
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        throw MapError("cannot write " + path);
    }
}

}  // namespace content
