#include "Map.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>

#include "DirectDraw.h"
#include "FileBytes.h"
#include "GridTileRipper.h"
#include "MapFile.h"
#include "Tileset.h"

namespace vorn {

namespace {
const int kCellSize = MapFile::kCellPixels;

// Quotient truncated toward zero and its remainder, which takes v's sign.
int q(int v) { return v / kCellSize; }
int m(int v) { return v - kCellSize * q(v); }

// Quotient rounded down, for positions that may lie left of or above 0.
int floorDiv(int v, int d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }

// A tile and a back buffer that are both 32-bit memory bitmaps, the back
// buffer clipping: blit would copy each row inside the clipping rectangle,
// which is done here without the library's per-call and per-row overhead.
bool plainPair(BITMAP* tile, BITMAP* dest) { return DirectDraw::handles(dest, tile, 32); }

// One tile by itself; the library's blit for any pair that is not plain.
void drawTile(BITMAP* tile, BITMAP* dest, int x, int y) {
    if (!plainPair(tile, dest)) {
        blit(tile, dest, 0, 0, x, y, kCellSize, kCellSize);
        return;
    }
    const ClipBox box =
        DirectDraw::clip(dest, x, y, std::min(tile->w, kCellSize), std::min(tile->h, kCellSize));
    if (box.empty()) return;
    const std::size_t bytes = static_cast<std::size_t>(box.right - box.left) * 4;
    for (int row = box.top; row < box.bottom; ++row) {
        std::memcpy(dest->line[row] + box.left * 4, tile->line[row - y] + (box.left - x) * 4,
                    bytes);
    }
}

// The part of a whole 32x32 tile that one row of cells copies on every
// screen row it covers.
struct Span {
    const BITMAP* tile;
    int destLeft;  // pixels on the destination row
    int tileLeft;  // pixels into the tile's row
    int width;     // pixels, 1..32
};

// Part of a tile's row, 4 to 124 bytes: a view drawing again what a puff of
// smoke covered copies many short ones, too short to be worth a call into
// the C library. Pieces of fixed size, the last one overlapping the one
// before it (a tile never overlaps the destination).
void copyPart(unsigned char* to, const unsigned char* from, int bytes) {
    if (bytes >= 32) {
        for (int k = 0; k + 32 < bytes; k += 32) std::memcpy(to + k, from + k, 32);
        std::memcpy(to + bytes - 32, from + bytes - 32, 32);
    } else if (bytes >= 16) {
        std::memcpy(to, from, 16);
        std::memcpy(to + bytes - 16, from + bytes - 16, 16);
    } else if (bytes >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + bytes - 8, from + bytes - 8, 8);
    } else {
        std::memcpy(to, from, 4);
    }
}

// Screen row by screen row across a row of cells, so that the back buffer is
// written from left to right as one stream, and a whole tile's row is a copy
// of a size known here (no call into the C library).
void copySpans(BITMAP* dest, const Span* spans, int count, int top) {
    const int first = std::max(top, dest->ct);
    const int end = std::min(top + kCellSize, dest->cb);
    for (int row = first; row < end; ++row) {
        unsigned char* to = dest->line[row];
        for (int k = 0; k < count; ++k) {
            const Span& span = spans[k];
            const unsigned char* from = span.tile->line[row - top] + span.tileLeft * 4;
            if (span.width == kCellSize) {
                std::memcpy(to + span.destLeft * 4, from, kCellSize * 4);
            } else {
                copyPart(to + span.destLeft * 4, from, span.width * 4);
            }
        }
    }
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
    // A loaded map is replaced; one whose file cannot be opened stays
    // unloaded, with its old size and sheet name.
    unloadMap();
    std::string bytes;
    ReadFault fault;
    if (!FileBytes::readStart(fileName, MapFile::kMaxBytes, bytes, &fault) && !fault.opened()) {
        return false;
    }
    // A read that fails once the file is open leaves it ending early, as
    // any short file does: what it does not supply reads as 0.
    const MapContents map = MapFile::read(bytes);
    width = static_cast<unsigned char>(map.width);
    height = static_cast<unsigned char>(map.height);
    static_assert(sizeof sheetName == MapFile::kSheetNameBytes + 1, "the name field and a NUL");
    std::memset(sheetName, 0, sizeof sheetName);
    map.sheetName.copy(sheetName, MapFile::kSheetNameBytes);
    if (!map.cells.empty()) {
        cells = new unsigned char[map.cells.size()];
        std::copy(map.cells.begin(), map.cells.end(), cells);
    }
    tileset = loadSheet(fileName, sheetName);
    loaded = true;
    return true;
}

// A course and its sheet travel together, so the sheet beside the map file
// comes first; then the name as it stands, from the working directory. For a
// map in the working directory both are the same file.
Tileset* Map::loadSheet(const std::string& mapFileName, const std::string& sheetName) {
    Tileset* sheet = new Tileset(
        new GridTileRipper(kCellSize, kCellSize, MapFile::kSheetColumns, MapFile::kSheetRows));
    const std::size_t slash = mapFileName.find_last_of('/');
    if (slash != std::string::npos && !sheetName.empty()) {
        const std::string beside = mapFileName.substr(0, slash + 1) + sheetName;
        if (sheet->loadTileset(beside)) return sheet;
    }
    sheet->loadTileset(sheetName);
    return sheet;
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

// Cells never overlap and every copy is opaque, so the cells may be drawn in
// any order: row by row here, so that whole screen rows go out at once.
// Cells wholly outside the destination's clipping draw nothing, so only the
// rows and columns of cells that reach into it are visited: a small clip
// (a view drawing again what something covered) costs what it draws.
void Map::drawMap(BITMAP* dest, int x, int y, int w, int h) {
    if (dest == nullptr || cells == nullptr || tileset == nullptr) return;
    int firstRow = -1, lastRow = q(h), firstColumn = -1, lastColumn = q(w);
    if (dest->clip) {
        firstRow = std::max(firstRow, floorDiv(dest->ct - y + m(cameraY), kCellSize));
        lastRow = std::min(lastRow, floorDiv(dest->cb - 1 - y + m(cameraY), kCellSize));
        firstColumn = std::max(firstColumn, floorDiv(dest->cl - x + m(cameraX), kCellSize));
        lastColumn = std::min(lastColumn, floorDiv(dest->cr - 1 - x + m(cameraX), kCellSize));
    }
    for (int j = firstRow; j <= lastRow; ++j) {
        const int top = y - m(cameraY) + kCellSize * j;
        for (int i = firstColumn; i <= lastColumn; i += kSpansPerPass) {
            drawCells(dest, q(cameraY) + j, i, std::min(i + kSpansPerPass, lastColumn + 1), x, top);
        }
    }
}

// The cells of map row `row` seen in view columns i = first..end-1 (cell
// column q(cameraX) + i), with their top edge at `top`: whole plain tiles are
// gathered and copied row by row, any other tile is drawn alone.
void Map::drawCells(BITMAP* dest, int row, int first, int end, int x, int top) {
    Span spans[kSpansPerPass];
    int count = 0;
    for (int i = first; i < end; ++i) {
        const int left = x - m(cameraX) + kCellSize * i;
        // A tile is never wider than a cell: one beside the clipping draws nothing.
        if (dest->clip && (left >= dest->cr || left + kCellSize <= dest->cl)) continue;
        const int value = getTile(q(cameraX) + i, row);
        if (value < 0) continue;
        BITMAP* tile = tileset->getTile(value);
        if (tile == nullptr) continue;
        const bool whole = tile->w >= kCellSize && tile->h >= kCellSize;
        if (!whole || !plainPair(tile, dest)) {
            drawTile(tile, dest, left, top);
            continue;
        }
        const int from = std::max(left, dest->cl);
        const int to = std::min(left + kCellSize, dest->cr);
        if (from < to) spans[count++] = Span{tile, from, from - left, to - from};
    }
    copySpans(dest, spans, count, top);
}

int Map::getCameraX() const { return cameraX; }

int Map::getCameraY() const { return cameraY; }

bool Map::coversView(int w, int h) const {
    if (cells == nullptr || tileset == nullptr || cameraX < 0 || cameraY < 0) return false;
    const int lastColumn = (cameraX + w - 1) / kCellSize;
    const int lastRow = (cameraY + h - 1) / kCellSize;
    if (lastColumn >= width || lastRow >= height) return false;
    for (int row = cameraY / kCellSize; row <= lastRow; ++row) {
        for (int column = cameraX / kCellSize; column <= lastColumn; ++column) {
            const BITMAP* tile = tileset->getTile(cells[row * width + column]);
            if (tile == nullptr || tile->w < kCellSize || tile->h < kCellSize) return false;
        }
    }
    return true;
}

int Map::getHeight() const { return height * kCellSize; }

int Map::getWidth() const { return width * kCellSize; }

int Map::getTile(int column, int row) const {
    if (cells == nullptr) return -1;
    if (column < 0 || column >= width || row < 0 || row >= height) return -1;
    return cells[row * width + column];
}

}  // namespace vorn
