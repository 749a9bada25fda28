// The course checker on small courses drawn for the case: it must find the
// fewest crashes exactly (so it must be able to say "none", "one" and "not
// at all"), its plan must fly as it says, and it must name where the course
// is hardest.
#include <gtest/gtest.h>

#include "CourseCells.h"
#include "CourseCheck.h"
#include "Verify.h"

namespace {

const std::string kOpen = "####............####";
const std::string kWall = "####################";

// 40 rows of open canyon with some rows replaced; '#' is solid.
std::vector<std::string> canyon(std::vector<std::pair<int, std::string>> changes, int rows = 40) {
    std::vector<std::string> lines(rows, kOpen);
    for (const auto& [row, text] : changes) lines[row] = text;
    return lines;
}

check::Result checkRows(const std::vector<std::string>& lines) {
    std::vector<std::uint8_t> cells;
    for (const std::string& line : lines) {
        for (char c : line) cells.push_back(c == '#' ? 97 : 0);
    }
    rules::CourseCells course;
    course.set(static_cast<int>(lines[0].size()), static_cast<int>(lines.size()), cells);
    const check::Result result = check::checkCourse(course);
    // Whatever it found, its plan flies to the end it reports.
    EXPECT_EQ(playRules(result.plan, course), result.end);
    return result;
}

int fewest(const check::Result& result) { return static_cast<int>(result.crashes.size()); }

}  // namespace

