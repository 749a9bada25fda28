// The course generator: its random numbers are the same everywhere, a request
// always gives the same course, every course can be finished with a par in
// its difficulty's band, and the course of the day is made from the UTC date
// and written once. (GenerateSweep.cpp runs hundreds of seeds.)
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "ContentFiles.h"
#include "CourseCells.h"
#include "CourseCheck.h"
#include "CourseGenerator.h"
#include "DailyCourse.h"
#include "FileBytes.h"
#include "Fixtures.h"
#include "MapFile.h"
#include "Random.h"
#include "Terrain.h"

namespace {

using generate::Difficulty;

// How the read went is not checked here. The callers compare the returned bytes with what they
// expect, and a failed read would show there.
std::string readFile(const std::string& path) {
    std::string bytes;
    vorn::FileBytes::read(path, vorn::MapFile::kMaxBytes, bytes, nullptr);
    return bytes;
}

// Rows go to the generator unchecked, so tests can also ask for lengths outside the bounds.
generate::Course courseOf(std::uint64_t seed, Difficulty difficulty, int rows) {
    generate::Request request;
    request.seed = seed;
    request.difficulty = difficulty;
    request.rows = rows;
    return generate::generateCourse(request);
}

// The hash is taken over the cells alone, set with their width and row count. The par is not
// handed in, which is why the table of fixed courses checks it separately.
std::uint32_t hashOf(const generate::Course& course) {
    rules::CourseCells cells;
    cells.set(generate::kColumns, course.rows, course.cells);
    return cells.contentHash();
}

// The checker's verdict, taken afresh: the generator's own word is not enough.
int checkedPar(const generate::Course& course) {
    rules::CourseCells cells;
    cells.set(generate::kColumns, course.rows, course.cells);
    const check::Result result = check::checkCourse(cells);
    // The par is the number of crashes in the checker's result. An unfinishable course gives -1,
    // which lies below every band's low end, so it fails the band check too.
    return result.finishable ? static_cast<int>(result.crashes.size()) : -1;
}

TEST(GenerateRandom, GivesSplitMix64sPublishedSequence) {
    generate::Random zero(0);
    EXPECT_EQ(zero.next(), 0xe220a8397b1dcdafull);
    EXPECT_EQ(zero.next(), 0x6e789e6aa1b965f4ull);
    EXPECT_EQ(zero.next(), 0x06c45d188009454full);
    generate::Random again(0);
    // A second generator with the same seed starts from the first value again, although the other
    // has moved on by three: each object keeps its own state.
    EXPECT_EQ(again.next(), 0xe220a8397b1dcdafull);
}

TEST(GenerateRandom, RangesHoldEveryValueAndNoOther) {
    generate::Random random(7);
    int counts[6] = {};
    // Each of the six values is expected 10000 times, with a standard deviation of about 91, so
    // 500 either way is a wide margin. The seed is fixed, so the counts do not vary between runs.
    for (int i = 0; i < 60000; ++i) counts[random.below(6)] += 1;
    for (int count : counts) {
        EXPECT_GT(count, 9500);
        EXPECT_LT(count, 10500);
    }
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        // Both ends belong to the range: -2 to 2 is five values, and the set must hold all of them
        // after 1000 draws.
        const int value = random.between(-2, 2);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 2);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(random.below(1), 0);
    // Degenerate ranges have defined answers: no values gives 0, and a reversed range gives its
    // first bound, so between(4, 3) is 4.
    EXPECT_EQ(random.below(0), 0);
    EXPECT_EQ(random.between(4, 4), 4);
    EXPECT_EQ(random.between(4, 3), 4);
    for (int i = 0; i < 1000; ++i) {
        // The bound is the largest 32-bit int. A draw that went wrong in conversion to a signed
        // number would turn up negative here.
        const int value = random.below(2147483647);
        ASSERT_GE(value, 0);
    }
    int hits = 0;
    // One in four of 40000 is 10000, again with 500 allowed either way.
    for (int i = 0; i < 40000; ++i) hits += random.chance(1, 4) ? 1 : 0;
    EXPECT_GT(hits, 9500);
    EXPECT_LT(hits, 10500);
}

