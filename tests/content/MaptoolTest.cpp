// The course is edited as text and built into the binary map; printing a map and building it
// again must give back the same bytes, and bad layouts must be refused with a useful message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ContentFiles.h"
#include "CourseCells.h"
#include "OtherKinds.h"
#include "Replay.h"
#include "map_file.h"
#include "map_layout.h"

namespace content_test {
namespace {

using content::MapData;

// Fills the cells row by row from a formula, so a failing case can be reproduced by hand. With
// seed 1 and 3 x 2 cells the values are 13, 20, 27, 34, 41 and 49; the last is 5 * 7 + 13 + 5 / 5.
// A width or height of 0 leaves the cells empty but keeps the other dimension, which the "width
// but no rows" case needs.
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

// Takes map bytes through the whole chain: decode, print as text, parse that text, encode again. A
// MapError from one of these steps is not caught here, so it ends the calling test as a failure.
std::vector<std::uint8_t> rebuild(const std::vector<std::uint8_t>& bytes) {
    const std::string text = content::print_layout(content::decode_map(bytes));
    return content::encode_map(content::parse_layout(text));
}

TEST(MapRoundTrip, PrintThenBuildGivesTheSameBytes) {
    struct Case {
        const char* what;
        MapData map;
    };
    // 16 x 16 gives exactly 256 cells, so writing 255 - i over them puts each byte value in the
    // map once, from 255 down to 0. That is more values than there are legend characters to hand
    // out, so some must travel through the text as {N} escapes.
    MapData every_value = make_map("tiles.bmp", 16, 16, 0);
    for (int i = 0; i < 256; ++i) every_value.cells[i] = static_cast<std::uint8_t>(255 - i);
    // The sizes sit on the edges of what the format holds: 0 and 255 in each direction, and a
    // sheet name of 15 characters, which fills the name field without leaving room for a closing
    // NUL.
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
        // The header takes 21 bytes and each cell one, so the 3 x 2 map has 27. This is an ASSERT
        // because the next check steps four bytes into the vector, which must therefore not be
        // shorter; a failure here also skips the remaining cases.
        ASSERT_EQ(bytes.size(), 21u + c.map.cells.size());
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "VMAP");
        EXPECT_EQ(rebuild(bytes), bytes);
    }
}

// Changes the first and the fourth of the leading bytes and expects the result to equal the
// untouched encoding. So decode_map must not insist on "VMAP", and encode_map must write it
// whatever the bytes it came from began with.
TEST(MapRoundTrip, ReadsForeignLeadingBytesAndWritesOurOwn) {
    std::vector<std::uint8_t> bytes = content::encode_map(make_map("tiles.bmp", 5, 5, 6));
    std::vector<std::uint8_t> foreign = bytes;
    foreign[0] = 'X';
    foreign[3] = 0;
    EXPECT_EQ(rebuild(foreign), bytes);
}

TEST(MapLayout, ReadsTheHandWrittenForm) {
    // One text gathers the leniencies of the parser: a comment before the first keyword, a CRLF
    // line end, and a comment and a blank line between rows. None of these may end up in the sheet
    // name or count as a row.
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
    // Cells are stored row after row. "#.{200}" is three cells although it has seven characters:
    // '#' is 97, '.' is 3, and the escape gives 200 without a legend entry. "..#" adds 3, 3, 97.
    EXPECT_EQ(map.cells, (std::vector<std::uint8_t>{97, 3, 200, 3, 3, 97}));
}