TEST(CourseCheck, TellsCrashFreeCoursesFromOthers) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int crashes;
    };
    const Case cases[] = {
        {"open", canyon({}), 0},
        {"wall across", canyon({{20, kWall}}), 1},
        {"wall across the last row tested", canyon({{33, kWall}}), 1},
        {"wall in the rows never reached", canyon({{34, kWall}}), 0},
        {"gap of one at the start column", canyon({{20, "#########.##########"}}), 0},
        {"gap of one far left", canyon({{20, "####.###############"}}), 0},
        {"gap of one, then one at the far side too soon",
         canyon({{20, "####.###############"}, {24, "###############.####"}}), 1},
        {"gap two columns on, two rows later",
         canyon({{20, "#########.##########"}, {23, "###########.########"}}), 0},
        {"gap three columns on, two rows later",
         canyon({{20, "#########.##########"}, {23, "############.#######"}}), 1},
        {"narrow gap under the start, no time to line up", canyon({{9, "#########.##########"}}),
         1},
        {"wide gap under the start", canyon({{9, "#########..#########"}}), 0},
        // A crash spins the craft for 32 ticks, 4 rows, untouchable; the
        // craft itself is a row tall, so three rows are passed on one crash.
        {"a wall three rows thick", canyon({{20, kWall}, {21, kWall}, {22, kWall}}), 1},
        {"a wall four rows thick", canyon({{20, kWall}, {21, kWall}, {22, kWall}, {23, kWall}}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const check::Result result = checkRows(c.rows);
        EXPECT_TRUE(result.finishable);
        EXPECT_EQ(result.end.kind, EndKind::Won);
        EXPECT_EQ(fewest(result), c.crashes);
        EXPECT_EQ(result.end.health, 10 - c.crashes);
    }
}

TEST(CourseCheck, NamesTheRowsThatForceACrash) {
    const check::Result result = checkRows(canyon({{12, kWall}, {30, kWall}}));
    ASSERT_EQ(fewest(result), 2);
    EXPECT_EQ(result.crashes[0].row, 12);
    EXPECT_EQ(result.crashes[1].row, 30);
    EXPECT_EQ(check::report(result).substr(0, 17), "fewest crashes: 2");
    EXPECT_NE(check::report(result).find("row 12 (tick "), std::string::npos);
}

TEST(CourseCheck, TenForcedCrashesAreNotFinishable) {
    std::vector<std::pair<int, std::string>> walls;
    for (int i = 0; i < 9; ++i) walls.push_back({12 + 6 * i, kWall});
    const check::Result nine = checkRows(canyon(walls, 90));
    EXPECT_TRUE(nine.finishable);
    EXPECT_EQ(fewest(nine), 9);
    EXPECT_EQ(nine.end.health, 1);

    walls.push_back({12 + 6 * 9, kWall});
    const check::Result ten = checkRows(canyon(walls, 90));
    EXPECT_FALSE(ten.finishable);
    EXPECT_EQ(ten.end.kind, EndKind::Lost);
    EXPECT_EQ(ten.end.health, 0);
    EXPECT_EQ(ten.crashes.back().row, 66);
    EXPECT_EQ(ten.crashes.size(), 10u);
    EXPECT_EQ(ten.stuckRow, 66);
    EXPECT_EQ(nine.stuckRow, -1);
    EXPECT_EQ(check::report(ten).substr(0, 77),
              "not finishable\n"
              "every run has lost its last health point by row 66 (tick " +
                  std::to_string(ten.end.tick) + ")\n");
}

// The reported gap is the one the course forces, not one a careless run
// happens to squeeze through: a wide way round a narrow one is taken.
TEST(CourseCheck, ReportsTheNarrowestGapTheBestRunMustPass) {
    const check::Result narrow = checkRows(canyon({{20, "#######.############"}}));
    EXPECT_EQ(fewest(narrow), 0);
    EXPECT_EQ(narrow.narrowest.cells, 1);
    EXPECT_EQ(narrow.narrowest.row, 20);
    EXPECT_EQ(narrow.narrowest.firstColumn, 7);
    EXPECT_NE(check::report(narrow).find("narrowest gap the best run passes: 1 cell at row 20, "
                                         "columns 7-7"),
              std::string::npos);

    const check::Result roomy = checkRows(canyon({{20, "####.####...########"}}));
    EXPECT_EQ(roomy.narrowest.cells, 3);
    EXPECT_EQ(roomy.narrowest.firstColumn, 9);
}

TEST(CourseCheck, RoomShrinksWhereTheCourseNarrows) {
    const check::Result result = checkRows(canyon({{20, "#########.##########"}}));
    // The craft's lower cell row reaches row 20 in tick 97.
    EXPECT_EQ(result.room[96], 1);
    EXPECT_GT(result.room[60], 1);
}

TEST(CourseCheck, CoursesWithoutRowsOrWallsAreWonAtOnce) {
    rules::CourseCells empty;
    const check::Result result = check::checkCourse(empty);
    EXPECT_TRUE(result.finishable);
    EXPECT_EQ(result.end, (PlayEnd{EndKind::Won, 1, 10}));
    EXPECT_EQ(check::report(result), "fewest crashes: 0\n");
}

// The front end stops a check when the player quits: the check asks before
// every tick and ends at the first yes, and a stop never asked for changes
// nothing.
TEST(CourseCheck, EndsAtTheTickAStopIsAskedFor) {
    std::vector<std::uint8_t> cells;
    for (int row = 0; row < 40; ++row) cells.insert(cells.end(), kOpen.begin(), kOpen.end());
    for (std::uint8_t& cell : cells) cell = cell == '#' ? 97 : 0;
    rules::CourseCells course;
    course.set(static_cast<int>(kOpen.size()), 40, cells);

    int asked = 0;
    const check::Result stopped = check::checkCourse(course, [&asked] { return ++asked == 5; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(asked, 5);
    EXPECT_FALSE(stopped.finishable);
    EXPECT_TRUE(stopped.plan.empty());

    asked = 0;
    const check::Result whole = check::checkCourse(course, [&asked] { return ++asked < 0; });
    const check::Result plain = check::checkCourse(course);
    EXPECT_FALSE(whole.stopped);
    EXPECT_GT(asked, 100);
    EXPECT_TRUE(whole.finishable);
    EXPECT_EQ(whole.plan, plain.plan);
    EXPECT_EQ(whole.end, plain.end);
}

// The lane maptool reports is where the rules really reach: a wall across its first and last
// rows costs a crash, one just outside them does not.
TEST(CourseCheck, TheLaneIsWhereTheRulesReach) {
    for (int rows : {16, 17, 40, 250}) {
        SCOPED_TRACE(rows);
        const check::Lane lane = check::laneOf(rows);
        EXPECT_EQ(lane.firstColumn, 4);
        EXPECT_EQ(lane.lastColumn, 15);
        EXPECT_EQ(lane.columnsShown, 20);
        EXPECT_EQ(lane.firstRow, 8);
        EXPECT_EQ(fewest(checkRows(canyon({{lane.firstRow, kWall}}, rows))), 1);
        EXPECT_EQ(fewest(checkRows(canyon({{lane.firstRow - 1, kWall}}, rows))), 0);
        EXPECT_EQ(fewest(checkRows(canyon({{lane.lastRow, kWall}}, rows))), 1);
        if (lane.lastRow + 1 < rows) {
            EXPECT_EQ(fewest(checkRows(canyon({{lane.lastRow + 1, kWall}}, rows))), 0);
        }
        // The lane's own columns: a wall with only column 3 or 16 open still costs a crash.
        const int middle = (lane.firstRow + lane.lastRow) / 2;
        EXPECT_EQ(fewest(checkRows(canyon({{middle, "###.################"}}, rows))), 1);
        EXPECT_EQ(fewest(checkRows(canyon({{middle, "################.###"}}, rows))), 1);
    }
}
