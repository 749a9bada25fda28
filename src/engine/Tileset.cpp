/*
 * Loads a sheet image, passes it to the ripper and stores each tile the ripper cuts, up to a bound
 * on total pixels. A load first empties the tileset, so every early return leaves it empty, and
 * the loaded flag goes up only at the end. The size getters depend on that flag, while getTile
 * depends on the tile count and the stored list.
 */
#include "Tileset.h"

#include <allegro.h>

#include "ContentCheck.h"
#include "GridTileRipper.h"

namespace vorn {

namespace {
int boundedTileCount(int count, int tileWidth, int tileHeight) {
    if (count <= 0 || tileWidth <= 0 || tileHeight <= 0) return count;
    const long pixels = static_cast<long>(tileWidth) * tileHeight;
    // A 32x32 tile has 1024 pixels, so at most 16384 are cut. A 1x1 tile is charged as 64 pixels,
    // which allows 262144.
    const long bound = Tileset::kMaxTilePixels /
                       (pixels > Tileset::kMinTilePixels ? pixels : Tileset::kMinTilePixels);
    return count < bound ? count : static_cast<int>(bound);
}
}  // namespace

Tileset::Tileset() : loaded(false), ripper(nullptr), tileWidth(0), tileHeight(0), numTiles(0) {}

Tileset::Tileset(TileRipper* ripper) : Tileset() { this->ripper = ripper; }

Tileset::Tileset(std::string fileName, TileRipper* ripper) : Tileset(ripper) {
    loadTileset(std::move(fileName));
}

Tileset::~Tileset() {
    delete ripper;
    releaseTiles();
}

void Tileset::releaseTiles() {
    for (BITMAP* tile : tiles) {
        if (tile != nullptr) destroy_bitmap(tile);
    }
    tiles.clear();
}

TileRipper* Tileset::getRipper() { return ripper; }

void Tileset::setRipper(TileRipper* ripper) {
    // Setting the ripper already held must not delete it, as the same pointer would then be kept.
    if (ripper == nullptr || ripper == this->ripper) return;
    delete this->ripper;
    this->ripper = ripper;
}

bool Tileset::status() { return loaded; }

int Tileset::getTileWidth() { return loaded ? tileWidth : -1; }

int Tileset::getTileHeight() { return loaded ? tileHeight : -1; }

int Tileset::getNumTiles() { return loaded ? numTiles : -1; }

BITMAP* Tileset::getTile(int index) {
    if (index < 0 || index >= numTiles) return nullptr;
    if (static_cast<std::size_t>(index) >= tiles.size()) return nullptr;
    return tiles[static_cast<std::size_t>(index)];
}

bool Tileset::loadTileset(std::string fileName) {
    loaded = false;
    releaseTiles();
    numTiles = 0;
    tileWidth = 0;
    tileHeight = 0;
    if (ripper == nullptr) return false;
    BITMAP* image = ContentCheck::checked_load_bitmap(fileName);
    if (image == nullptr) return false;
    ripper->setImage(image);
    // A ripper that refused the sheet reports no tile size; the sheet is then
    // nobody's, so it is freed here rather than leaked.
    if (ripper->getTileWidth() < 0) destroy_bitmap(image);
    this->fileName = fileName;
    numTiles = ripper->getNumTiles();
    tileWidth = ripper->getTileWidth();
    tileHeight = ripper->getTileHeight();
    numTiles = boundedTileCount(numTiles, tileWidth, tileHeight);
    // The count is bounded before this loop because each pass stores one more bitmap. A count of
    // zero or less cuts nothing.
    for (int index = 0; index < numTiles; ++index) tiles.push_back(ripper->getTile(index));
    loaded = true;
    return true;
}

}  // namespace vorn
