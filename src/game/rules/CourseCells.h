// A course's cells as the game plays them, read from a map file without the
// library: no tile sheet, no bitmap, no display. The course checker, the
// replay verifier and the tests play the rules over this.
//
// load reads a file the way the game's map does (MapFile.h has the format):
// a file that ends early still loads with the missing cells at 0, bytes
// after the cells are never read, and a header of 0 x 0 is an empty course.
// loadWhole takes a whole map file only, as everything does that takes a
// course from the player beyond the plain game's own. Both reads are bounded
// by the largest file the header can describe.
//
// Owns its cells.
#ifndef COURSE_CELLS_H
#define COURSE_CELLS_H

#include <cstdint>
#include <string>
#include <vector>

namespace rules {

class CourseCells {
public:
    CourseCells() = default;
    CourseCells(const CourseCells&) = delete;
    CourseCells& operator=(const CourseCells&) = delete;

    // False, with *error set to one line naming the fault, when the file
    // cannot be opened or read; the course is then empty.
    bool load(const std::string& fileName, std::string* error);
    // The same for a whole map file only: false, with *error naming the file
    // and saying what it is, for any other (MapFile::readWhole).
    bool loadWhole(const std::string& fileName, std::string* error);
    // The course in a map file's bytes, read as load reads a file.
    void read(const std::string& bytes);
    // A course of width x height cells, row 0 first (for tests and tools).
    void set(int width, int height, const std::vector<std::uint8_t>& cells);

    int getTile(int column, int row) const;  // 0..255, or -1 outside
    int getHeight() const;                   // pixels: rows * 32, as the game's map
    int getWidthCells() const { return width; }
    int getRows() const { return height; }
    const std::string& getSheetName() const { return sheetName; }
    // Cells the file did not have, read as 0; 0 for a whole file.
    int getMissingCells() const { return missingCells; }

    // CRC-32 of what decides a play: the width, the height and every cell
    // (missing ones as 0). The tile sheet's name is not in it: a new look
    // keeps the same course.
    std::uint32_t contentHash() const;

private:
    int width = 0;   // cells per row, 0..255
    int height = 0;  // rows, 0..255
    std::string sheetName;
    std::vector<std::uint8_t> cells;  // width * height, row by row
    int missingCells = 0;
};

// A content hash as the player's files write it: eight lowercase hex
// digits (WholeNumber's parseHexDigits reads them back).
std::string hashText(std::uint32_t hash);

}  // namespace rules

#endif
