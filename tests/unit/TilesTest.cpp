/*
 * Checks the cutting of tiles at two levels. A GridTileRipper holds a size, a grid and a sheet,
 * and cuts a new bitmap on each getTile; a Tileset loads a sheet from a file, passes it through
 * its ripper and keeps the results. Both answer -1 for sizes and counts and null for tiles while
 * they have nothing to work on. Tiles are numbered row by row from 0, and sheets have a one-pixel
 * line before and after each cell. Ownership matters throughout: an accepted sheet belongs to the
 * ripper, a refused one stays with the caller.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "GridTileRipper.h"
#include "Tileset.h"

using vorn::GridTileRipper;
using vorn::Tileset;

namespace {
class TilesTest : public ::testing::Test {
protected:
    fixtures::ScratchDir dir;
};

void expectNotReady(GridTileRipper& ripper) {
    EXPECT_EQ(ripper.getTileWidth(), -1);
    EXPECT_EQ(ripper.getTileHeight(), -1);
    EXPECT_EQ(ripper.getNumTiles(), -1);
    EXPECT_EQ(ripper.getTile(0), nullptr);
}
}  // namespace

TEST_F(TilesTest, SetUpAcceptsOnlySizesFromOneTo256) {
    const struct {
        int w, h;
        bool ok;
    } cases[] = {{256, 256, true}, {1, 1, true},   {257, 32, false}, {32, 257, false},
                 {0, 32, false},   {32, 0, false}, {-5, 32, false},  {32, -5, false}};
    for (const auto& c : cases) {
        // Starts from a valid 8 x 8 set-up of 3 by 3, so a refusal is seen as 9 tiles of size 8
        // and an acceptance as 2 * 2 = 4 tiles.
        GridTileRipper ripper(8, 8, 3, 3);
        EXPECT_EQ(ripper.setUpRipper(c.w, c.h, 2, 2), c.ok) << c.w << "x" << c.h;
        // The getters answer -1 until a sheet is held, so it must be set before they are read. The
        // count is columns times rows and is not measured from the sheet, which stays 3 by 3 in
        // every case.
        ripper.setImage(fixtures::makeSheet(8, 8, 3, 3));
        // A refused set-up keeps the first size and counts.
        EXPECT_EQ(ripper.getTileWidth(), c.ok ? c.w : 8);
        EXPECT_EQ(ripper.getNumTiles(), c.ok ? 4 : 9);
    }
}

TEST_F(TilesTest, TwoArgumentSetUpResetsTheCounts) {
    GridTileRipper ripper(32, 32, 10, 10);
    ASSERT_TRUE(ripper.setUpRipper(16, 16));
    ripper.setImage(fixtures::makeSheet(32, 32, 10, 10));
    // Ready but with no columns or rows gives 0, which is distinct from the -1 of a ripper without
    // a sheet.
    EXPECT_EQ(ripper.getNumTiles(), 0);
}

TEST_F(TilesTest, NoSheetOrClearedMeansMinusOne) {
    GridTileRipper ripper(32, 32, 10, 10);
    expectNotReady(ripper);
    ripper.setImage(fixtures::makeSheet(32, 32, 10, 10));
    EXPECT_EQ(ripper.getNumTiles(), 100);
    ripper.clearImage();
    expectNotReady(ripper);
}

TEST_F(TilesTest, TilesComeFromTheirGridRectangle) {
    GridTileRipper ripper(32, 32, 10, 10);
    // With ten columns, tile 23 is column 3, row 2. Each cell takes 32 + 1 pixels after a leading
    // line, so its corner is x = 3 * 33 + 1 = 100 and y = 2 * 33 + 1 = 67.
    BITMAP* sheet = fixtures::makeSheet(32, 32, 10, 10);
    // Tile 23 spans (100, 67)..(131, 98): mark both corners.
    putpixel(sheet, 100, 67, makecol(1, 2, 3));
    putpixel(sheet, 131, 98, makecol(4, 5, 6));
    ripper.setImage(sheet);
    BITMAP* first = ripper.getTile(23);
    BITMAP* second = ripper.getTile(23);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);  // a new bitmap every call
    EXPECT_EQ(getpixel(first, 0, 0), makecol(1, 2, 3));
    EXPECT_EQ(getpixel(first, 31, 31), makecol(4, 5, 6));
    EXPECT_EQ(getpixel(first, 10, 10), fixtures::tileColour(23));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) ASSERT_EQ(getpixel(first, x, y), getpixel(second, x, y));
    }
    // Tiles from the ripper belong to the caller; the sheet does not, since the ripper accepted
    // it.
    destroy_bitmap(first);
    destroy_bitmap(second);
}

TEST_F(TilesTest, UnconfiguredRipperRefusesItsSheet) {
    // A width of 300 is over the limit of 256, so the constructor leaves the ripper without a
    // valid size, and setImage then takes no sheet.
    GridTileRipper ripper(300, 32, 2, 2);
    BITMAP* sheet = fixtures::makeSheet(32, 32, 2, 2);
    ripper.setImage(sheet);
    expectNotReady(ripper);
    destroy_bitmap(sheet);  // refused: still ours
}

TEST_F(TilesTest, NewSheetReplacesTheOldOne) {
    GridTileRipper ripper(32, 32, 2, 1);
    BITMAP* sheet = fixtures::makeSheet(32, 32, 2, 1);
    ripper.setImage(sheet);
    ripper.setImage(sheet);  // the same sheet again is kept, not freed
    // A different sheet pushes out the one held, so the pointer `sheet` must not be used after
    // this.
    ripper.setImage(fixtures::makeSheet(32, 32, 3, 1));
    ripper.setUpRipper(32, 32, 3, 1);
    ripper.setImage(fixtures::makeSheet(32, 32, 3, 1));
    EXPECT_EQ(ripper.getNumTiles(), 3);
    BITMAP* tile = ripper.getTile(2);
    EXPECT_TRUE(fixtures::isTile(tile, 2));
    destroy_bitmap(tile);
}

TEST_F(TilesTest, TilesetCutsEveryTileInOrder) {
    fixtures::saveSheet("sheet.bmp", 32, 32, 10, 10);
    Tileset tileset("sheet.bmp", new GridTileRipper(32, 32, 10, 10));
    ASSERT_TRUE(tileset.status());
    EXPECT_EQ(tileset.getNumTiles(), 100);
    EXPECT_EQ(tileset.getTileWidth(), 32);
    EXPECT_EQ(tileset.getTileHeight(), 32);
    // Tile 10 is the first of the second row, which shows that numbering runs along rows; 99 is
    // the last.
    for (int k : {0, 10, 23, 99}) EXPECT_TRUE(fixtures::isTile(tileset.getTile(k), k)) << k;
    // Unlike the ripper, the tileset hands out the bitmap it keeps, so callers must not destroy
    // it.
    EXPECT_EQ(tileset.getTile(7), tileset.getTile(7));
    EXPECT_EQ(tileset.getTile(-1), nullptr);
    EXPECT_EQ(tileset.getTile(100), nullptr);
}

TEST_F(TilesTest, TilesetFailuresAnswerMinusOneAndNull) {
    fixtures::saveSheet("sheet.bmp", 32, 32, 2, 2);
    Tileset missing("nothere.bmp", new GridTileRipper(32, 32, 2, 2));
    Tileset never;
    Tileset noRipper("sheet.bmp", nullptr);
    for (Tileset* tileset : {&missing, &never, &noRipper}) {
        EXPECT_FALSE(tileset->status());
        EXPECT_EQ(tileset->getNumTiles(), -1);
        EXPECT_EQ(tileset->getTileWidth(), -1);
        EXPECT_EQ(tileset->getTile(0), nullptr);
    }
    // The file exists, yet without a ripper there is nothing to cut it with and the load fails.
    EXPECT_FALSE(noRipper.loadTileset("sheet.bmp"));
    // A refusing ripper still completes the load, with nothing cut.
    Tileset refused("sheet.bmp", new GridTileRipper(300, 32, 2, 2));
    // The status tells whether the sheet was loaded, not whether any tile came out of it.
    EXPECT_TRUE(refused.status());
    EXPECT_EQ(refused.getNumTiles(), -1);
    EXPECT_EQ(refused.getTile(0), nullptr);
}

TEST_F(TilesTest, FailedReloadLeavesAnEmptyTileset) {
    fixtures::saveSheet("sheet.bmp", 32, 32, 2, 2);
    Tileset tileset("sheet.bmp", new GridTileRipper(32, 32, 2, 2));
    ASSERT_TRUE(fixtures::isTile(tileset.getTile(3), 3));
    // The old tiles go even though the new file can't be read: tile 3, present a moment ago, must
    // now be null.
    EXPECT_FALSE(tileset.loadTileset("nothere.bmp"));
    EXPECT_FALSE(tileset.status());
    EXPECT_EQ(tileset.getNumTiles(), -1);
    EXPECT_EQ(tileset.getTileWidth(), -1);
    for (int k : {0, 3}) EXPECT_EQ(tileset.getTile(k), nullptr) << k;
    // The ripper survives the failed load, so the same tileset can be filled again.
    ASSERT_TRUE(tileset.loadTileset("sheet.bmp"));
    EXPECT_TRUE(fixtures::isTile(tileset.getTile(3), 3));
}

// 10000 tiles of 8 x 8, well under a megabyte of pixels: every one is cut.
TEST_F(TilesTest, LargeGridOfSmallTilesIsCutWhole) {
    const int side = 100;
    auto colour = [](int k) { return makecol(k % 256, k / 256, 77); };
    // One hundred cells of 8 + 1 pixels and the closing line make 901 pixels a side.
    BITMAP* sheet = create_bitmap(side * 9 + 1, side * 9 + 1);
    clear_to_color(sheet, makecol(0, 0, 255));
    for (int k = 0; k < side * side; ++k) {
        const int x = (k % side) * 9 + 1, y = (k / side) * 9 + 1;
        rectfill(sheet, x, y, x + 7, y + 7, colour(k));
    }
    save_bitmap("grid.bmp", sheet, nullptr);
    destroy_bitmap(sheet);
    Tileset tileset("grid.bmp", new GridTileRipper(8, 8, side, side));
    ASSERT_EQ(tileset.getNumTiles(), side * side);
    // Each index has its own colour, 5555 being (179, 21, 77), so a tile cut from the wrong cell
    // shows up.
    for (int k : {0, 4095, 4096, 5555, 9999}) {
        BITMAP* tile = tileset.getTile(k);
        ASSERT_NE(tile, nullptr) << k;
        EXPECT_EQ(getpixel(tile, 0, 0), colour(k)) << k;
        EXPECT_EQ(getpixel(tile, 7, 7), colour(k)) << k;
    }
    EXPECT_EQ(tileset.getTile(side * side), nullptr);
}

TEST_F(TilesTest, TilesetRipperReplacement) {
    Tileset tileset(new GridTileRipper(16, 16, 1, 1));
    vorn::TileRipper* first = tileset.getRipper();
    // Null is ignored, so a tileset that has a ripper can't lose it this way.
    tileset.setRipper(nullptr);
    EXPECT_EQ(tileset.getRipper(), first);
    GridTileRipper* second = new GridTileRipper(32, 32, 2, 2);
    tileset.setRipper(second);  // the first is freed (the sanitizer run shows it)
    EXPECT_EQ(tileset.getRipper(), second);
    fixtures::saveSheet("sheet.bmp", 32, 32, 2, 2);
    ASSERT_TRUE(tileset.loadTileset("sheet.bmp"));
    EXPECT_EQ(tileset.getNumTiles(), 4);
}

TEST_F(TilesTest, HugeGridsAreCutOnlyAsFarAsTheBound) {
    fixtures::saveSheet("sheet.bmp", 32, 32, 2, 2);
    const struct {
        int w, h, columns, rows;
        int expected;
    } cases[] = {
        {1, 1, 100000, 100000, static_cast<int>(Tileset::kMaxTilePixels / Tileset::kMinTilePixels)},
        {256, 256, 20, 20, static_cast<int>(Tileset::kMaxTilePixels / (256 * 256))},
        {32, 32, 2, 2, 4},
        {32, 32, 64, 64, 4096},
        {32, 32, -3, 5, -15}};
    for (const auto& c : cases) {
        Tileset tileset("sheet.bmp", new GridTileRipper(c.w, c.h, c.columns, c.rows));
        EXPECT_EQ(tileset.getNumTiles(), c.expected) << c.columns << "x" << c.rows;
        // A grid of -3 by 5 reports its raw product, -15, and has no last tile to ask for.
        if (c.expected > 0) {
            EXPECT_NE(tileset.getTile(c.expected - 1), nullptr);
        }
        EXPECT_EQ(tileset.getTile(c.expected), nullptr);
    }
}
