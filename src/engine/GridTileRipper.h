// Cutting a tile sheet into numbered tiles of equal size.
//
// TileRipper is the interface a Tileset drives; GridTileRipper cuts sheets on
// which the tiles stand in a regular grid with a one-pixel grid line along the
// left and top edges and between neighbours: tile k (row by row from the top
// left) starts at (c * (tileWidth + 1) + 1, r * (tileHeight + 1) + 1) with
// c = k mod columns, r = k div columns.
//
// A ripper owns the sheet it accepted and frees it when cleared, given a new
// sheet or destroyed. Every tile it hands out is a new bitmap the caller owns.
#ifndef VORN_GRIDTILERIPPER_H
#define VORN_GRIDTILERIPPER_H

struct BITMAP;

namespace vorn {

class TileRipper {
public:
    TileRipper() = default;
    virtual ~TileRipper() {}
    TileRipper(const TileRipper&) = delete;
    TileRipper& operator=(const TileRipper&) = delete;

    virtual bool setUpRipper(int tileWidth, int tileHeight, int columns, int rows) = 0;
    // Takes ownership of the sheet when it accepts it; a refused sheet stays
    // the caller's (a refusing ripper reports a tile width of -1 afterwards).
    virtual void setImage(BITMAP* image) = 0;
    virtual void clearImage() = 0;
    // A new bitmap owned by the caller, or null. 0 <= index < getNumTiles().
    virtual BITMAP* getTile(int index) = 0;
    virtual int getTileWidth() = 0;   // -1 when not ready
    virtual int getTileHeight() = 0;  // -1 when not ready
    virtual int getNumTiles() = 0;    // -1 when not ready
};

class GridTileRipper : public TileRipper {
public:
    // A size outside 1..256 leaves the ripper unconfigured: it refuses sheets.
    GridTileRipper(int tileWidth, int tileHeight, int columns, int rows);
    ~GridTileRipper() override;

    // Both sizes in 1..256, else false and nothing changes. Resets the counts.
    bool setUpRipper(int tileWidth, int tileHeight);
    // The counts are stored untested; getNumTiles follows at the next setImage.
    bool setUpRipper(int tileWidth, int tileHeight, int columns, int rows) override;
    void setImage(BITMAP* image) override;
    void clearImage() override;
    BITMAP* getTile(int index) override;
    int getTileWidth() override;
    int getTileHeight() override;
    int getNumTiles() override;

private:
    BITMAP* image;   // the sheet while one is held; owned
    int tileWidth;   // pixels, 1..256 once set up, 0 before
    int tileHeight;  // pixels, 1..256 once set up, 0 before
    int columns;     // tiles per row of the sheet
    int rows;        // rows of tiles on the sheet
    int numTiles;    // columns * rows when the sheet was accepted
    bool ready;      // true while a sheet is held
};

}  // namespace vorn

#endif
