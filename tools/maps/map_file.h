// Binary course files as the tools take them: only a whole, exact map file (MapFile.h has the
// format) with a sheet name a file system and the game agree on, so that what the tools write
// reads back unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "MapFile.h"

namespace content {

constexpr int kMapMaxSide = vorn::MapFile::kMaxSide;
constexpr int kSheetNameMax = vorn::MapFile::kSheetNameBytes;
constexpr int kMapHeaderSize = vorn::MapFile::kHeaderBytes;

struct MapData {
    std::string sheet;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cells;  // row 0 (top) first, each row left to right

    std::uint8_t at(int column, int row) const;
};

// Thrown for anything that cannot become a valid map file; the text is meant for the user. It
// says the fault only: whoever catches it names the file the command was reading.
class MapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A fault of one named file, such as one that cannot be opened or written: the text is
// "PATH: FAULT" whole, the system's reason (strerror) in it, and is printed as it stands.
class FileError : public MapError {
public:
    FileError(const std::string& path, const std::string& fault) : MapError(path + ": " + fault) {}
};

// Checks the sizes and the sheet name so that every map we write can be read back unchanged.
void check_map(const MapData& map);
// The sheet name's part of that: 1..15 printable characters, no spaces.
void check_sheet_name(const std::string& name);

std::vector<std::uint8_t> encode_map(const MapData& map);

// What every command that reads a map file takes for one, so that they all agree: a whole map
// file (vorn::MapFile::fault, which says what any other file is) whose tile sheet name is one a
// map of ours holds (not empty, no spaces or unprintable bytes, nothing after its NUL). Throws
// MapError for anything else.
MapData decode_map(const std::vector<std::uint8_t>& bytes);
// The same of the file at path, read no further than the largest map. Throws FileError naming
// it.
MapData read_map_file(const std::string& path);

// The largest map file: the header and 255 x 255 cells.
constexpr std::size_t kMapMaxBytes = vorn::MapFile::kMaxBytes;

// Refuses a file larger than `max_bytes` rather than reading it all (vorn::FileBytes). Throws
// FileError for a file that cannot be read (a folder included), with the system's reason.
std::vector<std::uint8_t> read_bytes(const std::string& path, std::size_t max_bytes = kMapMaxBytes);
// Replaces `path` atomically (vorn::FileBytes), so a reader never sees half a file and a failed
// write leaves nothing behind. Throws FileError naming `path`.
void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace content