TEST(MapLayout, RefusesBrokenLayoutsNamingTheLine) {
    // Built by a lambda that is called on the spot, so the text can stay const. It holds 256 rows,
    // one more than the greatest height a map can have.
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
    // Several cases stand one step past a limit: 256 columns against 255, tile value 256 against
    // the 255 a byte holds, and "sixteen_chars_xy" with 16 characters against 15. When a limit
    // changes, these inputs have to move with it.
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
            // Reached when parse_layout returns normally. It records the failure and lets the loop
            // go on to the next layout. The handler below takes MapError alone, so an exception of
            // an unrelated type would end the test instead of passing for a refusal.
            ADD_FAILURE() << "accepted";
        } catch (const content::MapError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// Starts from a good file of 21 + 4 * 3 = 33 bytes and spoils it in one way per case. 32 and 34
// bytes must both be refused, so the length has to match the header's width and height exactly.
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
    // The name field begins at offset 6 and is 15 bytes long. "tiles.bmp" fills offsets 6 to 14
    // and its NUL is at 15, so offset 18 lies in the padding, which has to stay zero. The file's
    // length is still right, so the name check is what must refuse it.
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

// Gives a command line for the shell. The path of the tool is quoted here, but the arguments are
// passed on as they are, so callers quote their own paths and may add redirections, as the print
// step below does.
std::string maptool(const std::string& arguments) { return quoted(MAPTOOL_PATH) + " " + arguments; }

TEST(Maptool, RebuildsTheShippedCourseFromItsOwnPrintout) {
    ScratchDir scratch("maptool");
    const std::string built = scratch.file("built.map");
    const std::string printed = scratch.file("printed.txt");
    const std::string rebuilt = scratch.file("rebuilt.map");
    // Each command must succeed before the next one runs, because its output file is the next
    // one's input; hence ASSERT for the statuses and EXPECT for comparing bytes.
    ASSERT_EQ(run_command(maptool("build " + quoted(COURSE_LAYOUT_PATH) + " " + quoted(built))), 0);
    // Ties the shipped binary map to its layout text: after an edit to the layout, test.map has to
    // be built again or this comparison fails.
    EXPECT_EQ(file_bytes(built), file_bytes(data_path("test.map")));
    ASSERT_EQ(run_command(maptool("print " + quoted(built) + " > " + quoted(printed))), 0);
    ASSERT_EQ(run_command(maptool("build " + quoted(printed) + " " + quoted(rebuilt))), 0);
    EXPECT_EQ(file_bytes(rebuilt), file_bytes(built));
}

// One maptool run: its status, standard output and standard error.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Reads in binary mode so that line ends come back unchanged. An empty file and a file that cannot
// be opened both give an empty string, since the stream insertion then adds nothing.
std::string text_of(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Sends the two output streams to separate files in the scratch folder and reads them back. Each
// run in the same folder overwrites stdout.txt and stderr.txt, but the result holds copies, so
// earlier ToolRuns stay valid after later runs.
ToolRun run_maptool(const ScratchDir& scratch, const std::string& arguments) {
    const std::string out = scratch.file("stdout.txt");
    const std::string err = scratch.file("stderr.txt");
    const int status = run_command(maptool(arguments) + " > " + quoted(out) + " 2> " + quoted(err));
    return {status, text_of(out), text_of(err)};
}

// Counts occurrences, overlapping ones included, because the search resumes one character after
// the last hit: "aa" is found twice in "aaa". The callers pass a file name or a newline, neither
// of which is empty.
std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

void write_file(const std::string& path, const std::string& bytes) {
    // The stream is a temporary that is closed at the end of this statement, so the bytes have
    // been handed to the system before a tool run reads the file. Binary mode keeps "\n" and NUL
    // bytes as given, and an existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives the encoded map as a string for write_file and substr. Building it from a pair of
// iterators keeps the NUL bytes in the header and cells, where a C string would stop at the first
// one.
std::string map_text(const MapData& map) {
    const std::vector<std::uint8_t> bytes = content::encode_map(map);
    return std::string(bytes.begin(), bytes.end());
}

// A course w cells wide and h rows long: open ground walled in outside the lane.
MapData open_course(int width, int height) {
    MapData map;
    map.sheet = "tiles.bmp";
    map.width = width;
    map.height = height;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Columns 4 to 15 are open with value 0 and the rest are 95. At 20 columns this makes
            // four cells of wall, twelve of lane and four of wall. At 16 or fewer there is no
            // right wall, and at 10 the lane itself is cut off after column 9.
            map.cells.push_back(column < 4 || column > 15 ? 95 : 0);
        }
    }
    return map;
}

TEST(Maptool, MessagesNameTheirFileAndTheSystemsReasonOnce) {
    ScratchDir scratch("maptool-bad");
    write_file(scratch.file("ragged.txt"), "sheet t\ntile . 0\nmap\n..\n.\n");
    write_file(scratch.file("good.txt"), "sheet t\ntile . 0\nmap\n..\n");
    // A directory under a name ending in .map gives a path that exists but can be neither read nor
    // written as a file. Unlike a file without permissions, it gives the same refusal when the
    // tests run as root.
    std::filesystem::create_directory(scratch.file("folder.map"));
    const std::string test_map = data_path("test.map");
    struct Case {
        std::string arguments;
        int status;
        std::string message;  // the whole fault after "maptool: "; empty for the usage text
        std::string named;    // the file the message is about: named once
    };
    // Two statuses are told apart: 1 when build, print, export-tmx or import-tmx fails on a file,
    // and 2 for misuse and for files that check cannot read or write. The export case names
    // tiles.tsx although course.tmx was asked for, because the tileset is the file whose writing
    // is reported as failed. The --plan case leaves the system's reason open.
    const Case cases[] = {
        {"build " + quoted(scratch.file("ragged.txt")) + " " + quoted(scratch.file("o.map")), 1,
         scratch.file("ragged.txt") + ": line 5: row has 1 cells", scratch.file("ragged.txt")},
        {"build " + quoted(scratch.file("missing.txt")) + " " + quoted(scratch.file("o.map")), 1,
         scratch.file("missing.txt") + ": No such file or directory", scratch.file("missing.txt")},
        {"build " + quoted(scratch.file("good.txt")) + " " + quoted(scratch.file("no/o.map")), 1,
         scratch.file("no/o.map") + ": cannot write: No such file or directory",
         scratch.file("no/o.map")},
        {"build " + quoted(scratch.file("good.txt")) + " " + quoted(scratch.file("folder.map")), 1,
         scratch.file("folder.map") + ": cannot write: Is a directory", scratch.file("folder.map")},
        {"export-tmx " + quoted(test_map) + " " + quoted(scratch.file("mine/course.tmx")), 1,
         scratch.file("mine/tiles.tsx") + ": cannot write: No such file or directory",
         scratch.file("mine/tiles.tsx")},
        {"print " + quoted(scratch.file("folder.map")), 1,
         scratch.file("folder.map") + ": Is a directory", scratch.file("folder.map")},
        {"check " + quoted(scratch.file("folder.map")), 2,
         scratch.file("folder.map") + ": Is a directory", scratch.file("folder.map")},
        {"check " + quoted(test_map) + " --plan " + quoted(scratch.file("folder.map")), 2,
         scratch.file("folder.map") + ": ", scratch.file("folder.map")},
        {"import-tmx " + quoted(scratch.file("folder.map")) + " " + quoted(scratch.file("o.map")),
         1, scratch.file("folder.map") + ": Is a directory", scratch.file("folder.map")},
        {"print", 2, "", ""},
        {"check", 2, "", ""},
        {"check a.map b.map", 2, "", ""},
        {"check a.map --plan", 2, "", ""},
        {"import-tmx a.tmx b.map --frobnicate x", 2, "", ""},
        {"frobnicate a b", 2, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = run_maptool(scratch, c.arguments);
        EXPECT_EQ(run.status, c.status);
        // An empty message marks a case of misuse. The usage text may run over several lines and
        // names no file, so the checks for one line and one name below do not apply to it.
        if (c.message.empty()) {
            EXPECT_NE(run.err.find("usage: maptool"), std::string::npos) << run.err;
            continue;
        }
        // rfind with position 0 can match at the very start alone, so this tests for a prefix. The
        // text after the prefix stays free, which lets the ragged row's message go on past "row
        // has 1 cells".
        EXPECT_EQ(run.err.rfind("maptool: " + c.message, 0), 0u) << run.err;
        // The expected prefix already holds the name once, so a second hit means that the system's
        // reason brought the path along again.
        EXPECT_EQ(count_of(run.err, c.named), 1u) << run.err;
        EXPECT_EQ(count_of(run.err, "\n"), 1u) << run.err;
        // test.map is the readable input of the export and --plan cases. When writing the output
        // fails, the message must blame the output and not mention the input.
        EXPECT_EQ(run.err.find(test_map), std::string::npos) << run.err;
    }
    // One look after the loop is enough for the build and import cases that name o.map as their
    // output: had one of them left a file, it would still be there.
    EXPECT_FALSE(std::filesystem::exists(scratch.file("o.map")));
    EXPECT_FALSE(std::filesystem::exists(scratch.file("mine/course.tmx")));
}

// check, print and export-tmx agree on what a map file is: the same refusal, word for word,
// for each file, saying what the file is.
TEST(Maptool, EveryCommandTakesTheSameFilesForMaps) {
    ScratchDir scratch("maptool-what");
    // A 20 x 30 course is 21 + 600 = 621 bytes, the figure the messages for cut and padded files
    // quote.
    const std::string whole = map_text(open_course(20, 30));
    const std::string layout_hint = " (maptool build makes a map of a layout)";
    struct Case {
        std::string what;
        std::string bytes;
        std::string message;  // the line every command writes, after "maptool: FILE: "
    };
    // The damaged maps are spliced by offset: 20 bytes is one short of the header, offset 16 is
    // the first byte after the NUL of "tiles.bmp", and offsets 6 to 20 are the name field. The
    // largest map has 21 + 255 * 255 = 65046 bytes. The oversized picture must still be called a
    // PNG image, so the kind of file takes precedence over its size; noise of the same order has
    // no kind and gets the size message.
    std::vector<Case> cases = {
        {"an empty file", "", "is empty, not a map file"},
        {"a text layout", "; my course\nsheet tiles.bmp\ntile . 0\nmap\n....\n",
         "is a text file, not a map file" + layout_hint},
        {"a password file",
         "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n",
         "is a text file, not a map file" + layout_hint},
        {"a cut header", whole.substr(0, 20),
         "not a map file: 20 bytes; a map's header alone has 21"},
        {"junk after the sheet name", whole.substr(0, 16) + "x" + whole.substr(17),
         "not a map file: bytes follow the end of its tile sheet name"},
        {"no sheet name", whole.substr(0, 6) + std::string(15, '\0') + whole.substr(21),
         "not a map file: it names no tile sheet"},
        {"cells cut short", whole.substr(0, whole.size() - 3),
         "not a map file: 618 bytes; a 20 x 30 map has 621"},
        {"bytes after the cells", whole + "xy", "not a map file: 623 bytes; a 20 x 30 map has 621"},
        {"a picture larger than any map",
         fixtures::otherKinds().front().bytes + std::string(70000, '\x7f'),
         "is a PNG image, not a map file"},
        {"noise larger than any map", fixtures::noiseBytes(70000, 3),
         "not a map file: 70000 bytes; a map has at most 65046"},
    };
    // Adds one case per sample kind, with the wording taken from the kind's own name. A new kind
    // in the fixture is therefore covered here without a change, unless the tool gives it advice
    // of its own as it does for the two Tiled formats and for text.
    for (const fixtures::OtherKind& kind : fixtures::otherKinds()) {
        std::string message = std::string("is ") + kind.name + ", not a map file";
        if (std::string(kind.name) == "a Tiled map") {
            message = "is a Tiled map: use canyon-run-maptool import-tmx";
        }
        if (std::string(kind.name) == "Tiled JSON") {
            message = "is Tiled JSON, which is not read: save it as .tmx";
        }
        if (std::string(kind.name) == "a text file") message += layout_hint;
        cases.push_back({kind.what, kind.bytes, message});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string map = scratch.file("course.map");
        write_file(map, c.bytes);
        // The whole line is compared, not a part of it, so the three commands cannot drift apart
        // in wording or add a second line.
        const std::string line = "maptool: " + map + ": " + c.message + "\n";
        const std::string commands[] = {
            "check " + quoted(map), "print " + quoted(map),
            "export-tmx " + quoted(map) + " " + quoted(scratch.file("out.tmx"))};
        for (const std::string& command : commands) {
            SCOPED_TRACE(command);
            const ToolRun run = run_maptool(scratch, command);
            EXPECT_EQ(run.err, line);
            EXPECT_EQ(run.out, "");
            // The text is shared but the status is not: check answers 2 for a file that is no map,
            // while print and export-tmx answer 1.
            EXPECT_EQ(run.status, command.rfind("check", 0) == 0 ? 2 : 1);
        }
        EXPECT_FALSE(std::filesystem::exists(scratch.file("out.tmx")));
    }
}

TEST(Maptool, TheSystemsPasswordFileIsNoCourse) {
    // Skips where the system has no such file. The test reads the real one, whose content differs
    // from machine to machine, so the expected message may depend on nothing but its being text.
    if (!std::filesystem::is_regular_file("/etc/passwd")) GTEST_SKIP() << "no /etc/passwd";
    ScratchDir scratch("maptool-passwd");
    const ToolRun run = run_maptool(scratch, "check /etc/passwd");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "maptool: /etc/passwd: is a text file, not a map file (maptool build makes a "
              "map of a layout)\n");
}

// The game plays a map whose last cells are missing as open ground; the checker will not
// vouch for such a file, since what it checks must be what every reader reads.
TEST(Maptool, RefusesToCheckAShortMap) {
    ScratchDir scratch("maptool-short");
    MapData course = open_course(20, 40);
    // Closes the lane across row 30: cells 604 to 615, between the walls that are already there.
    // The craft cannot get round it, so the whole map costs exactly one crash.
    for (int column = 4; column < 16; ++column) course.cells[30 * 20 + column] = 95;
    const std::string whole = map_text(course);
    write_file(scratch.file("whole.map"), whole);
    // Keeps the header and rows 0 to 28, 21 + 580 = 601 bytes, which cuts off the wall in row 30.
    // Read with the missing rows as open ground, this file would seem to need no crash, so a
    // verdict on it would contradict the one on the whole map.
    write_file(scratch.file("short.map"), whole.substr(0, 21 + 29 * 20));
    const ToolRun whole_run = run_maptool(scratch, "check " + quoted(scratch.file("whole.map")));
    EXPECT_NE(whole_run.out.find("fewest crashes: 1\n"), std::string::npos) << whole_run.out;
    const ToolRun short_run = run_maptool(scratch, "check " + quoted(scratch.file("short.map")));
    EXPECT_EQ(short_run.status, 2);
    EXPECT_EQ(short_run.out, "");
    EXPECT_EQ(short_run.err, "maptool: " + scratch.file("short.map") +
                                 ": not a map file: 601 bytes; a 20 x 40 map has 821\n");
}

// import-tmx reads Tiled's XML only: a map saved as JSON, or a file of another kind, is said
// to be what it is.
TEST(Maptool, ImportTmxSaysWhatAFileIsInstead) {
    ScratchDir scratch("maptool-import-what");
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"course.tmj", fixtures::kTmj, "is Tiled JSON, which is not read: save it as .tmx"},
        {"course.png", fixtures::otherKinds().front().bytes, "is a PNG image, not a Tiled map"},
        {"course.map", map_text(open_course(20, 30)), "is a Canyon Run map, not a Tiled map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(scratch.file(c.name), c.bytes);
        const ToolRun run = run_maptool(scratch, "import-tmx " + quoted(scratch.file(c.name)) +
                                                     " " + quoted(scratch.file("out.map")));
        EXPECT_EQ(run.status, 1);
        // An exact comparison, so the refusal must be a single line naming the input. The map case
        // also shows that the tool recognises its own format when it is handed to the wrong
        // command.
        EXPECT_EQ(run.err, "maptool: " + scratch.file(c.name) + ": " + c.message + "\n");
        EXPECT_FALSE(std::filesystem::exists(scratch.file("out.map")));
    }
}

