// The headless side of replays: a course read without the library exactly
// as the game's map reads it, and the verifier, which plays a replay's
// steering over the course with the rules alone.
#include <gtest/gtest.h>

#include "CourseCells.h"
#include "CourseCheck.h"
#include "Fixtures.h"
#include "Map.h"
#include "OtherKinds.h"
#include "Replay.h"
#include "Verify.h"

namespace {

const int kSolid = 97;

// A walled course of 20 columns with a wall across row 25, open at column 9.
std::vector<int> gatedCells(int rows) {
    // Columns 4 to 15 are open. Cells go out row by row, so the gap in the cross wall is at index
    // 25 * 20 + 9 = 509; with 25 rows or fewer there is no cross wall.
    std::vector<int> cells;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 20; ++column) {
            const bool wall = column < 4 || column > 15 || (row == 25 && column != 9);
            cells.push_back(wall ? kSolid : 0);
        }
    }
    return cells;
}

void writeCourse(const std::string& name, const std::vector<int>& cells,
                 const std::string& sheet = "tiles.bmp") {
    // The height comes from the cell count: 800 cells give 40 rows, so header and cells agree
    // whenever the cells fill whole rows.
    fixtures::writeFile(name,
                        fixtures::mapBytes(20, static_cast<int>(cells.size() / 20), sheet, cells));
}

// The checker's best run on the course in file, as a replay.
replay::Replay planFor(const std::string& file) {
    rules::CourseCells course;
    // EXPECT rather than ASSERT, since GoogleTest's fatal checks return without a value and cannot
    // stand in a function that returns a replay.
    EXPECT_TRUE(course.load(file, nullptr));
    const check::Result result = check::checkCourse(course);
    return replay::runOn(course.contentHash(), file, result.plan, result.end);
}

std::string verify(const std::string& replayFile, const std::string& course, int expectedStatus,
                   bool courseGiven = false) {
    // The status is checked here, 0 when the replay holds and 1 when it is refused; the line is
    // left for the caller to compare.
    std::string line;
    EXPECT_EQ(verifyReplay(replayFile, course, courseGiven, &line), expectedStatus) << line;
    return line;
}

class VerifyTest : public ::testing::Test {
protected:
    fixtures::ScratchDir dir;
};

}  // namespace

