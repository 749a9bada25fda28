#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"
#include "MapFile.h"

using vorn::MapContents;
using vorn::MapFile;

namespace {

std::vector<std::uint8_t> bytesOf(std::initializer_list<int> values) {
    return std::vector<std::uint8_t>(values.begin(), values.end());
}

}  // namespace

// How the game reads what a file holds, however short or odd.
TEST(MapFileRead, ShortAndOddFiles) {
    const std::string whole = fixtures::mapBytes(3, 2, "tiles.bmp", {0, 1, 2, 3, 4, 5});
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

TEST(MapFileExact, TakesOnlyWhatTheWriterMakes) {
    const MapContents map{4, 2, "tiles.bmp", bytesOf({1, 2, 3, 4, 5, 6, 7, 99}), 0};
    const std::string bytes = MapFile::write(map);
    ASSERT_EQ(bytes.size(), 21u + 8u);
    EXPECT_EQ(bytes.substr(0, 4), "VMAP");
    std::string fault;
    EXPECT_TRUE(MapFile::exact(bytes, &fault)) << fault;
    const MapContents back = MapFile::read(bytes);
    EXPECT_EQ(back.sheetName, map.sheetName);
    EXPECT_EQ(back.cells, map.cells);

    std::string afterNul = bytes;
    afterNul[6 + 12] = 'x';
    const struct {
        const char* what;
        std::string bytes;
        const char* fault;
    } faults[] = {
        {"short header", bytes.substr(0, 20), "shorter than the 21-byte map header"},
        {"name after its NUL", afterNul, "bytes after its terminating NUL"},
        {"short cells", bytes.substr(0, 28), "holds 7 cell bytes but the header says 8"},
        {"long cells", bytes + "x", "holds 9 cell bytes but the header says 8"},
    };
    for (const auto& c : faults) {
        EXPECT_FALSE(MapFile::exact(c.bytes, &fault)) << c.what;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
    }
}
