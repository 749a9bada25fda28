// Binary course files as the game reads them: a 21-byte header, then the cells row by row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {

constexpr int kMapMaxSide = 255;
constexpr int kSheetNameMax = 15;
constexpr int kMapHeaderSize = 21;

struct MapData {
    std::string sheet;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cells;  // row 0 (top) first, each row left to right

    std::uint8_t at(int column, int row) const;
};

// Thrown for anything that cannot become a valid map file; the text is meant for the user.
class MapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Checks the sizes and the sheet name so that every map we write can be read back unchanged.
void check_map(const MapData& map);

std::vector<std::uint8_t> encode_map(const MapData& map);
MapData decode_map(const std::vector<std::uint8_t>& bytes);

// The largest map file: the header and 255 x 255 cells.
constexpr std::size_t kMapMaxBytes = kMapHeaderSize + kMapMaxSide * kMapMaxSide;

// Refuses a file larger than `max_bytes` rather than reading it all.
std::vector<std::uint8_t> read_bytes(const std::string& path, std::size_t max_bytes = kMapMaxBytes);
// Writes a temporary file beside `path` and renames it over `path`, so a reader never sees half
// a file and a failed write leaves nothing behind.
void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace content
