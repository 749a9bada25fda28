/*
 * Checks two ways of taking in a map file: a lenient read that makes a map of whatever bytes there
 * are, and strict checks that refuse a file whose size is not what its header calls for. The
 * numbers all come from one layout: a 4-byte lead, a byte each for width and height, a 15-byte
 * sheet name, then one byte per cell, so a map has 21 + width x height bytes. Maps from the writer
 * must pass the strict checks and read back unchanged; cut, padded and foreign files must each
 * give a set phrase.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"
#include "MapFile.h"
#include "OtherKinds.h"

using vorn::MapContents;
using vorn::MapFile;

namespace {

// Takes ints so that expected cells can be written as plain numbers; each is cut to its low 8
// bits.
std::vector<std::uint8_t> bytesOf(std::initializer_list<int> values) {
    return std::vector<std::uint8_t>(values.begin(), values.end());
}

}  // namespace

// How the game reads what a file holds, however short or odd.
TEST(MapFileRead, ShortAndOddFiles) {
    const std::string whole = fixtures::mapBytes(3, 2, "tiles.bmp", {0, 1, 2, 3, 4, 5});
    // The field missing counts the cells the file was too short to give; they are still in cells,
    // as zeroes. Cut at 25 bytes, the 27-byte whole map keeps 4 of its 6 cells and misses 2; cut
    // at 10, it keeps 4 letters of the name.
    const struct {
        const char* what;
        std::string bytes;
        int width, height;
        std::string sheet;
        std::vector<std::uint8_t> cells;
        int missing;
    } cases[] = {
        {"whole", whole, 3, 2, "tiles.bmp", bytesOf({0, 1, 2, 3, 4, 5}), 0},
        {"empty", "", 0, 0, "", {}, 0},
        {"ends in the lead", "VM", 0, 0, "", {}, 0},
        {"width only", whole.substr(0, 5), 3, 0, "", {}, 0},
        {"ends in the name", whole.substr(0, 10), 3, 2, "tile", bytesOf({0, 0, 0, 0, 0, 0}), 6},
        {"header only", whole.substr(0, 21), 3, 2, "tiles.bmp", bytesOf({0, 0, 0, 0, 0, 0}), 6},
        {"ends in the cells", whole.substr(0, 25), 3, 2, "tiles.bmp", bytesOf({0, 1, 2, 3, 0, 0}),
         2},
        {"bytes after the cells", whole + "junk", 3, 2, "tiles.bmp", bytesOf({0, 1, 2, 3, 4, 5}),
         0},
        {"any lead", fixtures::mapBytes(1, 1, "t", {9}, std::string("\0\xff\n ", 4)), 1, 1, "t",
         bytesOf({9}), 0},
        {"a name of 15 characters", fixtures::mapBytes(1, 1, "abcdefghijk.bmp", {7}), 1, 1,
         "abcdefghijk.bmp", bytesOf({7}), 0},
        {"bytes after the name's NUL",
         std::string("VMAP\x01\x01", 6) + std::string("ab\0cd\0\0\0\0\0\0\0\0\0\0", 15) + "\x08", 1,
         1, "ab", bytesOf({8}), 0},
        {"0 x 0", fixtures::mapBytes(0, 0, "tiles.bmp", {1, 2}), 0, 0, "tiles.bmp", {}, 0},
        {"rows but no width", fixtures::mapBytes(0, 9, "tiles.bmp", {}), 0, 9, "tiles.bmp", {}, 0},
        {"255 x 255, cut", fixtures::mapBytes(255, 255, "t", {}), 255, 255, "t",
         std::vector<std::uint8_t>(255 * 255, 0), 255 * 255},
    };
    for (const auto& c : cases) {
        const MapContents map = MapFile::read(c.bytes);
        EXPECT_EQ(map.width, c.width) << c.what;
        EXPECT_EQ(map.height, c.height) << c.what;
        EXPECT_EQ(map.sheetName, c.sheet) << c.what;
        EXPECT_EQ(map.cells, c.cells) << c.what;
        EXPECT_EQ(map.missingCells, c.missing) << c.what;
    }
}

TEST(MapFileWhole, TakesWhatTheWriterMakes) {
    fixtures::ScratchDir dir;
    const MapContents map{4, 2, "tiles.bmp", bytesOf({1, 2, 3, 4, 5, 6, 7, 99}), 0};
    const std::string bytes = MapFile::write(map);
    ASSERT_EQ(bytes.size(), 21u + 8u);
    EXPECT_EQ(bytes.substr(0, 4), "VMAP");
    EXPECT_EQ(MapFile::fault(bytes, bytes.size()), "");
    fixtures::writeFile("course.map", bytes);
    std::string read;
    std::string fault;
    EXPECT_TRUE(MapFile::readWhole("course.map", read, &fault)) << fault;
    EXPECT_EQ(read, bytes);
    // What a pack carries must be as the writer makes it, its name field too.
    EXPECT_TRUE(MapFile::exact(bytes, &fault)) << fault;
    std::string afterNul = bytes;
    // The name field starts at byte 6 and tiles.bmp ends with its NUL at byte 15, so byte 18 is
    // padding inside the field: the size stays right, and it takes exact to object.
    afterNul[6 + 12] = 'x';
    EXPECT_FALSE(MapFile::exact(afterNul, &fault));
    EXPECT_EQ(fault, "the tile sheet name has bytes after its terminating NUL");
    EXPECT_FALSE(MapFile::exact(bytes + "x", &fault));
    EXPECT_EQ(fault, "not a map file: 30 bytes; a 4 x 2 map has 29");
    // Any lead, any name field, a 0 x 0 course and the largest: only the size decides.
    for (const std::string& whole :
         {fixtures::mapBytes(1, 1, "t", {9}, std::string("\0\xff\n ", 4)),
          std::string("VMAP\x01\x01", 6) + std::string("ab\0cd\0\0\0\0\0\0\0\0\0\0", 15) + "\x08",
          fixtures::mapBytes(0, 0, "tiles.bmp", {}),
          fixtures::mapBytes(255, 255, "t", std::vector<int>(255 * 255, 96))}) {
        EXPECT_EQ(MapFile::fault(whole, whole.size()), "") << whole.size();
    }
}

// Every file that is not one whole map, refused with one phrase that says what it is; the
// game's and the tools' readers put the file's name before it.
TEST(MapFileWhole, SaysWhatAFileIsInstead) {
    fixtures::ScratchDir dir;
    struct Case {
        std::string what;
        std::string bytes;
        std::string fault;
    };
    std::vector<Case> cases;
    for (const fixtures::OtherKind& kind : fixtures::otherKinds()) {
        cases.push_back(
            {kind.what, kind.bytes, std::string("is ") + kind.name + ", not a map file"});
    }
    // Tiled's own formats get advice in place of the general phrase set above. Searching with
    // rfind from position 0 tests for a prefix, so a kind whose label starts with TMX matches
    // whatever follows.
    for (Case& c : cases) {
        if (c.what.rfind("TMX", 0) == 0)
            c.fault = "is a Tiled map: use canyon-run-maptool import-tmx";
        if (c.what == "TMJ") c.fault = "is Tiled JSON, which is not read: save it as .tmx";
    }
    const std::string noise = fixtures::noiseBytes(4375, 7);
    // A plain char may be signed, and a size byte of 200 would then read as -56.
    const int noiseWidth = static_cast<std::uint8_t>(noise[4]);
    const int noiseHeight = static_cast<std::uint8_t>(noise[5]);
    // If the noise's own size bytes called for 4354 cells, it would pass as a whole map and the
    // case below would fail for no good reason.
    ASSERT_NE(21 + noiseWidth * noiseHeight, 4375);
    const std::vector<int> cells(20 * 30, 0);
    const std::string whole = fixtures::mapBytes(20, 30, "tiles.bmp", cells);
    // The size needed is 21 + width x height: 20 x 30 gives 621 and 20 x 255 gives 5121. The
    // largest, 255 x 255, gives 65046; a longer file is told that limit instead of a size worked
    // out from its header.
    const std::vector<Case> sizes = {
        {"empty", "", "is empty, not a map file"},
        {"a cut header", whole.substr(0, 20),
         "not a map file: 20 bytes; a map's header alone has 21"},
        {"one byte short", whole.substr(0, whole.size() - 1),
         "not a map file: 620 bytes; a 20 x 30 map has 621"},
        {"one byte long", whole + "x", "not a map file: 622 bytes; a 20 x 30 map has 621"},
        {"20 x 255 in a replay's length",
         fixtures::mapBytes(20, 255, "tiles.bmp", std::vector<int>(4354, 0)),
         "not a map file: 4375 bytes; a 20 x 255 map has 5121"},
        {"noise", noise,
         "not a map file: 4375 bytes; a " + std::to_string(noiseWidth) + " x " +
             std::to_string(noiseHeight) + " map has " +
             std::to_string(21 + noiseWidth * noiseHeight)},
        {"larger than any map", fixtures::noiseBytes(70000, 3),
         "not a map file: 70000 bytes; a map has at most 65046"},
    };
    cases.insert(cases.end(), sizes.begin(), sizes.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::writeFile("given.map", c.bytes);
        std::string bytes;
        std::string fault;
        EXPECT_FALSE(MapFile::readWhole("given.map", bytes, &fault));
        EXPECT_EQ(fault, c.fault);
    }
    std::string bytes;
    std::string fault;
    // A file that is not there gets the system's own error text instead of a phrase about its
    // contents.
    EXPECT_FALSE(MapFile::readWhole("missing.map", bytes, &fault));
    EXPECT_EQ(fault, "No such file or directory");
}
