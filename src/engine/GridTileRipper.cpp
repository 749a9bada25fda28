/*
 * Cuts tiles out of a sheet whose cells are set apart by one-pixel lines. A tile size has to be
 * set before setImage, which takes over the bitmap, fixes the tile count from the grid and makes
 * the getters answer; until then they give -1 or null. The sheet is destroyed when replaced or
 * cleared, while getTile hands out a new bitmap on each successful call.
 */
#include "GridTileRipper.h"

#include <allegro.h>

#include <climits>

namespace vorn {

namespace {
bool validTileSize(int size) { return size >= 1 && size <= 256; }

// Counts come unchecked from content files; the product must not overflow.
int tileCount(int columns, int rows) {
    // 65536 columns by 65536 rows make 2^32, which a 32-bit int cannot hold, so the product is
    // made in 64 bits and then capped.
    const long long product = static_cast<long long>(columns) * rows;
    if (product > INT_MAX) return INT_MAX;
    if (product < INT_MIN) return INT_MIN;
    return static_cast<int>(product);
}
}  // namespace

GridTileRipper::GridTileRipper(int tileWidth, int tileHeight, int columns, int rows)
    : image(nullptr), tileWidth(0), tileHeight(0), columns(0), rows(0), numTiles(0), ready(false) {
    setUpRipper(tileWidth, tileHeight, columns, rows);
}

GridTileRipper::~GridTileRipper() { clearImage(); }

bool GridTileRipper::setUpRipper(int tileWidth, int tileHeight) {
    if (!validTileSize(tileWidth) || !validTileSize(tileHeight)) return false;
    this->tileWidth = tileWidth;
    this->tileHeight = tileHeight;
    columns = 0;
    rows = 0;
    return true;
}

bool GridTileRipper::setUpRipper(int tileWidth, int tileHeight, int columns, int rows) {
    if (!setUpRipper(tileWidth, tileHeight)) return false;
    this->columns = columns;
    this->rows = rows;
    return true;
}

void GridTileRipper::setImage(BITMAP* image) {
    if (tileWidth == 0 || tileHeight == 0) return;
    // Setting the same sheet again must not destroy it, as it stays in use.
    if (this->image != nullptr && this->image != image) destroy_bitmap(this->image);
    numTiles = tileCount(columns, rows);
    this->image = image;
    ready = true;
}

void GridTileRipper::clearImage() {
    if (image != nullptr) destroy_bitmap(image);
    image = nullptr;
    ready = false;
}

BITMAP* GridTileRipper::getTile(int index) {
    if (!ready || image == nullptr || columns <= 0 || index < 0) return nullptr;
    BITMAP* tile = create_bitmap(tileWidth, tileHeight);
    if (tile == nullptr) return nullptr;
    // Whatever of the tile lies past a too-small sheet shows as transparent.
    clear_to_color(tile, bitmap_mask_color(tile));
    const long long c = index % columns;
    const long long r = index / columns;
    // Skips the line before each cell: with 32-pixel tiles and 4 columns, index 5 is column 1, row
    // 1, and starts at 1 * 33 + 1 = 34 both ways.
    const long long sx = c * (tileWidth + 1) + 1;
    const long long sy = r * (tileHeight + 1) + 1;
    if (sx <= INT_MAX && sy <= INT_MAX) {
        blit(image, tile, static_cast<int>(sx), static_cast<int>(sy), 0, 0, tileWidth, tileHeight);
    }
    return tile;
}

int GridTileRipper::getTileWidth() { return ready ? tileWidth : -1; }

int GridTileRipper::getTileHeight() { return ready ? tileHeight : -1; }

int GridTileRipper::getNumTiles() { return ready ? numTiles : -1; }

}  // namespace vorn