TEST(GenerateRandom, DerivedSeedsAreStreamsOfTheirOwn) {
    std::set<std::uint64_t> seeds;
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        for (std::uint64_t stream = 0; stream < 50; ++stream) {
            // The set drops duplicates, so a single collision among the 20 x 50 pairs makes it
            // smaller than 1000. Merely adding seed and stream would leave 69 values, 0 to 68.
            seeds.insert(generate::deriveSeed(seed, stream));
        }
    }
    EXPECT_EQ(seeds.size(), 1000u);
    EXPECT_EQ(generate::deriveSeed(5, 9), generate::deriveSeed(5, 9));
}

// Fixed requests give fixed courses, here and on every machine and build; a
// change to the generator that changes a course changes this table.
TEST(Generator, FixedRequestsGiveFixedCourses) {
    struct Case {
        std::uint64_t seed;
        Difficulty difficulty;
        int rows;
        std::uint32_t hash;
        int par;
    };
    // The seeds include the largest 64-bit value, and the lengths run from 16 to 255 rows. Both
    // the hash and the par of each course are pinned.
    const Case cases[] = {
        {1, Difficulty::Easy, 200, 0x2cad829eu, 0},
        {1, Difficulty::Normal, 200, 0x80802f59u, 1},
        {1, Difficulty::Hard, 200, 0xdf2bef6eu, 2},
        {20240229, Difficulty::Normal, 200, 0x323e67b4u, 0},  // a day's course
        {18446744073709551615u, Difficulty::Hard, 200, 0xd9086ba7u, 2},
        {7, Difficulty::Easy, 16, 0xf352fcdfu, 0},
        {7, Difficulty::Hard, 37, 0x8460fc12u, 1},
        {7, Difficulty::Normal, 255, 0xe68202edu, 0},
        {7, Difficulty::Hard, 255, 0x36b555b3u, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + " " +
                     generate::difficultyName(c.difficulty) + " rows " + std::to_string(c.rows));
        const generate::Course course = courseOf(c.seed, c.difficulty, c.rows);
        // On a mismatch the message gives the actual hash in hex, the form the table uses.
        EXPECT_EQ(hashOf(course), c.hash) << std::hex << hashOf(course);
        EXPECT_EQ(course.par, c.par);
    }
}

TEST(Generator, WritesExactlyAMapFileOfTheShippedSheet) {
    for (int rows : {generate::kMinRows, generate::kDefaultRows, generate::kMaxRows}) {
        SCOPED_TRACE(rows);
        const std::string bytes = generate::courseFile(courseOf(3, Difficulty::Normal, rows));
        // 21 bytes do not depend on the length, and each cell takes one more: 200 rows make 21 +
        // 4000 = 4021 bytes.
        EXPECT_EQ(bytes.size(), 21u + 20u * static_cast<unsigned>(rows));
        std::string fault;
        EXPECT_TRUE(vorn::MapFile::exact(bytes, &fault)) << fault;
        const vorn::MapContents map = vorn::MapFile::read(bytes);
        EXPECT_EQ(map.width, 20);
        EXPECT_EQ(map.height, rows);
        EXPECT_EQ(map.sheetName, kTileSheetFile);
        // ASSERT stops at the first bad cell, where EXPECT could report thousands.
        for (std::uint8_t cell : map.cells) ASSERT_LT(cell, 100) << "a tile the sheet lacks";
        // The canyon's walls: every cell beside the lane solid.
        const check::Lane lane = check::laneOf(rows);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < 20; ++column) {
                // The lane's first and last columns are both part of it, so only columns strictly
                // outside them must be solid.
                if (column >= lane.firstColumn && column <= lane.lastColumn) continue;
                // Cells are stored row by row: column 3 of row 2 is at 2 * 20 + 3 = 43.
                ASSERT_TRUE(rules::isSolid(map.cells[static_cast<std::size_t>(row * 20 + column)]))
                    << "column " << column << " row " << row;
            }
        }
    }
}

