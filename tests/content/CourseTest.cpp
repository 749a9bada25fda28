// The shipped courses: walled in, a clear start, and proven finishable by
// the course checker, which plays the game's own rules, with the fewest
// crashes each is made for: none on the first three, and on the two whose
// slides close the canyon a few that no run avoids. The easy one is roomy,
// the hard one is not, and the first course gets harder towards its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "ContentFiles.h"
#include "CourseCells.h"
#include "CourseCheck.h"
#include "Verify.h"

namespace content_test {
namespace {

const char* const kCourses[] = {"test.map", "meadow.map", "gauntlet.map", "rockslide.map",
                                "icefall.map"};

// Par, the checker's fewest crashes, as each course was made.
const std::map<std::string, int> kPars = {{"test.map", 0},
                                          {"meadow.map", 0},
                                          {"gauntlet.map", 0},
                                          {"rockslide.map", 4},
                                          {"icefall.map", 6}};

struct Course {
    rules::CourseCells cells;
    check::Result check;
};

// Each course is read and checked once for the whole suite.
const Course& course(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Course>> loaded;
    std::unique_ptr<Course>& entry = loaded[name];
    if (!entry) {
        entry = std::make_unique<Course>();
        std::string error;
        EXPECT_TRUE(entry->cells.load(data_path(name), &error)) << error;
        EXPECT_EQ(entry->cells.getMissingCells(), 0);
        entry->check = check::checkCourse(entry->cells);
    }
    return *entry;
}

bool solid(const Course& c, int column, int row) {
    return rules::isSolid(c.cells.getTile(column, row));
}

int solidInPlay(const Course& c, int firstRow, int endRow) {
    int count = 0;
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = 4; column <= 15; ++column) count += solid(c, column, row);
    }
    return count;
}

double meanRoom(const std::vector<int>& room, std::size_t first, std::size_t end) {
    return std::accumulate(room.begin() + first, room.begin() + end, 0.0) / (end - first);
}

}  // namespace

TEST(ShippedCourses, AreWalledInAndStartClear) {
    for (const char* name : kCourses) {
        SCOPED_TRACE(name);
        const Course& c = course(name);
        EXPECT_EQ(c.cells.getSheetName(), "tiles.bmp");
        EXPECT_EQ(c.cells.getWidthCells(), 20);
        EXPECT_GE(c.cells.getRows(), 100);
        EXPECT_EQ(solidInPlay(c, 0, 15), 0);
        for (int row = 0; row < c.cells.getRows(); ++row) {
            for (int column : {0, 1, 2, 3, 16, 17, 18, 19}) {
                ASSERT_TRUE(solid(c, column, row)) << "column " << column << " row " << row;
            }
        }
    }
}

TEST(ShippedCourses, TheCheckerFinishesEachWithItsPar) {
    for (const char* name : kCourses) {
        SCOPED_TRACE(name);
        const Course& c = course(name);
        const int par = kPars.at(name);
        EXPECT_TRUE(c.check.finishable);
        EXPECT_EQ(static_cast<int>(c.check.crashes.size()), par);
        EXPECT_EQ(c.check.end.kind, EndKind::Won);
        EXPECT_EQ(c.check.end.health, 10 - par);
        EXPECT_EQ(playRules(c.check.plan, c.cells), c.check.end);
    }
}

// No run gets through these whole: every slide that closes the canyon from
// wall to wall is a crash taken somewhere, and the checker's best run takes
// each where the slide can be spun through at one.
TEST(ShippedCourses, TheSlidesCloseTheCanyonSoEveryRunCrashes) {
    for (const char* name : {"rockslide.map", "icefall.map"}) {
        SCOPED_TRACE(name);
        const Course& c = course(name);
        int closedRows = 0;
        for (int row = 0; row < c.cells.getRows(); ++row) {
            closedRows += solidInPlay(c, row, row + 1) == 12;
        }
        EXPECT_GE(closedRows, kPars.at(name));
        EXPECT_GE(kPars.at(name), 1);
    }
}

// What a modder runs: maptool check, and its plan verified as a replay.
TEST(ShippedCourses, MaptoolCheckProvesThemAndItsPlanVerifies) {
    ScratchDir scratch("check");
    for (const char* name : kCourses) {
        SCOPED_TRACE(name);
        const std::string plan = scratch.file(std::string(name) + ".replay");
        const std::string out = scratch.file("out.txt");
        EXPECT_EQ(run_command(quoted(MAPTOOL_PATH) + " check " + quoted(data_path(name)) +
                              " --plan " + quoted(plan) + " >" + quoted(out)),
                  0);
        const auto printed = file_bytes(out);
        const std::string par = std::to_string(kPars.at(name));
        EXPECT_EQ(std::string(printed.begin(), printed.end()).substr(0, 17 + par.size()),
                  "fewest crashes: " + par + "\n");
        std::string line;
        EXPECT_EQ(verifyReplay(plan, data_path(name), true, &line), 0) << line;
        EXPECT_EQ(line, "won at tick " + std::to_string(course(name).check.end.tick) + ", health " +
                            std::to_string(10 - kPars.at(name)));
    }
}

TEST(ShippedCourses, TheEasyOneIsRoomyAndTheHardOneIsNot) {
    const Course& easy = course("meadow.map");
    const Course& hard = course("gauntlet.map");
    EXPECT_GE(easy.check.narrowest.cells, 5);
    EXPECT_EQ(hard.check.narrowest.cells, 1);
    const std::vector<int>& easyRoom = easy.check.room;
    const std::vector<int>& hardRoom = hard.check.room;
    EXPECT_GT(meanRoom(easyRoom, 0, easyRoom.size()), 2 * meanRoom(hardRoom, 0, hardRoom.size()));
    EXPECT_LT(easy.cells.getRows(), hard.cells.getRows());
}

// Later rows of the first course have more obstacles, tighter gaps and
// leave fewer places to be.
TEST(ShippedCourses, TheFirstGetsHarderTowardsTheEnd) {
    const Course& c = course("test.map");
    const int middle = c.cells.getRows() / 2;
    EXPECT_GT(solidInPlay(c, middle, c.cells.getRows()), 2 * solidInPlay(c, 15, middle));
    EXPECT_LE(c.check.narrowest.cells, 2);
    EXPECT_GE(c.check.narrowest.row, middle);
    const std::vector<int>& room = c.check.room;
    const std::size_t half = room.size() / 2;
    EXPECT_LT(meanRoom(room, half, room.size()), 0.8 * meanRoom(room, 0, half));
}

}  // namespace content_test
