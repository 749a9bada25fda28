// The map file format, read and written here and nowhere else. Single bytes,
// so byte order never matters:
//   offset 0   4 bytes   ignored by the reader; the writer puts "VMAP"
//          4   1 byte    width in cells, 0..255
//          5   1 byte    height in cells, 0..255
//          6   15 bytes  the tile sheet's file name, NUL-padded (a name of
//                        15 characters has no NUL)
//         21   width * height cell bytes, row 0 (the top) first, each row
//              left to right
// A cell is the index of its tile in the sheet, a grid of 10 x 10 tiles of
// 32 x 32 pixels; the file does not carry those numbers.
//
// The plain game reads every file as far as it goes: a field or a cell the
// file does not have reads as 0, and bytes after the cells are never looked
// at. Everything else that takes a map from the player (a course named on
// the command line, the player's courses folder, the checker, the tools)
// takes a whole map file only, exactly 21 + width * height bytes, and says
// what a file it refuses is (readWhole).
#ifndef VORN_MAPFILE_H
#define VORN_MAPFILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FileBytes.h"

namespace vorn {

// A map as its file holds it.
struct MapContents {
    int width = 0;                    // cells per row, 0..kMaxSide
    int height = 0;                   // rows, 0..kMaxSide
    std::string sheetName;            // at most kSheetNameBytes characters, no NUL
    std::vector<std::uint8_t> cells;  // width * height, row 0 first; missing ones 0
    int missingCells = 0;             // cells the file ended before, read as 0
};

class MapFile {
public:
    static constexpr int kLeadBytes = 4;
    static constexpr int kSheetNameBytes = 15;
    static constexpr int kHeaderBytes = kLeadBytes + 2 + kSheetNameBytes;  // 21
    static constexpr int kMaxSide = 255;                                   // cells
    // The most a map file can say: the header and 255 x 255 cells.
    static constexpr std::size_t kMaxBytes = kHeaderBytes + kMaxSide * kMaxSide;

    // The sheet every map is cut from: tiles of kCellPixels x kCellPixels
    // (a cell's size on screen too) in kSheetColumns x kSheetRows.
    static constexpr int kCellPixels = 32;
    static constexpr int kSheetColumns = 10;
    static constexpr int kSheetRows = 10;

    MapFile() = delete;

    // The map in bytes as the game reads it; never fails.
    static MapContents read(const std::string& bytes);

    // Why bytes, the start of a file of fileSize bytes, are not one whole map
    // file, in one phrase without the file's name: what the file is when it
    // is something else ("is a PNG image, not a map file", "is a Tiled map:
    // use canyon-run-maptool import-tmx"), else how its size is wrong ("not
    // a map: 4375 bytes; a 20 x 255 map has 5121"). Empty for a whole map.
    // Only the size decides; the name tells a refusal what to say.
    static std::string fault(const std::string& start, std::size_t fileSize);

    // True when bytes are one whole map (fault() is empty) whose name field
    // is NUL-padded after the name, as the writer makes it; else false with
    // *fault saying what is wrong. What a course pack carries must be so.
    static bool exact(const std::string& bytes, std::string* fault);

    // The bytes of the file at path when it is one whole map file, else
    // false with *fault saying why, without the file's name: fault(), or why
    // it cannot be read (bytes then hold what was read of it, if anything).
    // *readFault, when asked for, tells a file that could not be read at all
    // (missing, say) from one refused (None). Reads at most one byte more
    // than the largest map.
    static bool readWhole(const std::string& path, std::string& bytes, std::string* fault,
                          ReadFault* readFault = nullptr);

    // The file for map: "VMAP", the header, then the cells. The caller keeps
    // to the bounds: a size above kMaxSide or a longer name would be cut.
    static std::string write(const MapContents& map);
    // The 21 header bytes alone, the name cut to kSheetNameBytes.
    static std::string header(int width, int height, const std::string& sheetName);
};

}  // namespace vorn

#endif
