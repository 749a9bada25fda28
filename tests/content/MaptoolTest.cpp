// The course is edited as text and built into the binary map; printing a map and building it
// again must give back the same bytes, and bad layouts must be refused with a useful message.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ContentFiles.h"
#include "map_file.h"
#include "map_layout.h"

namespace content_test {
namespace {

using content::MapData;

MapData make_map(const std::string& sheet, int width, int height, int seed) {
    MapData map;
    map.sheet = sheet;
    map.width = width;
    map.height = height;
    for (int i = 0; i < width * height; ++i) {
        map.cells.push_back(static_cast<std::uint8_t>((i * 7 + seed * 13 + i / 5) % 256));
    }
    return map;
}

std::vector<std::uint8_t> rebuild(const std::vector<std::uint8_t>& bytes) {
    const std::string text = content::print_layout(content::decode_map(bytes));
    return content::encode_map(content::parse_layout(text));
}

TEST(MapRoundTrip, PrintThenBuildGivesTheSameBytes) {
    struct Case {
        const char* what;
        MapData map;
    };
    MapData every_value = make_map("tiles.bmp", 16, 16, 0);
    for (int i = 0; i < 256; ++i) every_value.cells[i] = static_cast<std::uint8_t>(255 - i);
    const Case cases[] = {
        {"small", make_map("tiles.bmp", 3, 2, 1)},
        {"no cells", make_map("tiles.bmp", 0, 0, 0)},
        {"width but no rows", make_map("a", 7, 0, 0)},
        {"rows but no width", make_map("a", 0, 9, 0)},
        {"longest sheet name", make_map("fifteen_chars.x", 4, 4, 2)},
        {"every value, more than the legend can name", every_value},
        {"widest", make_map("tiles.bmp", 255, 2, 3)},
        {"tallest", make_map("tiles.bmp", 2, 255, 4)},
        {"biggest", make_map("tiles.bmp", 255, 255, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> bytes = content::encode_map(c.map);
        ASSERT_EQ(bytes.size(), 21u + c.map.cells.size());
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "VMAP");
        EXPECT_EQ(rebuild(bytes), bytes);
    }
}

TEST(MapRoundTrip, ReadsForeignLeadingBytesAndWritesOurOwn) {
    std::vector<std::uint8_t> bytes = content::encode_map(make_map("tiles.bmp", 5, 5, 6));
    std::vector<std::uint8_t> foreign = bytes;
    foreign[0] = 'X';
    foreign[3] = 0;
    EXPECT_EQ(rebuild(foreign), bytes);
}

TEST(MapLayout, ReadsTheHandWrittenForm) {
    const MapData map = content::parse_layout(
        "; a comment\n"
        "sheet tiles.bmp\r\n"
        "tile . 3\n"
        "tile # 97\n"
        "map\n"
        "#.{200}\n"
        "; comments may sit between rows\n"
        "\n"
        "..#\n");
    EXPECT_EQ(map.sheet, "tiles.bmp");
    EXPECT_EQ(map.width, 3);
    EXPECT_EQ(map.height, 2);
    EXPECT_EQ(map.cells, (std::vector<std::uint8_t>{97, 3, 200, 3, 3, 97}));
}

TEST(MapLayout, RefusesBrokenLayoutsNamingTheLine) {
    const std::string rows_256 = [] {
        std::string text = "sheet t\ntile . 0\nmap\n";
        for (int i = 0; i < 256; ++i) text += "..\n";
        return text;
    }();
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"ragged rows", "sheet t\ntile . 0\nmap\n...\n..\n", "line 5: row has 2 cells"},
        {"unknown char", "sheet t\ntile . 0\nmap\n.x.\n", "line 4: column 2: 'x' is not"},
        {"too many rows", rows_256, "more than 255 rows"},
        {"too many columns", "sheet t\ntile . 0\nmap\n" + std::string(256, '.') + "\n",
         "more than 255 columns"},
        {"long sheet name", "sheet sixteen_chars_xy\ntile . 0\nmap\n.\n", "longer than 15"},
        {"no sheet", "tile . 0\nmap\n.\n", "no 'sheet NAME' line"},
        {"no map line", "sheet t\ntile . 0\n", "no 'map' line"},
        {"value too big", "sheet t\ntile . 256\nmap\n", "line 2: tile value '256'"},
        {"value not a number", "sheet t\ntile . x1\nmap\n", "tile value 'x1'"},
        {"duplicate legend", "sheet t\ntile . 0\ntile . 1\nmap\n", "line 3: '.' is already"},
        {"reserved legend char", "sheet t\ntile ; 0\nmap\n", "cannot stand for a tile"},
        {"two-char legend", "sheet t\ntile ab 0\nmap\n", "cannot stand for a tile"},
        {"bad escape", "sheet t\ntile . 0\nmap\n.{300}\n", "expected {N}"},
        {"open escape", "sheet t\ntile . 0\nmap\n.{12\n", "expected {N}"},
        {"size mismatch", "sheet t\nsize 2 3\ntile . 0\nmap\n..\n..\n", "'size' says 2x3"},
        {"rows for size 0", "sheet t\nsize 0 3\ntile . 0\nmap\n..\n", "map of size 0"},
        {"unknown keyword", "sheet t\ntiles . 0\nmap\n", "unknown keyword 'tiles'"},
        {"second sheet", "sheet t\nsheet u\nmap\n", "a second 'sheet'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            content::parse_layout(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const content::MapError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(MapFile, RefusesFilesThatAreNotWholeMaps) {
    const std::vector<std::uint8_t> good = content::encode_map(make_map("tiles.bmp", 4, 3, 7));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 1);
    std::vector<std::uint8_t> padded = good;
    padded.push_back(0);
    std::vector<std::uint8_t> junk_name = good;
    junk_name[6 + 12] = 'z';  // after the NUL that ends "tiles.bmp"
    const Case cases[] = {
        {"header cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)},
        {"cells cut short", truncated},
        {"bytes after the cells", padded},
        {"junk after the sheet name", junk_name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(content::decode_map(c.bytes), content::MapError);
    }
}

std::string maptool(const std::string& arguments) { return quoted(MAPTOOL_PATH) + " " + arguments; }

TEST(Maptool, RebuildsTheShippedCourseFromItsOwnPrintout) {
    ScratchDir scratch("maptool");
    const std::string built = scratch.file("built.map");
    const std::string printed = scratch.file("printed.txt");
    const std::string rebuilt = scratch.file("rebuilt.map");
    ASSERT_EQ(run_command(maptool("build " + quoted(COURSE_LAYOUT_PATH) + " " + quoted(built))), 0);
    EXPECT_EQ(file_bytes(built), file_bytes(data_path("test.map")));
    ASSERT_EQ(run_command(maptool("print " + quoted(built) + " > " + quoted(printed))), 0);
    ASSERT_EQ(run_command(maptool("build " + quoted(printed) + " " + quoted(rebuilt))), 0);
    EXPECT_EQ(file_bytes(rebuilt), file_bytes(built));
}

TEST(Maptool, FailsWithAMessageOnBadInput) {
    ScratchDir scratch("maptool-bad");
    std::ofstream(scratch.file("ragged.txt")) << "sheet t\ntile . 0\nmap\n..\n.\n";
    std::ofstream(scratch.file("short.map")) << "VMAP";
    struct Case {
        std::string arguments;
        const char* message;  // expected on standard error; empty for the usage text
    };
    const Case cases[] = {
        {"build " + quoted(scratch.file("ragged.txt")) + " " + quoted(scratch.file("o.map")),
         "line 5: row has 1 cells"},
        {"build " + quoted(scratch.file("missing.txt")) + " " + quoted(scratch.file("o.map")),
         "cannot open"},
        {"print " + quoted(scratch.file("short.map")), "shorter than the 21-byte"},
        {"print", "usage"},
        {"frobnicate a b", "usage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::string errors = scratch.file("errors.txt");
        EXPECT_NE(run_command(maptool(c.arguments) + " > /dev/null 2> " + quoted(errors)), 0);
        std::ostringstream text;
        text << std::ifstream(errors).rdbuf();
        EXPECT_NE(text.str().find(c.message), std::string::npos) << text.str();
    }
    EXPECT_FALSE(std::filesystem::exists(scratch.file("o.map")));
}

}  // namespace
}  // namespace content_test
