// The tiles cut from one image file, kept in tile order and lent out by index.
//
// Owns its ripper (from the moment it receives it) and every tile bitmap; the
// tile sheet itself belongs to the ripper once accepted. Tiles handed out by
// getTile stay owned by the tileset and live as long as it does.
#ifndef VORN_TILESET_H
#define VORN_TILESET_H

#include <string>
#include <vector>

struct BITMAP;

namespace vorn {

class TileRipper;

class Tileset {
public:
    // Far above any real sheet (a map's has 100 tiles of 32x32, 100 K
    // pixels): a sheet file asking for more tiles than fit in this many
    // pixels gets only as many cut, so that it cannot make the load run for
    // ever or exhaust memory. A tile counts as at least kMinTilePixels, about
    // what a bitmap's own bookkeeping weighs, so that tiny tiles cannot
    // multiply that cost.
    static const long kMaxTilePixels = 16L << 20;
    static const long kMinTilePixels = 8 * 8;

    Tileset();
    explicit Tileset(TileRipper* ripper);  // takes the ripper; null: none
    // Takes the ripper, then loads; read status() for the outcome.
    Tileset(std::string fileName, TileRipper* ripper);
    ~Tileset();
    Tileset(const Tileset&) = delete;
    Tileset& operator=(const Tileset&) = delete;

    TileRipper* getRipper();
    // Null is ignored; a ripper that is replaced is destroyed.
    void setRipper(TileRipper* ripper);
    bool status();  // true once a load has completed

    int getTileWidth();   // -1 unless loaded
    int getTileHeight();  // -1 unless loaded
    int getNumTiles();    // -1 unless loaded
    // Lent, not owned by the caller; null when index is outside 0..numTiles-1.
    BITMAP* getTile(int index);

    // Loads the image and has the ripper cut it, replacing any earlier tiles.
    // False without a ripper or when the image cannot be loaded; the tileset
    // is then empty, as a new one: status() false, the getters -1, getTile
    // null for every index.
    bool loadTileset(std::string fileName);

private:
    void releaseTiles();

    bool loaded;                 // answer of status()
    std::vector<BITMAP*> tiles;  // owned, in tile order
    TileRipper* ripper;          // owned; null when none
    std::string fileName;        // image of the last load that got its image
    int tileWidth;               // as the ripper reported at the last load
    int tileHeight;
    int numTiles;  // bounds getTile; 0 when empty; tiles of at most kMaxTilePixels
};

}  // namespace vorn

#endif
