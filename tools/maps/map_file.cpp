/*
 * Converts between MapData and the bytes of a map file, and moves those bytes to and from disk.
 * The format itself is left to vorn::MapFile; this code adds stricter rules for the sheet name and
 * turns failures into exceptions. Writing goes through check_map before encoding, and reading
 * checks the whole file before taking it apart. Functions that work on bytes throw MapError
 * without a path, while those given a path throw FileError with it.
 */
#include "map_file.h"

#include <algorithm>
#include <iterator>

#include "FileBytes.h"
#include "FileKind.h"

namespace content {
namespace {

// Bytes above 127 fail whether char is signed or not: they are either negative or too large.
bool is_name_char(char c) { return c > ' ' && c < 127; }

}  // namespace

void check_sheet_name(const std::string& name) {
    if (name.empty()) throw MapError("the tile sheet name is empty");
    if (name.size() > static_cast<std::size_t>(kSheetNameMax)) {
        throw MapError("the tile sheet name '" + name + "' is longer than 15 characters");
    }
    if (!std::all_of(name.begin(), name.end(), is_name_char)) {
        throw MapError("the tile sheet name '" + name + "' has spaces or unprintable characters");
    }
}

// The vector's at() throws std::out_of_range past the last cell. Only the combined index is
// tested, so `column` must be below `width`.
std::uint8_t MapData::at(int column, int row) const {
    return cells.at(static_cast<std::size_t>(row) * width + column);
}

// The sides are checked before they are multiplied, because a negative one would turn into a huge
// unsigned count. A side of 0 passes if there are no cells.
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

namespace {

// A text given for a map is most likely a layout.
std::string with_hint(const std::string& fault, const std::string& start) {
    const bool text = vorn::FileKind::of(start) == vorn::FileKind::Text;
    return text ? fault + " (maptool build makes a map of a layout)" : fault;
}

// The name field of a file we are asked to read: anything our writer could not have put there
// means the file is something else.
std::string read_sheet_name(const std::vector<std::uint8_t>& bytes) {
    // The name takes up the last 15 bytes of the header.
    const auto name_begin = bytes.begin() + (kMapHeaderSize - kSheetNameMax);
    const auto name_end = name_begin + kSheetNameMax;
    // A name using all 15 bytes has no NUL; `nul` is then name_end, and the search for trailing
    // bytes has nothing to look at.
    const auto nul = std::find(name_begin, name_end, 0);
    if (nul == name_begin) throw MapError("not a map file: it names no tile sheet");
    if (std::any_of(nul, name_end, [](std::uint8_t b) { return b != 0; })) {
        throw MapError("not a map file: bytes follow the end of its tile sheet name");
    }
    if (!std::all_of(name_begin, nul,
                     [](std::uint8_t b) { return is_name_char(static_cast<char>(b)); })) {
        throw MapError("not a map file: its tile sheet name holds spaces or unprintable bytes");
    }
    return std::string(name_begin, nul);
}

}  // namespace

MapData decode_map(const std::vector<std::uint8_t>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    const std::string fault = vorn::MapFile::fault(text, text.size());
    if (!fault.empty()) throw MapError(with_hint(fault, text));
    vorn::MapContents contents = vorn::MapFile::read(text);
    MapData map;
    map.width = contents.width;
    map.height = contents.height;
    // Taken from the raw bytes, not from `contents`, so that what follows the NUL can be checked
    // too.
    map.sheet = read_sheet_name(bytes);
    map.cells = std::move(contents.cells);
    return map;
}

MapData read_map_file(const std::string& path) {
    std::string bytes;
    std::string fault;
    if (!vorn::MapFile::readWhole(path, bytes, &fault)) {
        // Thrown outside the try block below, so the path is put in front only once.
        throw FileError(path, with_hint(fault, bytes));
    }
    try {
        return decode_map(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    } catch (const MapError& error) {
        // decode_map doesn't know the path, so its message is wrapped here with the file's name.
        throw FileError(path, error.what());
    }
}

std::vector<std::uint8_t> read_bytes(const std::string& path, std::size_t max_bytes) {
    std::string bytes;
    vorn::ReadFault fault;
    if (!vorn::FileBytes::read(path, max_bytes, bytes, &fault)) {
        // This case gets its own message, which states the limit; other faults pass on the
        // reader's text.
        if (fault.kind == vorn::ReadFault::TooLarge) {
            throw FileError(path, "larger than " + std::to_string(max_bytes) +
                                      " bytes, more than such a file can need");
        }
        throw FileError(path, fault.text);
    }
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string fault;
    if (!vorn::FileBytes::writeAtomic(path, std::string(bytes.begin(), bytes.end()), &fault)) {
        throw FileError(path, "cannot write: " + fault);
    }
}

}  // namespace content
