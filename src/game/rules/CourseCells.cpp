#include "CourseCells.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace rules {

namespace {
const int kCell = 32;
// The largest map file that says anything: the header and 255 x 255 cells.
const std::size_t kMaxUsefulBytes = CourseCells::kHeaderBytes + 255 * 255;
}  // namespace

bool CourseCells::load(const std::string& fileName, std::string* error) {
    set(0, 0, {});
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (file == nullptr) {
        if (error != nullptr) *error = fileName + ": " + std::strerror(errno);
        return false;
    }
    std::vector<std::uint8_t> bytes(kMaxUsefulBytes);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    const int fault = errno;  // a folder opens, and its read fails with EISDIR
    std::fclose(file);
    if (failed) {
        if (error != nullptr) *error = fileName + ": " + std::strerror(fault);
        return false;
    }
    read(bytes.data(), got);
    return true;
}

void CourseCells::read(const std::uint8_t* bytes, std::size_t size) {
    auto byteAt = [&](std::size_t i) { return i < size ? bytes[i] : std::uint8_t{0}; };
    width = byteAt(4);
    height = byteAt(5);
    sheetName.clear();
    for (std::size_t i = 6; i < 6 + kSheetNameBytes && byteAt(i) != 0; ++i) {
        sheetName += static_cast<char>(byteAt(i));
    }
    const std::size_t count = static_cast<std::size_t>(width) * height;
    cells.assign(count, 0);
    missingCells = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderBytes + i;
        if (at < size) {
            cells[i] = bytes[at];
        } else {
            missingCells += 1;
        }
    }
}

void CourseCells::set(int width, int height, const std::vector<std::uint8_t>& cells) {
    this->width = width;
    this->height = height;
    this->cells = cells;
    this->cells.resize(static_cast<std::size_t>(width) * height, 0);
    sheetName.clear();
    missingCells = 0;
}

int CourseCells::getTile(int column, int row) const {
    if (column < 0 || column >= width || row < 0 || row >= height) return -1;
    return cells[static_cast<std::size_t>(row) * width + column];
}

int CourseCells::getHeight() const { return height * kCell; }

std::uint32_t CourseCells::contentHash() const {
    const Bytef size[2] = {static_cast<Bytef>(width), static_cast<Bytef>(height)};
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, size, 2);
    // A null buffer would ask zlib for the initial value instead.
    if (!cells.empty()) crc = crc32(crc, cells.data(), static_cast<uInt>(cells.size()));
    return static_cast<std::uint32_t>(crc);
}

}  // namespace rules
