/*
 * Writes small maps for each test, loads them and checks what Map answers: the tile in a cell, the
 * size in pixels at 32 to a cell, and the picture it draws. Grid maps fill each cell with a value
 * worked out from its column and row, so a drawn tile can be matched to the cell it should come
 * from. Drawing goes onto bitmaps first filled with one marker colour, which shows where nothing
 * was drawn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Fixtures.h"
#include "Map.h"

using vorn::Map;

namespace {

class MapTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::saveSheet("tiles.bmp", 32, 32, 10, 10); }

    // A map w x h whose cell (c, r) holds (c + r * 10) % 100.
    static void writeGridMap(const std::string& name, int w, int h) {
        std::vector<int> cells;
        for (int r = 0; r < h; ++r) {
            for (int c = 0; c < w; ++c) cells.push_back((c + r * 10) % 100);
        }
        fixtures::writeFile(name, fixtures::mapBytes(w, h, "tiles.bmp", cells));
    }
    // Must stay the same sum as in writeGridMap. Values are below 100, so each has a tile in the
    // 10 x 10 sheet, but they come round again: (12, 3) and (2, 4) both hold 42.
    static int cellValue(int c, int r) { return (c + r * 10) % 100; }

    // Where the tile of cell (c, r) landed, if it landed whole inside dest.
    static bool cellAt(BITMAP* dest, int c, int r, int x, int y) {
        return fixtures::isTile(dest, cellValue(c, r), x, y);
    }

    // Constructed before SetUp runs, so the folder is there when the sheet is saved.
    fixtures::ScratchDir dir;
};

const int kUntouched = 0x123456;

// The caller destroys the bitmap. It is cleared because a new one holds whatever was in memory.
BITMAP* untouchedBitmap(int w, int h) {
    BITMAP* dest = create_bitmap(w, h);
    clear_to_color(dest, kUntouched);
    return dest;
}

}  // namespace

TEST_F(MapTest, ReadsTheCellsByteByByte) {
    fixtures::writeFile("m.map", fixtures::mapBytes(3, 2, "tiles.bmp", {0, 1, 2, 3, 4, 5},
                                                    std::string("\xff\0\x7f\x01", 4)));
    Map map("m.map");
    // Cells lie row by row: (2, 1) in a map 3 wide is cell 1 x 3 + 2 = 5.
    EXPECT_EQ(map.getTile(2, 1), 5);
    EXPECT_EQ(map.getTile(0, 1), 3);
    EXPECT_EQ(map.getHeight(), 64);
}

TEST_F(MapTest, TrailingBytesAreIgnored) {
    fixtures::writeFile("m.map", fixtures::mapBytes(2, 1, "tiles.bmp", {7, 8, 9, 9, 9}));
    Map map("m.map");
    EXPECT_EQ(map.getTile(1, 0), 8);
    // The next byte is 9, but the bounds come from the header's 2 x 1, not from how many bytes
    // follow it.
    EXPECT_EQ(map.getTile(2, 0), -1);
    EXPECT_EQ(map.getTile(0, 1), -1);
}

TEST_F(MapTest, FifteenCharacterSheetNameIsUsedWhole) {
    fixtures::saveSheet("abcdefghijk.bmp", 32, 32, 10, 10);
    // The name fills its field and leaves no room for a NUL; a reader that kept only 14 characters
    // would look for another file and draw nothing.
    fixtures::writeFile("m.map", fixtures::mapBytes(1, 1, "abcdefghijk.bmp", {42}));
    Map map("m.map");
    BITMAP* dest = untouchedBitmap(32, 32);
    map.drawMap(dest, 0, 0, 32, 32);
    EXPECT_TRUE(fixtures::isTile(dest, 42));
    destroy_bitmap(dest);
}

TEST_F(MapTest, EmptyAndMissingMaps) {
    fixtures::writeFile("empty.map", fixtures::mapBytes(0, 0, "tiles.bmp", {}));
    Map empty("empty.map");
    Map missing("nothere.map");
    EXPECT_FALSE(missing.loadMap("nothere.map"));
    for (Map* map : {&empty, &missing}) {
        EXPECT_EQ(map->getHeight(), 0);
        EXPECT_EQ(map->getTile(0, 0), -1);
        BITMAP* dest = untouchedBitmap(64, 64);
        map->drawMap(dest, 0, 0, 64, 64);
        EXPECT_EQ(getpixel(dest, 10, 10), kUntouched);
        destroy_bitmap(dest);
    }
    // Having no cells is not a failure: the file was there and was read.
    EXPECT_TRUE(empty.loadMap("empty.map"));
}

// Reloading replaces the map; a file that cannot be opened leaves it as
// unloadMap does, size kept, as for any unloaded map whose file is missing.
TEST_F(MapTest, FailedReloadLeavesTheMapUnloaded) {
    writeGridMap("m.map", 3, 2);
    Map map("m.map");
    ASSERT_EQ(map.getTile(2, 1), cellValue(2, 1));
    EXPECT_FALSE(map.loadMap("nothere.map"));
    EXPECT_EQ(map.getHeight(), 64);
    EXPECT_EQ(map.getTile(0, 0), -1);
    BITMAP* dest = untouchedBitmap(64, 64);
    map.drawMap(dest, 0, 0, 64, 64);
    EXPECT_EQ(getpixel(dest, 10, 10), kUntouched);
    destroy_bitmap(dest);
    EXPECT_TRUE(map.loadMap("m.map"));  // and it loads again as a new one
    EXPECT_EQ(map.getTile(2, 1), cellValue(2, 1));
}

TEST_F(MapTest, FileThatEndsEarlyReadsZeroes) {
    const std::string full = fixtures::mapBytes(4, 4, "tiles.bmp", std::vector<int>(16, 9));
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{5}, std::size_t{12},
                            std::size_t{21}, std::size_t{29}}) {
        fixtures::writeFile("short.map", full.substr(0, cut));
        Map map("short.map");
        // Byte 4 is the width and byte 5 the height, so a cut at 5 gives a map 4 wide and 0 high.
        const int width = cut > 4 ? 4 : 0;
        const int height = cut > 5 ? 4 : 0;
        EXPECT_EQ(map.getHeight(), height * 32) << cut;
        for (int i = 0; i < width * height; ++i) {
            // Cells start at byte 21: cut at 29, cells 0 to 7 hold 9 and cells 8 to 15 read 0.
            const int expected = 21 + static_cast<std::size_t>(i) < cut ? 9 : 0;
            EXPECT_EQ(map.getTile(i % 4, i / 4), expected) << "cut " << cut << " cell " << i;
        }
    }
}

TEST_F(MapTest, WidthIsAnsweredAsTheHeightIs) {
    struct Case {
        int width;
        int height;
    };
    const Case cases[] = {{3, 2}, {255, 1}, {1, 255}, {0, 4}, {7, 0}, {20, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        writeGridMap("m.map", c.width, c.height);
        Map map("m.map");
        EXPECT_EQ(map.getWidth(), c.width * 32);
        EXPECT_EQ(map.getHeight(), c.height * 32);
        map.unloadMap();  // the size stays, as the height's does
        EXPECT_EQ(map.getWidth(), c.width * 32);
        EXPECT_FALSE(map.loadMap("nothere.map"));
        EXPECT_EQ(map.getWidth(), c.width * 32) << "a file not there changes nothing";
        EXPECT_EQ(map.getHeight(), c.height * 32);
    }
    // Only the width byte there: the height reads as 0, the width as given.
    fixtures::writeFile("cut.map", fixtures::mapBytes(6, 3, "tiles.bmp", {}).substr(0, 5));
    Map cut("cut.map");
    EXPECT_EQ(cut.getWidth(), 6 * 32);
    EXPECT_EQ(cut.getHeight(), 0);
}

TEST_F(MapTest, OutsideTheMapAnswersMinusOne) {
    writeGridMap("m.map", 3, 2);
    Map map("m.map");
    // (3, 0) needs a check of the column itself: by index alone it would be cell 3, which is (0,
    // 1).
    const int outside[][2] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {1000, 1000}, {-5, -5}};
    for (const auto& cell : outside) EXPECT_EQ(map.getTile(cell[0], cell[1]), -1);
}

TEST_F(MapTest, UnloadReleasesAndKeepsTheSize) {
    writeGridMap("m.map", 3, 2);
    Map map("m.map");
    map.unloadMap();
    EXPECT_EQ(map.getTile(0, 0), -1);
    EXPECT_EQ(map.getHeight(), 64);
    map.unloadMap();  // nothing left to release twice
    EXPECT_TRUE(map.loadMap("m.map"));
    EXPECT_EQ(map.getTile(2, 1), cellValue(2, 1));
}

TEST_F(MapTest, CellsLandWhereTheCameraPutsThem) {
    writeGridMap("m.map", 100, 100);
    Map map("m.map");
    const struct {
        int camX, camY;
    } cameras[] = {{0, 0}, {0, 40}, {16, 16}, {-10, 0}, {-45, -70}, {33, 1234}};
    for (const auto& cam : cameras) {
        BITMAP* dest = untouchedBitmap(640, 480);
        map.moveCamera(cam.camX, cam.camY);
        map.drawMap(dest, 0, 0, 640, 480);
        for (int r = 0; r < 100; ++r) {
            for (int c = 0; c < 100; ++c) {
                const int x = 32 * c - cam.camX;
                const int y = 32 * r - cam.camY;
                // Cells cut by an edge cannot be compared as whole tiles. With the camera at 33,
                // 1234 the first ones checked are column 2 at x 31 and row 39 at y 14.
                if (x < 0 || y < 0 || x + 32 > 640 || y + 32 > 480) continue;
                ASSERT_TRUE(cellAt(dest, c, r, x, y))
                    << "camera " << cam.camX << "," << cam.camY << " cell " << c << "," << r;
            }
        }
        // Left of and above the map the destination keeps its pixels.
        if (cam.camX < 0) {
            EXPECT_EQ(getpixel(dest, -cam.camX - 1, 200), kUntouched);
        }
        if (cam.camY < 0) {
            EXPECT_EQ(getpixel(dest, 200, -cam.camY - 1), kUntouched);
        }
        // The corner cell may be cut and so skipped above; this shows that it was drawn all the
        // same.
        if (cam.camX >= 0 && cam.camY >= 0) {
            EXPECT_NE(getpixel(dest, 0, 0), kUntouched);
        }
        destroy_bitmap(dest);
    }
}

TEST_F(MapTest, BottomEdgeAndNoClipping) {
    writeGridMap("m.map", 20, 100);
    Map map("m.map");
    BITMAP* dest = untouchedBitmap(640, 480);
    map.moveCamera(0, 3200 - 16);  // row 99 half in view, nothing below it
    map.drawMap(dest, 0, 0, 640, 480);
    // Row 99 starts at 3168 - 3184 = -16, so it shows on screen rows 0 to 15; cell (3, 99) holds
    // 993 % 100 = 93.
    EXPECT_EQ(getpixel(dest, 3 * 32 + 5, 5), fixtures::tileColour(cellValue(3, 99)));
    EXPECT_EQ(getpixel(dest, 100, 16), kUntouched);
    destroy_bitmap(dest);

    // A small view also draws the cells around it, outside its rectangle.
    BITMAP* wide = untouchedBitmap(300, 300);
    map.moveCamera(40, 40);
    map.drawMap(wide, 100, 100, 64, 64);
    // Cell (0, 0) lands at 100 - 40 = 60 and is drawn whole, although the view begins at 100.
    EXPECT_TRUE(cellAt(wide, 0, 0, 60, 60));
    EXPECT_EQ(getpixel(wide, 10, 10), kUntouched);
    destroy_bitmap(wide);
}

TEST_F(MapTest, CellsWithoutATileAreSkipped) {
    // The sheet has tiles 0 to 99, so 150 and 255 name none.
    fixtures::writeFile("m.map", fixtures::mapBytes(3, 1, "tiles.bmp", {150, 4, 255}));
    fixtures::writeFile("nosheet.map", fixtures::mapBytes(1, 1, "gone.bmp", {4}));
    Map map("m.map");
    Map noSheet("nosheet.map");
    EXPECT_EQ(map.getTile(0, 0), 150);
    BITMAP* dest = untouchedBitmap(96, 32);
    map.drawMap(dest, 0, 0, 96, 32);
    // Drawn where the first map left a hole, so the one check at (10, 10) serves both maps.
    noSheet.drawMap(dest, 0, 0, 96, 32);
    EXPECT_EQ(getpixel(dest, 10, 10), kUntouched);
    EXPECT_TRUE(fixtures::isTile(dest, 4, 32, 0));
    EXPECT_EQ(getpixel(dest, 70, 10), kUntouched);
    destroy_bitmap(dest);
}