// vorn::Map is the reference: both readers load the same file, then heights and tiles must agree.
// Broken files count too, so load() has to succeed even on the empty and junk ones.
TEST(CourseCells, ReadsEveryFileAsTheGamesMapDoes) {
    fixtures::ScratchDir dir;
    const std::vector<int> cells = {1, 2, 95, 96, 97, 98, 99, 255, 0, 94, 7, 200};
    struct Case {
        const char* what;
        std::string bytes;
    };
    // With the nine-letter sheet name the header takes 21 bytes, so substr(0, 12) stops inside it.
    // The 2 x 2 case is given 12 cells for 4 places, which leaves 8 over.
    const Case cases[] = {
        {"whole", fixtures::mapBytes(4, 3, "tiles.bmp", cells)},
        {"ends in the cells", fixtures::mapBytes(4, 3, "tiles.bmp", {1, 2, 95})},
        {"ends in the header", fixtures::mapBytes(4, 3, "tiles.bmp", {}).substr(0, 12)},
        {"bytes after the cells", fixtures::mapBytes(2, 2, "t", cells)},
        {"rows but no width", fixtures::mapBytes(0, 9, "tiles.bmp", cells)},
        {"empty", ""},
        {"junk", std::string(300, '\xff')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::writeFile("course.map", c.bytes);
        const vorn::Map map("course.map");
        rules::CourseCells course;
        ASSERT_TRUE(course.load("course.map", nullptr));
        ASSERT_EQ(course.getHeight(), map.getHeight());
        // Runs from -1 to 256 so that tiles outside the course are compared as well. ASSERT stops
        // at the first difference; EXPECT could report up to 258 * 258 of them for one file.
        for (int row = -1; row <= 256; ++row) {
            for (int column = -1; column <= 256; ++column) {
                ASSERT_EQ(course.getTile(column, row), map.getTile(column, row))
                    << column << "," << row;
            }
        }
    }
}

TEST(CourseCells, HashesWhatDecidesAPlay) {
    rules::CourseCells a;
    rules::CourseCells b;
    const std::vector<std::uint8_t> cells = {0, 97, 0, 0, 0, 0};
    a.set(3, 2, cells);
    b.set(3, 2, cells);
    EXPECT_EQ(a.contentHash(), b.contentHash());
    b.set(2, 3, cells);
    EXPECT_NE(a.contentHash(), b.contentHash()) << "the same bytes in another shape";
    std::vector<std::uint8_t> moved = cells;
    std::swap(moved[1], moved[2]);
    // Back to a's shape, with 97 moved from index 1 to index 2, so position alone sets the two
    // apart.
    b.set(3, 2, moved);
    EXPECT_NE(a.contentHash(), b.contentHash()) << "an obstacle moved";
    b.set(0, 0, {});
    a.set(0, 0, {});
    EXPECT_EQ(a.contentHash(), b.contentHash());
}

TEST(CourseCells, AWholeMapOnlyWhenTheCourseIsThePlayers) {
    fixtures::ScratchDir dir;
    const std::vector<int> cells = {1, 2, 95, 96, 97, 98};
    fixtures::writeFile("whole.map", fixtures::mapBytes(3, 2, "tiles.bmp", cells));
    // A 3 x 2 map needs six cells. With three, the file is 21 header bytes plus 3, the 24 in the
    // message, against 21 + 6 = 27.
    fixtures::writeFile("cut.map", fixtures::mapBytes(3, 2, "tiles.bmp", {1, 2, 95}));
    rules::CourseCells course;
    std::string error;
    EXPECT_TRUE(course.loadWhole("whole.map", &error)) << error;
    EXPECT_EQ(course.getTile(2, 1), 98);
    EXPECT_FALSE(course.loadWhole("cut.map", &error));
    EXPECT_EQ(error, "cut.map: not a map file: 24 bytes; a 3 x 2 map has 27");
    // The two rows from whole.map must be gone: a refused load leaves the course empty.
    EXPECT_EQ(course.getHeight(), 0);
    EXPECT_FALSE(course.loadWhole("missing.map", &error));
    EXPECT_EQ(error, "missing.map: No such file or directory");
    EXPECT_TRUE(course.load("cut.map", &error)) << "as the game plays it";
}

TEST(CourseCells, AFileThatCannotBeOpenedSaysSo) {
    rules::CourseCells course;
    std::string error;
    EXPECT_FALSE(course.load("/nonexistent/course.map", &error));
    EXPECT_EQ(error, "/nonexistent/course.map: No such file or directory");
    EXPECT_EQ(course.getHeight(), 0);
}

TEST_F(VerifyTest, TheCheckersPlanVerifiesAsAWinWithFullHealth) {
    writeCourse("gate.map", gatedCells(40));
    ASSERT_TRUE(replay::writeFile("plan.replay", planFor("gate.map"), nullptr));
    EXPECT_EQ(verify("plan.replay", "gate.map", 0), "won at tick 200, health 10");
}

TEST_F(VerifyTest, LossesAndQuitsVerifyToo) {
    writeCourse("gate.map", gatedCells(40));
    rules::CourseCells course;
    ASSERT_TRUE(course.load("gate.map", nullptr));
    replay::Replay run;
    run.courseHash = course.contentHash();
    run.courseName = "gate.map";
    run.ticks.assign(30, rules::TickInput{});
    run.end = {EndKind::Quit, 30, 10};
    ASSERT_TRUE(replay::writeFile("quit.replay", run, nullptr));
    EXPECT_EQ(verify("quit.replay", "gate.map", 0), "quit at tick 30, health 10");

    // Flying straight into the wall costs one point; the spin carries the
    // craft through, and the rest is open.
    run.ticks.assign(200, rules::TickInput{});
    run.end = {EndKind::Won, 200, 9};
    ASSERT_TRUE(replay::writeFile("crash.replay", run, nullptr));
    EXPECT_EQ(verify("crash.replay", "gate.map", 0), "won at tick 200, health 9");
}

TEST_F(VerifyTest, ALookOfItsOwnIsStillTheSameCourse) {
    writeCourse("gate.map", gatedCells(40));
    ASSERT_TRUE(replay::writeFile("plan.replay", planFor("gate.map"), nullptr));
    // Same cells, other sheet name. The replay still names gate.map, so this passes only if the
    // verifier goes by the content hash and the hash ignores the sheet.
    writeCourse("reskinned.map", gatedCells(40), "snowy.bmp");
    EXPECT_EQ(verify("plan.replay", "reskinned.map", 0), "won at tick 200, health 10");
}

TEST_F(VerifyTest, RefusesWhatItCannotVouchFor) {
    writeCourse("gate.map", gatedCells(40));
    std::vector<int> moved = gatedCells(40);
    // Shuts the gap at index 509 and opens index 510, one column to the right. The size stays the
    // same, yet the hash has to differ.
    moved[25 * 20 + 9] = kSolid;
    moved[25 * 20 + 10] = 0;
    writeCourse("moved.map", moved);
    ASSERT_TRUE(replay::writeFile("plan.replay", planFor("gate.map"), nullptr));
    replay::Replay lying = planFor("gate.map");
    // Only the claimed health changes; the inputs still end with 10, so the refusal quotes both
    // ends.
    lying.end.health = 9;
    ASSERT_TRUE(replay::writeFile("lying.replay", lying, nullptr));
    replay::Replay longer = planFor("gate.map");
    // One more input and an end one tick later agree with each other, so what gives the replay
    // away is the play itself, which is won at tick 200.
    longer.ticks.push_back({});
    longer.end.tick += 1;
    ASSERT_TRUE(replay::writeFile("longer.replay", longer, nullptr));
    // The length is passed because the literal holds zero bytes: without it the string would end
    // at the first one, after 6 bytes instead of 9.
    fixtures::writeFile("cut.replay", std::string("CRPL\x01\x40\x00\x00\x00", 9));

    struct Case {
        const char* replay;
        const char* course;
        const char* line;
    };
    const Case cases[] = {
        {"plan.replay", "moved.map",
         "plan.replay: recorded on another course (gate.map), not on moved.map"},
        {"plan.replay", "missing.map", "missing.map: No such file or directory"},
        {"lying.replay", "gate.map",
         "lying.replay: does not reach its recorded end: recorded won at tick 200, health 9, "
         "played won at tick 200, health 10"},
        {"longer.replay", "gate.map",
         "longer.replay: does not reach its recorded end: recorded won at tick 201, health 10, "
         "played won at tick 200, health 10"},
        {"cut.replay", "gate.map", "cut.replay: truncated: 9 of 64 bytes"},
        {"missing.replay", "gate.map", "missing.replay: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replay);
        EXPECT_EQ(verify(c.replay, c.course, 1), c.line);
    }
}

// A replay recorded on a cut course, as the plain game plays one, still verifies on the course
// it names; a course the player names must be whole.
TEST_F(VerifyTest, ACourseGivenMustBeWhole) {
    std::vector<int> cells = gatedCells(40);
    cells.resize(cells.size() - 20);
    writeCourse("cut.map", cells);
    // The header says 40 rows while the cells fill only 39. writeCourse cannot make such a file,
    // as it takes the height from the cell count. It comes to 21 + 780 = 801 bytes against 821 for
    // a whole map.
    const std::string cutBytes = fixtures::mapBytes(20, 40, "tiles.bmp", cells);
    fixtures::writeFile("cut.map", cutBytes);
    ASSERT_TRUE(replay::writeFile("plan.replay", planFor("cut.map"), nullptr));
    EXPECT_EQ(verify("plan.replay", "cut.map", 0), "won at tick 200, health 10");
    // Same replay and course as above; just the courseGiven flag turns acceptance into refusal.
    EXPECT_EQ(verify("plan.replay", "cut.map", 1, true),
              "cut.map: not a map file: " + std::to_string(cutBytes.size()) +
                  " bytes; a 20 x 40 map has 821");
    fixtures::writeFile("picture.png", fixtures::otherKinds().front().bytes);
    EXPECT_EQ(verify("picture.png", "cut.map", 1), "picture.png: is a PNG image, not a replay");
}