TEST(Generator, TheSameRequestGivesTheSameBytesAndAnyChangeAnother) {
    const std::string once = generate::courseFile(courseOf(42, Difficulty::Hard, 180));
    EXPECT_EQ(generate::courseFile(courseOf(42, Difficulty::Hard, 180)), once);
    // One base request and three that each change a single field: seed, difficulty, then rows.
    // Four distinct hashes mean that no two of these courses match.
    std::set<std::uint32_t> hashes;
    hashes.insert(hashOf(courseOf(42, Difficulty::Hard, 180)));
    hashes.insert(hashOf(courseOf(43, Difficulty::Hard, 180)));
    hashes.insert(hashOf(courseOf(42, Difficulty::Normal, 180)));
    hashes.insert(hashOf(courseOf(42, Difficulty::Hard, 181)));
    EXPECT_EQ(hashes.size(), 4u);
}

TEST(Generator, ParBandsByDifficulty) {
    struct Case {
        Difficulty difficulty;
        int rows;
        int low;
        int high;
    };
    // Only Hard's low end depends on the length here: it is 0 up to 36 rows and 1 from 37, the
    // shortest course with room for a dogleg.
    const Case cases[] = {
        {Difficulty::Easy, 200, 0, 0}, {Difficulty::Normal, 200, 0, 1},
        {Difficulty::Hard, 200, 1, 5}, {Difficulty::Hard, generate::kMinRows, 0, 5},
        {Difficulty::Hard, 36, 0, 5},  {Difficulty::Hard, 37, 1, 5},
        {Difficulty::Hard, 255, 1, 5},
    };
    for (const Case& c : cases) {
        const generate::ParBand band = generate::parBand(c.difficulty, c.rows);
        EXPECT_EQ(band.low, c.low) << generate::difficultyName(c.difficulty) << " " << c.rows;
        EXPECT_EQ(band.high, c.high) << generate::difficultyName(c.difficulty) << " " << c.rows;
    }
}

// A sample of seeds at the lengths that are special: the fewest rows, the
// longest without room for a dogleg and the shortest with, the most.
TEST(Generator, CoursesOfEveryLengthAreFinishableWithParInBand) {
    const int lengths[] = {16, 17, 36, 37, 120, 255};
    for (Difficulty difficulty : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard}) {
        for (int rows : lengths) {
            for (std::uint64_t seed = 1; seed <= 2; ++seed) {
                SCOPED_TRACE(std::string(generate::difficultyName(difficulty)) + " rows " +
                             std::to_string(rows) + " seed " + std::to_string(seed));
                const generate::Course course = courseOf(seed, difficulty, rows);
                const generate::ParBand band = generate::parBand(difficulty, rows);
                const int par = checkedPar(course);
                // The par the generator claims must match the fresh check, and the band is then
                // tested against the checked value.
                EXPECT_EQ(par, course.par);
                EXPECT_GE(par, band.low);
                EXPECT_LE(par, band.high);
                // Asked separately, because a fallback course could be finishable with a par in
                // the band and so pass the checks above.
                EXPECT_FALSE(course.plain);
            }
        }
    }
}

TEST(Generator, RowsOutsideTheBoundsAreTakenAsTheNearest) {
    EXPECT_EQ(courseOf(1, Difficulty::Easy, 0).rows, generate::kMinRows);
    // The cell count must follow the corrected length, not the requested one: 15 rows become 16,
    // so 320 cells.
    EXPECT_EQ(courseOf(1, Difficulty::Easy, 15).cells.size(), 20u * generate::kMinRows);
    EXPECT_EQ(courseOf(1, Difficulty::Easy, 256).rows, generate::kMaxRows);
}

TEST(Generator, DifficultiesByName) {
    // Starts as Easy, so that Hard can only have come from the parse.
    Difficulty difficulty = Difficulty::Easy;
    EXPECT_TRUE(generate::parseDifficulty("hard", difficulty));
    EXPECT_EQ(difficulty, Difficulty::Hard);
    EXPECT_FALSE(generate::parseDifficulty("Hard", difficulty));
    EXPECT_FALSE(generate::parseDifficulty("", difficulty));
    // Names are case-sensitive, and a failed parse leaves the output as it was: Hard survives both
    // failures.
    EXPECT_EQ(difficulty, Difficulty::Hard);
    EXPECT_STREQ(generate::difficultyName(Difficulty::Normal), "normal");
}

