#include "Map.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "GridTileRipper.h"
#include "Tileset.h"

namespace vorn {

namespace {
const int kCellSize = 32;
const int kSheetNameBytes = 15;

// Quotient truncated toward zero and its remainder, which takes v's sign.
int q(int v) { return v / kCellSize; }
int m(int v) { return v - kCellSize * q(v); }

// What blit does for a tile and a back buffer that are both 32-bit memory
// bitmaps with clipping on: a plain copy of each row inside the clipping
// rectangle. Done here without the library's per-call and per-row overhead,
// which on a course of 32x32 tiles costs half as much again as the copying.
// Any other pair is blitted.
void drawTile(BITMAP* tile, BITMAP* dest, int x, int y) {
    const bool plain = is_memory_bitmap(dest) && dest->clip && is_memory_bitmap(tile) &&
                       bitmap_color_depth(dest) == 32 && bitmap_color_depth(tile) == 32;
    if (!plain) {
        blit(tile, dest, 0, 0, x, y, kCellSize, kCellSize);
        return;
    }
    const int left = std::max(x, dest->cl);
    const int right = std::min(x + std::min(tile->w, kCellSize), dest->cr);
    const int top = std::max(y, dest->ct);
    const int bottom = std::min(y + std::min(tile->h, kCellSize), dest->cb);
    if (left >= right || top >= bottom) return;
    const std::size_t bytes = static_cast<std::size_t>(right - left) * 4;
    for (int row = top; row < bottom; ++row) {
        std::memcpy(dest->line[row] + left * 4, tile->line[row - y] + (left - x) * 4, bytes);
    }
}

// A byte the file no longer has reads as 0.
unsigned char readByte(std::FILE* file) {
    const int value = std::fgetc(file);
    return value == EOF ? 0 : static_cast<unsigned char>(value);
}
}  // namespace

Map::Map(std::string fileName)
    : tileset(nullptr),
      loaded(false),
      cells(nullptr),
      width(0),
      height(0),
      sheetName{},
      cameraX(0),
      cameraY(0) {
    loadMap(std::move(fileName));
}

Map::~Map() { unloadMap(); }

bool Map::loadMap(std::string fileName) {
    moveCamera(0, 0);
    unloadMap();
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (file == nullptr) {
        width = 0;
        height = 0;
        std::memset(sheetName, 0, sizeof sheetName);
        return false;
    }
    for (int i = 0; i < 4; ++i) readByte(file);
    width = readByte(file);
    height = readByte(file);
    std::memset(sheetName, 0, sizeof sheetName);
    const std::size_t got = std::fread(sheetName, 1, kSheetNameBytes, file);
    (void)got;  // a short name field stays NUL-padded
    const int count = width * height;
    if (count > 0) {
        cells = new unsigned char[count]();
        for (int i = 0; i < count; ++i) cells[i] = readByte(file);
    }
    std::fclose(file);
    loadSheet(fileName);
    loaded = true;
    return true;
}

// A course and its sheet travel together, so the sheet beside the map file
// comes first; then the name as it stands, from the working directory. For a
// map in the working directory both are the same file.
void Map::loadSheet(const std::string& mapFileName) {
    tileset = new Tileset(new GridTileRipper(32, 32, 10, 10));
    const std::size_t slash = mapFileName.find_last_of('/');
    if (slash != std::string::npos && sheetName[0] != '\0') {
        const std::string beside = mapFileName.substr(0, slash + 1) + sheetName;
        if (tileset->loadTileset(beside)) return;
    }
    tileset->loadTileset(sheetName);
}

void Map::unloadMap() {
    delete tileset;
    tileset = nullptr;
    delete[] cells;
    cells = nullptr;
    loaded = false;
}

void Map::moveCamera(int x, int y) {
    cameraX = x;
    cameraY = y;
}

void Map::drawMap(BITMAP* dest, int x, int y, int w, int h) {
    if (dest == nullptr || cells == nullptr || tileset == nullptr) return;
    for (int i = -1; i <= q(w); ++i) {
        for (int j = -1; j <= q(h); ++j) {
            const int value = getTile(q(cameraX) + i, q(cameraY) + j);
            if (value < 0) continue;
            BITMAP* tile = tileset->getTile(value);
            if (tile == nullptr) continue;
            drawTile(tile, dest, x - m(cameraX) + kCellSize * i, y - m(cameraY) + kCellSize * j);
        }
    }
}

int Map::getHeight() const { return height * kCellSize; }

int Map::getTile(int column, int row) const {
    if (cells == nullptr) return -1;
    if (column < 0 || column >= width || row < 0 || row >= height) return -1;
    return cells[row * width + column];
}

}  // namespace vorn
