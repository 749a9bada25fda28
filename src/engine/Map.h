// A rectangular grid of cells, each the index of a 32x32 tile, read from a
// binary map file (MapFile.h has the format) together with the tile sheet the
// file names, and drawn through a camera.
//
// The sheet is cut as a grid of 10 x 10 tiles of 32 x 32 pixels. It is
// looked up beside the map file first, then by its name as it stands
// (relative to the working directory); a sprite's sheet only by the latter.
//
// Owns its tileset and its cell array.
#ifndef VORN_MAP_H
#define VORN_MAP_H

#include <string>

struct BITMAP;

namespace vorn {

class Tileset;

class Map {
public:
    // Empty map, then loadMap; the outcome is not reported.
    explicit Map(std::string fileName);
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    // False when the file cannot be opened: the map is then unloaded (no
    // tileset, no cells) with the camera at (0, 0), and keeps the size and
    // sheet name it had, 0 x 0 and none for a new map. A file that ends early
    // still loads: whatever it does not supply reads as 0. True otherwise,
    // whether or not the sheet it names loads.
    bool loadMap(std::string fileName);
    // Frees the tileset and the cells; the size and sheet name stay.
    void unloadMap();

    // Absolute, unclamped camera position in map pixels.
    void moveCamera(int x, int y);
    int getCameraX() const;
    int getCameraY() const;
    // Draws the cells visible through the camera into the view (x, y, w, h)
    // of dest. Not clipped to the view; never clears; cells without a tile
    // are skipped.
    void drawMap(BITMAP* dest, int x, int y, int w, int h);
    // Whether drawMap into a view of w x h pixels covers every one of them:
    // the camera is not negative and every cell seen lies inside the map and
    // has a tile of at least 32 x 32.
    bool coversView(int w, int h) const;
    int getHeight() const;  // pixels: rows * 32
    // Pixels: columns * 32, answered as the height is (0 for an empty map,
    // the old size kept after unloadMap).
    int getWidth() const;
    // Cell value 0..255, or -1 for a column or row outside the map.
    int getTile(int column, int row) const;

    // The tileset a map in the file mapFileName cuts from the sheet it
    // names, looked up as a map looks it up; the caller owns it. Its
    // status() tells whether the sheet loaded.
    static Tileset* loadSheet(const std::string& mapFileName, const std::string& sheetName);

private:
    static const int kSpansPerPass = 32;  // view columns gathered per pass
    void drawCells(BITMAP* dest, int row, int first, int end, int x, int top);

    Tileset* tileset;      // owned; null when none
    bool loaded;           // true after a successful loadMap
    unsigned char* cells;  // owned; width * height, row by row; null when none
    unsigned char width;   // cells per row
    unsigned char height;  // rows
    char sheetName[16];    // the 15-byte name field plus a terminator
    int cameraX;           // map pixels
    int cameraY;           // map pixels
};

}  // namespace vorn

#endif