TEST(DailyCourse, TheDateIsTheUtcDayOfTheMoment) {
    struct Case {
        std::int64_t seconds;
        int date;
    };
    // Dates are packed as year * 10000 + month * 100 + day. The pairs sit on either side of
    // midnight, and -1 must round down to the day before 1970, where truncating division would
    // give day 0. 2000 is a leap year because 400 divides it.
    const Case cases[] = {
        {0, 19700101},          {86399, 19700101},        {86400, 19700102},
        {-1, 19691231},         {951782400, 20000229},    {1709251199, 20240229},
        {1709251200, 20240301}, {253402300799, 99991231}, {4107456000, 21000228},
        {4107542400, 21000301},  // 2100 is no leap year
    };
    for (const Case& c : cases) EXPECT_EQ(generate::utcDate(c.seconds), c.date) << c.seconds;
    const int today = generate::todayUtc();
    // The clock decides the value, so only a plausible range can be checked.
    EXPECT_GT(today, 20240000);
    EXPECT_LT(today, 99991232);
}

TEST(DailyCourse, IsTheNormalCourseOfTheDatesSeed) {
    const generate::Request request = generate::dailyRequest(20240229);
    // The date's packed number is itself the seed, so everyone who asks for the same day gets the
    // same course.
    EXPECT_EQ(request.seed, 20240229u);
    EXPECT_EQ(request.difficulty, Difficulty::Normal);
    EXPECT_EQ(request.rows, generate::kDefaultRows);
    EXPECT_EQ(generate::dailyCoursePath("/d", 20240229), "/d/daily/20240229.map");
}

TEST(DailyCourse, IsWrittenOnceIntoThePlayersDataFolder) {
    fixtures::ScratchDir scratch;
    // Nothing here creates these nested folders, so keeping the course has to make the whole
    // chain.
    const std::string data = scratch.path + "/share/canyon-run";
    std::string fault;
    const std::string path = generate::keepDailyCourse(data, 20240229, &fault);
    ASSERT_EQ(path, data + "/daily/20240229.map") << fault;
    EXPECT_EQ(readFile(path),
              generate::courseFile(generate::generateCourse(generate::dailyRequest(20240229))));
    struct stat folder;
    ASSERT_EQ(stat((data + "/daily").c_str(), &folder), 0);
    // The mask removes the file type bits from the mode, leaving the permissions: the owner alone
    // has access.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    // A day's file that is there is the day's course: it is never made again.
    fixtures::writeFile(path, "kept");
    // The text "kept" is no map, yet the path is returned and the file left alone: existing
    // content is not replaced.
    EXPECT_EQ(generate::keepDailyCourse(data, 20240229, &fault), path);
    EXPECT_EQ(readFile(path), "kept");
    EXPECT_NE(generate::keepDailyCourse(data, 20240301, &fault), path);
}

TEST(DailyCourse, SaysWhyItCannotKeepTheCourse) {
    fixtures::ScratchDir scratch;
    std::string fault;
    // An empty path signals failure, and the reason is put in the fault text.
    EXPECT_EQ(generate::keepDailyCourse("", 20240229, &fault), "");
    EXPECT_NE(fault.find("no data folder"), std::string::npos) << fault;
    // A plain file stands where the data folder should be, so no daily folder can be created
    // beneath it.
    fixtures::writeFile("blocked", "a file where the folder should be");
    // Cleared so that the message of the first failure cannot satisfy the checks on the second.
    fault.clear();
    EXPECT_EQ(generate::keepDailyCourse(scratch.path + "/blocked", 20240229, &fault), "");
    EXPECT_NE(fault.find("blocked"), std::string::npos) << fault;
    // The reason must fit on one line.
    EXPECT_EQ(fault.find('\n'), std::string::npos);
}

}  // namespace
