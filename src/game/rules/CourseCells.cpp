/*
 * Keeps a course as a flat array of cells, filled from a map file's bytes or directly by set. Both
 * loads empty the course first and call read only once the bytes are in, so a failed load does not
 * leave the previous course behind.
 */
#include "CourseCells.h"

#include <zlib.h>

#include <cstdio>

#include "FileBytes.h"
#include "MapFile.h"
#include "Rules.h"

namespace rules {

bool CourseCells::load(const std::string& fileName, std::string* error) {
    set(0, 0, {});
    std::string bytes;
    vorn::ReadFault fault;
    if (!vorn::FileBytes::readStart(fileName, vorn::MapFile::kMaxBytes, bytes, &fault)) {
        if (error != nullptr) *error = fileName + ": " + fault.text;
        return false;
    }
    read(bytes);
    return true;
}

bool CourseCells::loadWhole(const std::string& fileName, std::string* error) {
    set(0, 0, {});
    std::string bytes;
    std::string fault;
    if (!vorn::MapFile::readWhole(fileName, bytes, &fault)) {
        if (error != nullptr) *error = fileName + ": " + fault;
        return false;
    }
    read(bytes);
    return true;
}

void CourseCells::read(const std::string& bytes) {
    vorn::MapContents map = vorn::MapFile::read(bytes);
    width = map.width;
    height = map.height;
    sheetName = map.sheetName;
    cells = std::move(map.cells);
    missingCells = map.missingCells;
}

void CourseCells::set(int width, int height, const std::vector<std::uint8_t>& cells) {
    this->width = width;
    this->height = height;
    this->cells = cells;
    // Pads short input with 0 and cuts long input, so that getTile's index stays inside the array.
    this->cells.resize(static_cast<std::size_t>(width) * height, 0);
    sheetName.clear();
    missingCells = 0;
}

int CourseCells::getTile(int column, int row) const {
    if (column < 0 || column >= width || row < 0 || row >= height) return -1;
    // In a course 10 cells wide, column 3 of row 2 is cell 2 * 10 + 3 = 23.
    return cells[static_cast<std::size_t>(row) * width + column];
}

int CourseCells::getHeight() const { return height * rules::kCell; }

std::uint32_t CourseCells::contentHash() const {
    // A byte each is enough, as neither exceeds 255. With the size hashed ahead of the cells, the
    // same six cells laid out as 2 x 3 or 3 x 2 count as different courses.
    const Bytef size[2] = {static_cast<Bytef>(width), static_cast<Bytef>(height)};
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, size, 2);
    // A null buffer would ask zlib for the initial value instead.
    if (!cells.empty()) crc = crc32(crc, cells.data(), static_cast<uInt>(cells.size()));
    return static_cast<std::uint32_t>(crc);
}

std::string hashText(std::uint32_t hash) {
    // Eight digits and the terminating null; 0xab is padded to 000000ab.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
    return text;
}

}  // namespace rules