TEST(Maptool, CheckShowsTheLaneAndWarnsOfOtherWidths) {
    ScratchDir scratch("maptool-lane");
    struct Case {
        int width;
        int height;
        std::string lane;     // on standard output
        std::string warning;  // on standard error after "FILE: warning: "; empty: none
    };
    // In the courses of 30 rows and more the lane ends seven below the row count: 250 gives 243,
    // 40 gives 33 and 30 gives 23. With 10 rows it runs to the last row, 9, and with none there is
    // no range to print. The widths cover wider than the window, narrower but still holding the
    // lane, and narrower than the lane's last column, 15.
    const Case cases[] = {
        {20, 250, "lane: columns 4-15, rows 8-243 of 250", ""},
        {20, 40, "lane: columns 4-15, rows 8-33 of 40", ""},
        {20, 10, "lane: columns 4-15, rows 8-9 of 10", ""},
        {20, 0, "lane: columns 4-15, no rows of 0", ""},
        {24, 30, "lane: columns 4-15, rows 8-23 of 30",
         "the course is 24 cells wide, not 20: columns 20-23 never show and the craft never "
         "reaches them"},
        {16, 30, "lane: columns 4-15, rows 8-23 of 30",
         "the course is 16 cells wide, not 20: the window shows nothing right of column 15"},
        {10, 30, "lane: columns 4-15, rows 8-23 of 30",
         "the course is 10 cells wide, not 20: the window shows nothing right of column 9, and "
         "the craft flies over columns 10-15 where nothing is solid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lane);
        const std::string map = scratch.file("lane.map");
        write_file(map, map_text(open_course(c.width, c.height)));
        const ToolRun run = run_maptool(scratch, "check " + quoted(map));
        // The lane line is searched for within the output, since check prints more than this.
        // Standard error is compared whole below, so a course 20 cells wide must give no warning
        // at all.
        EXPECT_NE(run.out.find(c.lane + " (the play is won when the last row reaches the "
                                        "window's bottom)\n"),
                  std::string::npos)
            << run.out;
        EXPECT_EQ(run.err,
                  c.warning.empty() ? "" : "maptool: " + map + ": warning: " + c.warning + "\n");
    }
}

TEST(Maptool, ThePlanGoesAnywhereAmongTheArguments) {
    ScratchDir scratch("maptool-plan");
    const std::string course = quoted(data_path("meadow.map"));
    // Each order writes to a file of its own, so a run that wrote no plan cannot be hidden by the
    // file of an earlier one. The third uses the joined form with '='.
    const std::string orders[] = {
        "check " + course + " --plan " + quoted(scratch.file("after.replay")),
        "check --plan " + quoted(scratch.file("before.replay")) + " " + course,
        "check --plan=" + quoted(scratch.file("joined.replay")) + " " + course,
    };
    for (const std::string& order : orders) {
        SCOPED_TRACE(order);
        const ToolRun run = run_maptool(scratch, order);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
    }
    const std::vector<unsigned char> plan = file_bytes(scratch.file("after.replay"));
    // Without this check, three empty plans would compare equal and the test would pass.
    EXPECT_FALSE(plan.empty());
    EXPECT_EQ(file_bytes(scratch.file("before.replay")), plan);
    EXPECT_EQ(file_bytes(scratch.file("joined.replay")), plan);
}

TEST(Maptool, HelpAndVersionInTheGnuStyle) {
    ScratchDir scratch("maptool-help");
    const ToolRun help = run_maptool(scratch, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // Help that was asked for goes to standard output with status 0, while misuse, tested at the
    // end with an unknown command, goes to standard error with status 2. Scripts can rely on that
    // split. The general help begins with a capital "Usage", the help of a single command with a
    // small one.
    EXPECT_EQ(help.out.rfind("Usage: maptool COMMAND ARGUMENT...\n", 0), 0u) << help.out;
    for (const char* line :
         {"  build LAYOUT.txt OUT.map\n", "  print IN.map\n",
          "  pack COURSE.map [--replay FILE] [--title T] [--author A] OUT.canyon\n",
          "  inspect IN.canyon\n", "  import-tmx IN.tmx OUT.map [--layer NAME] [--sheet NAME]\n",
          "  export-tmx IN.map OUT.tmx\n", "  check COURSE.map [--plan OUT.replay]\n",
          "  generate --seed N [--difficulty easy|normal|hard] [--rows R] OUT.map\n", "  --help ",
          "  --version "}) {
        EXPECT_NE(help.out.find(line), std::string::npos) << line;
    }
    const ToolRun version = run_maptool(scratch, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("maptool (canyon-run) ") + CANYON_RUN_VERSION + "\n");
    const ToolRun command_help = run_maptool(scratch, "check --help");
    EXPECT_EQ(command_help.status, 0);
    EXPECT_EQ(command_help.out.rfind("usage: maptool check COURSE.map [--plan OUT.replay]\n", 0),
              0u);
    const ToolRun unknown = run_maptool(scratch, "frobnicate");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err.rfind("maptool: unknown command 'frobnicate'\n", 0), 0u) << unknown.err;
}

// The maker packs a course with the checker's run; what inspect reads back is what went in.
TEST(Maptool, PacksACourseWithItsRunAndInspectsThePackAsTheGameWill) {
    ScratchDir scratch("maptool-pack");
    const std::string course = scratch.file("canyon.map");
    write_file(course, map_text(open_course(20, 40)));
    // These 21 characters are the whole sheet file; the inspect output further down must give this
    // length, so changing the text means changing the number there.
    write_file(scratch.file("rock.bmp"), "BM a sheet of its own");
    MapData other = open_course(20, 40);
    other.sheet = "rock.bmp";
    write_file(scratch.file("own.map"), map_text(other));
    const std::string plan = scratch.file("best.replay");
    // The run has to be recorded before packing and on this very course, because pack refuses a
    // replay of another one.
    ASSERT_EQ(run_maptool(scratch, "check " + quoted(course) + " --plan " + quoted(plan)).status,
              0);
    const std::string pack = scratch.file("canyon.canyon");
    // The title holds spaces and so is quoted for the shell. One option is given as two words and
    // the other joined with '=', which covers both forms in one call.
    const ToolRun made =
        run_maptool(scratch, "pack " + quoted(course) + " --replay " + quoted(plan) +
                                 " --title 'Canyon of Doom' --author=Anna " + quoted(pack));
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, "");
    EXPECT_EQ(made.out, "");
    const ToolRun inspected = run_maptool(scratch, "inspect " + quoted(pack));
    EXPECT_EQ(inspected.status, 0) << inspected.err;
    EXPECT_EQ(inspected.err, "");
    // The expected hash and run are worked out here from the same course and the same replay file,
    // instead of being written down as fixed text. The test then still holds when the way of
    // hashing or the checker's choice of run changes, as long as the tool and these classes agree.
    rules::CourseCells cells;
    cells.read(map_text(open_course(20, 40)));
    replay::Replay best;
    // An ASSERT, because best.end is used in the expected text and would say nothing about the run
    // if the file had not been read.
    ASSERT_TRUE(replay::readFile(plan, best, nullptr));
    EXPECT_EQ(inspected.out, "title: Canyon of Doom\nauthor: Anna\npar: 0\nhash: " +
                                 rules::hashText(cells.contentHash()) +
                                 "\ncourse: 20 x 40 cells, tile sheet tiles.bmp (the game's "
                                 "own)\nmaker's run: " +
                                 describe(best.end) + "\n");
    // A course with a sheet of its own beside it takes the sheet along; without --title its
    // file name is the title.
    const std::string own = scratch.file("own.canyon");
    ASSERT_EQ(
        run_maptool(scratch, "pack " + quoted(scratch.file("own.map")) + " " + quoted(own)).status,
        0);
    const ToolRun ownInspected = run_maptool(scratch, "inspect " + quoted(own));
    EXPECT_NE(ownInspected.out.find("title: own\nauthor: (not said)\n"), std::string::npos)
        << ownInspected.out;
    EXPECT_NE(ownInspected.out.find("tile sheet rock.bmp (in the pack, 21 bytes)\nmaker's run: "
                                    "none\n"),
              std::string::npos)
        << ownInspected.out;
}

