// The editor's files: a course read for editing only when it is a whole map
// file, written back byte for byte in the map format, and its autosave
// beside it; the rules of a course's name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "CourseFile.h"
#include "CourseName.h"
#include "Fixtures.h"

namespace {

// Gives back the whole file unchanged, NUL bytes included, for comparing byte by byte. A file that
// cannot be opened comes back as an empty string, with no error raised.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool isThere(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

}  // namespace

TEST(CourseFile, ReadsOnlyWholeMapsWithCells) {
    fixtures::ScratchDir scratch;
    fixtures::writeFile("good.map", fixtures::mapBytes(3, 2, "tiles.bmp", {0, 1, 2, 95, 96, 97}));
    vorn::MapContents course;
    // Starts as true, so the false expected below can only have been set by the read.
    bool missing = true;
    std::string error;
    ASSERT_TRUE(editor::readCourse("good.map", course, &missing, &error)) << error;
    EXPECT_FALSE(missing);
    EXPECT_EQ(course.width, 3);
    // Cells are stored row by row: in a map 3 wide, index 5 is column 2 of row 1, the last one.
    EXPECT_EQ(course.cells[5], 97);
    EXPECT_EQ(course.sheetName, "tiles.bmp");

    struct Case {
        const char* what;
        std::string bytes;
        const char* fault;
    };
    // The sizes in the faults are 21 bytes before the cells plus one byte a cell: 3 x 2 needs 21 +
    // 6 = 27, so two cells make 23 and seven make 28. Texts holding a NUL are given their length,
    // or they would end at it.
    const Case refused[] = {
        {"short", fixtures::mapBytes(3, 2, "tiles.bmp", {0, 1}),
         "good.map: not a map file: 23 bytes; a 3 x 2 map has 27"},
        {"long", fixtures::mapBytes(3, 2, "tiles.bmp", {0, 1, 2, 3, 4, 5, 6}),
         "good.map: not a map file: 28 bytes; a 3 x 2 map has 27"},
        {"a picture", "\x89PNG\r\n\x1a\n" + std::string(40, 'x'),
         "good.map: is a PNG image, not a map file"},
        {"a Tiled map", "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\">",
         "good.map: is a Tiled map: use canyon-run-maptool import-tmx"},
        {"junk after the sheet name",
         std::string("VMAP\x01\x01", 6) + std::string("ab\0cd\0\0\0\0\0\0\0\0\0\0", 15) + "\x08",
         "good.map: is not a map file: the tile sheet name has bytes after its terminating NUL"},
        {"no cells", fixtures::mapBytes(0, 0, "tiles.bmp", {}),
         "good.map: is an empty course, with no cells"},
        {"too large", std::string(vorn::MapFile::kMaxBytes + 1, '\1'),
         "good.map: not a map file: 65047 bytes; a map has at most 65046"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, so every fault begins with the same name.
        fixtures::writeFile("good.map", c.bytes);
        EXPECT_FALSE(editor::readCourse("good.map", course, &missing, &error));
        // A file that is there but refused must not be reported as missing; only the absent one
        // after the loop is.
        EXPECT_FALSE(missing);
        EXPECT_EQ(error, c.fault);
    }
    EXPECT_FALSE(editor::readCourse("nothing.map", course, &missing, &error));
    EXPECT_TRUE(missing);
}

TEST(CourseFile, WritesTheMapFormatExactlyAndAtomically) {
    fixtures::ScratchDir scratch;
    vorn::MapContents course = editor::newCourse();
    // In a course 20 wide, cell 21 is row 1, column 1, and lands at byte 21 + 21 = 42 of the file.
    course.cells[21] = 95;
    std::string error;
    ASSERT_TRUE(editor::writeCourse("new.map", course, &error)) << error;
    const std::string bytes = fileBytes("new.map");
    ASSERT_EQ(bytes.size(), 21u + 20 * 60);
    // Width and height take one byte each: 0x14 is 20 and 0x3c is 60.
    EXPECT_EQ(bytes.substr(0, 6), std::string("VMAP\x14\x3c", 6));
    EXPECT_EQ(bytes.substr(6, 15), std::string("tiles.bmp\0\0\0\0\0\0", 15));
    EXPECT_EQ(static_cast<unsigned char>(bytes[21 + 21]), 95);
    // Searches from byte 43, just after the changed cell, to the end: finding nothing means all of
    // it is zero.
    EXPECT_EQ(bytes.find_first_not_of('\0', 22 + 21), std::string::npos);

    // Into a folder that cannot be written: the old file as it was, nothing left behind.
    ASSERT_EQ(mkdir("locked", 0700), 0);
    fixtures::writeFile("locked/old.map", "old");
    ASSERT_EQ(chmod("locked", 0500), 0);
    // Root may write whatever the folder's mode says, so the refusal can only be expected of other
    // users.
    if (geteuid() != 0) {
        EXPECT_FALSE(editor::writeCourse("locked/old.map", course, &error));
        // Only the text up to the colon is compared; what follows it is left open.
        EXPECT_EQ(error.substr(0, 27), "cannot save locked/old.map:");
        EXPECT_EQ(fileBytes("locked/old.map"), "old");
    }
    // Entries in a folder can be removed only while it is writable, so the mode is put back before
    // the scratch folder goes out of scope.
    chmod("locked", 0700);
}

TEST(CourseFile, TheAutosaveLivesBesideTheCourseHidden) {
    EXPECT_EQ(editor::autosavePath("/home/me/courses/canyon.map"),
              "/home/me/courses/.canyon.map.autosave");
    EXPECT_EQ(editor::autosavePath("canyon.map"), ".canyon.map.autosave");
    // The name of a course not yet named is none a player can type.
    EXPECT_FALSE(editor::nameFault("new course").empty());
    EXPECT_EQ(editor::unnamedPath("/c"), "/c/new course.map");

    fixtures::ScratchDir scratch;
    vorn::MapContents course;
    std::time_t when = 0;
    EXPECT_FALSE(editor::readAutosave("canyon.map", course, &when));
    vorn::MapContents changed = editor::newCourse();
    changed.cells[5] = 99;
    std::string error;
    ASSERT_TRUE(editor::writeAutosave("canyon.map", changed, &error)) << error;
    // Autosaving must not create or touch the course's own file.
    EXPECT_FALSE(isThere("canyon.map"));
    ASSERT_TRUE(editor::readAutosave("canyon.map", course, &when));
    EXPECT_EQ(course.cells, changed.cells);
    // The time handed back is that of the save just made, with a minute's slack for a slow run.
    EXPECT_LE(std::abs(std::difftime(std::time(nullptr), when)), 60.0);
    editor::removeAutosave("canyon.map");
    EXPECT_FALSE(isThere(".canyon.map.autosave"));

    // A damaged autosave is no autosave.
    fixtures::writeFile(".canyon.map.autosave", "VMAP\x14");
    EXPECT_FALSE(editor::readAutosave("canyon.map", course, &when));
}

TEST(CourseFile, TheTimeOfAnAutosaveIsTheClockOrTheDateAndTheClock) {
    std::tm noon{};
    noon.tm_year = 124;
    noon.tm_mon = 4;
    noon.tm_mday = 3;
    noon.tm_hour = 14;
    noon.tm_min = 5;
    // Leaves it to mktime to work out whether daylight saving applies, so 14:05 stays 14:05 in any
    // time zone. Years count from 1900 and months from 0, which makes this 3 May 2024.
    noon.tm_isdst = -1;
    const std::time_t when = std::mktime(&noon);
    // An hour later is still the same day, so the clock is enough; two days later the date is
    // needed too.
    EXPECT_EQ(editor::timeOfDay(when, when + 3600), "14:05");
    EXPECT_EQ(editor::timeOfDay(when, when + 2 * 86400), "3 May 14:05");
}

TEST(CourseName, LettersDigitsDashAndUnderscoreUpToThirtyOne) {
    EXPECT_EQ(editor::nameFault("canyon_2-hard"), "");
    EXPECT_EQ(editor::nameFault(std::string(31, 'a')), "");
    EXPECT_EQ(editor::nameFault(std::string(32, 'a')), "A name has at most 31 characters.");
    EXPECT_EQ(editor::nameFault(""), "A course needs a name.");
    // Among these are a path out of the folder, a name with its own extension, and a letter
    // outside ASCII, which is two bytes in UTF-8.
    for (const char* bad : {"a b", "../x", "a.map", "caf\xc3\xa9", "tab\t", ".hidden"}) {
        EXPECT_EQ(editor::nameFault(bad), "A name may hold only letters, digits, - and _.") << bad;
    }
    EXPECT_EQ(editor::coursePath("/c", "mine"), "/c/mine.map");
}
