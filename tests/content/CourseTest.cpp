// The shipped course must be winnable without a single crash. A breadth-first search over
// (tick, x) follows every way to steer, each tick run by the game's own rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ContentFiles.h"
#include "Rules.h"

namespace content_test {
namespace {

// A course as the game sees it: just the cells.
struct Course {
    int width = 0;
    int height = 0;
    std::string sheet;
    std::vector<std::uint8_t> cells;

    int getTile(int column, int row) const {
        if (column < 0 || row < 0 || column >= width || row >= height) return -1;
        return cells[static_cast<std::size_t>(row) * width + column];
    }
    int getHeight() const { return height * rules::kCell; }
    bool solid(int column, int row) const { return rules::isSolid(getTile(column, row)); }
};

// Reads the format directly: 4 ignored bytes, width, height, a 15-byte sheet name, the cells.
Course read_course(const std::vector<unsigned char>& bytes) {
    Course course;
    if (bytes.size() < 21) return course;
    course.width = bytes[4];
    course.height = bytes[5];
    for (int i = 6; i < 21 && bytes[i] != 0; ++i) course.sheet += static_cast<char>(bytes[i]);
    course.cells.assign(bytes.begin() + 21, bytes.end());
    return course;
}

Course course_from_rows(const std::vector<std::string>& rows) {
    Course course;
    course.width = static_cast<int>(rows[0].size());
    course.height = static_cast<int>(rows.size());
    for (const std::string& row : rows) {
        for (char c : row) course.cells.push_back(c == '#' ? 97 : 0);
    }
    return course;
}

// Both arrows held steer as the right one alone.
const rules::TickInput kSteering[] = {{false, false}, {true, false}, {false, true}};

struct Search {
    std::vector<std::set<int>> alive;  // the x positions left after each tick, crash-free
    bool won = false;                  // some of them reached the end of the course
};

Search search(const Course& course) {
    Search result;
    std::map<int, rules::PlayState> now{{rules::kStartX, rules::PlayState{}}};
    while (!now.empty() && !result.won) {
        std::map<int, rules::PlayState> next;
        for (const auto& [x, state] : now) {
            for (const rules::TickInput& input : kSteering) {
                rules::PlayState after = state;
                bool crashed = false;
                const rules::Outcome outcome = rules::step(after, input, course, &crashed);
                if (crashed) continue;
                next.emplace(after.x, after);
                result.won = result.won || outcome == rules::Outcome::Won;
            }
        }
        std::set<int> xs;
        for (const auto& entry : next) xs.insert(entry.first);
        result.alive.push_back(xs);
        now = next;
    }
    return result;
}

bool winnable(const Course& course) { return search(course).won; }

// The search itself must be able to say no, or a winnable verdict means nothing.
TEST(CourseSearch, TellsWinnableFromImpossibleCourses) {
    const std::string open = "####............####";
    const std::string wall = "####################";
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool expected;
    };
    auto course_with = [&](std::vector<std::pair<int, std::string>> changes) {
        std::vector<std::string> rows(40, open);
        for (const auto& [row, text] : changes) rows[row] = text;
        return rows;
    };
    const Case cases[] = {
        {"open", course_with({}), true},
        {"wall across", course_with({{20, wall}}), false},
        {"wall across the last tested row", course_with({{33, wall}}), false},
        {"wall in the rows never reached", course_with({{34, wall}}), true},
        {"gap of one at the start column", course_with({{20, "#########.##########"}}), true},
        {"gap of one far left", course_with({{20, "####.###############"}}), true},
        {"gap of one then one right at the far side",
         course_with({{20, "####.###############"}, {24, "###############.####"}}), false},
        {"gap two columns on, two rows later",
         course_with({{20, "#########.##########"}, {23, "###########.########"}}), true},
        {"gap three columns on, two rows later",
         course_with({{20, "#########.##########"}, {23, "############.#######"}}), false},
        {"narrow gap under the start, no time to line up",
         course_with({{9, "#########.##########"}}), false},
        {"wide gap under the start", course_with({{9, "#########..#########"}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(winnable(course_from_rows(c.rows)), c.expected);
    }
}

class ShippedCourse : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<unsigned char> bytes = file_bytes(data_path("test.map"));
        ASSERT_GE(bytes.size(), 21u);
        course_ = read_course(bytes);
        ASSERT_EQ(course_.cells.size(), static_cast<std::size_t>(course_.width) * course_.height);
    }

    int solid_in_play(int first_row, int end_row) const {
        int count = 0;
        for (int row = first_row; row < end_row; ++row) {
            for (int column = 4; column <= 15; ++column) count += course_.solid(column, row);
        }
        return count;
    }

    // The widest run of open cells in columns 4..15 of a row.
    int widest_gap(int row) const {
        int best = 0;
        int run = 0;
        for (int column = 4; column <= 15; ++column) {
            run = course_.solid(column, row) ? 0 : run + 1;
            best = std::max(best, run);
        }
        return best;
    }

    // The narrowest of the widest gaps over rows that have obstacles.
    int tightest_row(int first_row, int end_row) const {
        int tightest = 12;
        for (int row = first_row; row < end_row; ++row)
            tightest = std::min(tightest, widest_gap(row));
        return tightest;
    }

    Course course_;
};

TEST_F(ShippedCourse, HasTheExpectedShape) {
    EXPECT_EQ(course_.sheet, "tiles.bmp");
    EXPECT_EQ(course_.width, 20);
    EXPECT_GE(course_.height, 200);
}

TEST_F(ShippedCourse, StartsWithAClearStretch) { EXPECT_EQ(solid_in_play(0, 15), 0); }

TEST_F(ShippedCourse, IsWalledInOnBothSides) {
    for (int row = 0; row < course_.height; ++row) {
        for (int column : {0, 1, 2, 3, 16, 17, 18, 19}) {
            EXPECT_TRUE(course_.solid(column, row)) << "column " << column << " row " << row;
        }
    }
}

TEST_F(ShippedCourse, CanBeWonWithoutACrash) {
    const Search found = search(course_);
    EXPECT_TRUE(found.won) << "every path crashes by tick " << found.alive.size();
}

// Later rows have more obstacles, tighter gaps and leave fewer places to be.
TEST_F(ShippedCourse, GetsHarderTowardsTheEnd) {
    const int middle = course_.height / 2;
    EXPECT_GT(solid_in_play(middle, course_.height), 2 * solid_in_play(15, middle));
    EXPECT_GE(tightest_row(15, middle), 3);
    EXPECT_LE(tightest_row(middle, course_.height), 2);

    const std::vector<std::set<int>> alive = search(course_).alive;
    const std::size_t half = alive.size() / 2;
    double first = 0;
    double second = 0;
    for (std::size_t i = 0; i < alive.size(); ++i) (i < half ? first : second) += alive[i].size();
    EXPECT_LT(second / (alive.size() - half), 0.8 * first / half);
}

}  // namespace
}  // namespace content_test