TEST(Maptool, PackRefusesWhatTheGameWouldAndWritesNothing) {
    ScratchDir scratch("maptool-pack-bad");
    const std::string course = scratch.file("canyon.map");
    write_file(course, map_text(open_course(20, 40)));
    MapData walled = open_course(20, 60);
    // Fills rows 8 to 51 from edge to edge, cells 160 to 1039. Unlike the single closed row in
    // RefusesToCheckAShortMap, which costs one crash, a wall this deep leaves no way to finish.
    for (std::size_t i = 20 * 8; i < 20 * 52; ++i) walled.cells[i] = 97;
    write_file(scratch.file("walled.map"), map_text(walled));
    write_file(scratch.file("long.map"), map_text(open_course(20, 50)));
    // Records a run on the course of 50 rows. The second case offers it with the course of 40
    // rows, and the refusal names long.map, the course it was recorded on.
    ASSERT_EQ(run_maptool(scratch, "check " + quoted(scratch.file("long.map")) + " --plan " +
                                       quoted(scratch.file("other.replay")))
                  .status,
              0);
    const std::string out = scratch.file("out.canyon");
    struct Case {
        std::string arguments;
        int status;
        std::string message;  // after "maptool: "; empty: the usage
    };
    // The title has 41 characters, one over the limit. A pack name without .canyon counts as
    // misuse and gives 2, while a course, replay or title that is refused gives 1.
    const Case cases[] = {
        {"pack " + quoted(scratch.file("walled.map")) + " " + quoted(out), 1,
         scratch.file("walled.map") +
             ": the course cannot be finished, and a pack takes only courses that can be"},
        {"pack " + quoted(course) + " --replay " + quoted(scratch.file("other.replay")) + " " +
             quoted(out),
         1,
         scratch.file("other.replay") + ": recorded on another course (long.map), not on " +
             course},
        {"pack " + quoted(course) + " --title " + quoted(std::string(41, 'x')) + " " + quoted(out),
         1, "the title is longer than 40 characters"},
        {"pack " + quoted(course) + " " + quoted(scratch.file("out.zip")), 2,
         scratch.file("out.zip") + ": a course pack's name ends in .canyon"},
        {"pack " + quoted(course), 2, ""},
        {"pack " + quoted(course) + " --frobnicate x " + quoted(out), 2, ""},
        {"inspect " + quoted(course), 1, course + ": not a ZIP archive"},
        {"inspect", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = run_maptool(scratch, c.arguments);
        EXPECT_EQ(run.status, c.status);
        if (c.message.empty()) {
            EXPECT_NE(run.err.find("usage: maptool"), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.err, "maptool: " + c.message + "\n");
        }
        // Looked at after each case, so that a pack left behind is reported under the arguments
        // that made it.
        EXPECT_FALSE(std::filesystem::exists(out));
        EXPECT_FALSE(std::filesystem::exists(scratch.file("out.zip")));
    }
}

// The same arguments give the same bytes, from any run of the tool: an exact map file of the
// shipped sheet that the checker finds finishable.
TEST(Maptool, GeneratesTheSameCourseFromTheSameArguments) {
    ScratchDir scratch("maptool-generate");
    const std::string first = scratch.file("first.map");
    const std::string second = scratch.file("second.map");
    const ToolRun made = run_maptool(scratch, "generate --seed 20240229 " + quoted(first));
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out + made.err, "");
    // Spells out 200 rows and normal difficulty, which the first run left to the defaults, in
    // another order and with both ways of giving a value. Equal bytes thus pin the defaults as
    // well as the repeatability.
    ASSERT_EQ(run_maptool(scratch, "generate " + quoted(second) +
                                       " --rows=200 --difficulty normal --seed=20240229")
                  .status,
              0);
    const std::vector<unsigned char> bytes = file_bytes(first);
    EXPECT_EQ(file_bytes(second), bytes);
    EXPECT_EQ(bytes.size(), 21u + 20u * 200u);
    const MapData map = content::decode_map(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(map.sheet, "tiles.bmp");
    EXPECT_EQ(run_maptool(scratch, "check " + quoted(first)).status, 0);

    struct Case {
        const char* arguments;
        int rows;
    };
    // The first two differ from the course above in difficulty or seed alone and have the same
    // size. The last two take the smallest and the greatest number of rows allowed, 16 and 255.
    const Case others[] = {{"--seed 20240229 --difficulty hard", 200},
                           {"--seed 20240230", 200},
                           {"--seed 20240229 --rows 16", 16},
                           {"--seed 20240229 --rows 255 --difficulty easy", 255}};
    for (const Case& other : others) {
        SCOPED_TRACE(other.arguments);
        const std::string path = scratch.file("other.map");
        const ToolRun run =
            run_maptool(scratch, std::string("generate ") + other.arguments + " " + quoted(path));
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<unsigned char> made_bytes = file_bytes(path);
        // The width is fixed at 20 cells: 16 rows make 341 bytes and 255 rows 5121.
        EXPECT_EQ(made_bytes.size(), 21u + 20u * static_cast<unsigned>(other.rows));
        // This tells most in the two cases with 200 rows, where the length is the same and the
        // cells themselves must differ. In the other two the length alone already settles it.
        EXPECT_NE(made_bytes, bytes);
        EXPECT_EQ(run_maptool(scratch, "check " + quoted(path)).status, 0);
    }
}

TEST(Maptool, GenerateRefusesWhatItCannotMakeWithOneLine) {
    ScratchDir scratch("maptool-generate-usage");
    const std::string out = scratch.file("out.map");
    const char* const usage =
        "usage: maptool generate --seed N [--difficulty easy|normal|hard] [--rows R] OUT.map";
    struct Case {
        std::string arguments;
        std::string why;  // said in brackets after the usage; empty for none
    };
    // Seeds are plain decimal digits: a sign and a hexadecimal prefix are refused, and so is
    // 18446744073709551616, which is 2 to the power of 64 and one more than 64 bits can hold. Rows
    // are tried just outside both ends, at 15 and 256. Cases with a wrong number of file names or
    // an unknown option get the usage without a reason.
    const Case cases[] = {
        {"", ""},
        {"--seed 1", ""},
        {"--seed 1 " + quoted(out) + " " + quoted(out), ""},
        {quoted(out), "--seed N is needed"},
        {"--seed -1 " + quoted(out), "--seed takes a whole number"},
        {"--seed 18446744073709551616 " + quoted(out), "--seed takes a whole number"},
        {"--seed 0x10 " + quoted(out), "--seed takes a whole number"},
        {"--seed 1 --difficulty insane " + quoted(out), "--difficulty is easy, normal or hard"},
        {"--seed 1 --rows 15 " + quoted(out), "--rows takes 16 to 255"},
        {"--seed 1 --rows 256 " + quoted(out), "--rows takes 16 to 255"},
        {"--seed 1 --rows many " + quoted(out), "--rows takes 16 to 255"},
        {"--seed 1 --width 30 " + quoted(out), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = run_maptool(scratch, "generate " + c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // The branch that adds the reason makes the conditional a std::string, so usage, a plain
        // pointer, can be joined to it. The result is a single line, reason included.
        EXPECT_EQ(run.err, usage + (c.why.empty() ? "" : " (" + c.why + ")") + "\n");
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // These arguments are in order and the file is what fails, so the status is 1 rather than 2
    // and the message names the path instead of the usage.
    const ToolRun unwritable =
        run_maptool(scratch, "generate --seed 1 " + quoted(scratch.file("no/such/folder.map")));
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(count_of(unwritable.err, "\n"), 1u) << unwritable.err;
    EXPECT_NE(unwritable.err.find("no/such/folder.map"), std::string::npos) << unwritable.err;
}

// Tiled shows no tiles, and the game finds no sheet beside the map, when the tileset's image
// is not where the map says: the import goes on, but says so.
TEST(Maptool, ImportWarnsOfATilesetImageThatIsNotThere) {
    ScratchDir scratch("maptool-image");
    const std::string copy = scratch.file("copy.map");
    // Reading and writing are both binary, so this is an exact copy. It stands alone in the
    // scratch folder, so the export made from it has no sheet to refer to, while the one made from
    // the data folder has.
    write_file(copy, text_of(data_path("test.map")));  // without its sheet beside it
    std::filesystem::create_directory(scratch.file("with"));
    std::filesystem::create_directory(scratch.file("without"));
    ASSERT_EQ(run_maptool(scratch, "export-tmx " + quoted(data_path("test.map")) + " " +
                                       quoted(scratch.file("with/course.tmx")))
                  .status,
              0);
    ASSERT_EQ(run_maptool(scratch, "export-tmx " + quoted(copy) + " " +
                                       quoted(scratch.file("without/course.tmx")))
                  .status,
              0);
    const ToolRun with =
        run_maptool(scratch, "import-tmx " + quoted(scratch.file("with/course.tmx")) + " " +
                                 quoted(scratch.file("with.map")));
    EXPECT_EQ(with.status, 0);
    EXPECT_EQ(with.err, "");
    const std::string tmx = scratch.file("without/course.tmx");
    const ToolRun without = run_maptool(
        scratch, "import-tmx " + quoted(tmx) + " " + quoted(scratch.file("without.map")));
    EXPECT_EQ(without.status, 0);
    // The warning gives the full path that was tried, next to the .tmx file. The status above is
    // still 0, because the cells do not depend on the image.
    EXPECT_EQ(without.err, "maptool: " + tmx + ": warning: the tileset's image " +
                               scratch.file("without/tiles.bmp") +
                               ": No such file or directory; the game looks for the sheet "
                               "'tiles.bmp' beside the map, then in its content folder\n");
    // Proves that the warning took nothing from the result: exporting and importing again gives
    // back the shipped map byte for byte.
    EXPECT_EQ(file_bytes(scratch.file("without.map")), file_bytes(data_path("test.map")));
}

TEST(MapLayout, ALayoutWithoutRowsIsRefusedUnlessItsSizeSaysSo) {
    try {
        // The blank line after "map" is not a row, so this layout has none. Without a size line
        // that is refused, since an empty map could as well be a forgotten one.
        content::parse_layout("sheet t\ntile . 0\nmap\n\n");
        ADD_FAILURE() << "accepted";
    } catch (const content::MapError& error) {
        EXPECT_NE(std::string(error.what()).find("no rows after the 'map' line"), std::string::npos)
            << error.what();
    }
    // The size line gives the width that no row is there to show. Maps such as the 7 x 0 one in
    // PrintThenBuildGivesTheSameBytes need this to keep their dimensions through the text. No tile
    // line is needed either.
    const MapData empty = content::parse_layout("sheet t\nsize 3 0\nmap\n");
    EXPECT_EQ(empty.width, 3);
    EXPECT_EQ(empty.height, 0);
}

}  // namespace
}  // namespace content_test
