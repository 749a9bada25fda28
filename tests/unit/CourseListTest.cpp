// What the title shows of each course beside its name: its length as the
// ticks a play takes to the win, the same count a play by the rules takes,
// and its difficulty, set for the shipped courses and "Own" for the rest.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "CourseCells.h"
#include "CourseList.h"
#include "Fixtures.h"
#include "Rules.h"

namespace {

// Ticks an unsteered play on an open course of this many rows runs to its end.
int ticksPlayed(int rows) {
    fixtures::ScratchDir dir;
    fixtures::writeFile("open.map",
                        fixtures::mapBytes(20, rows, "tiles.bmp", std::vector<int>(20 * rows, 0)));
    rules::CourseCells cells;
    std::string error;
    EXPECT_TRUE(cells.load("open.map", &error)) << error;
    rules::PlayState state;
    while (rules::step(state, {}, cells) == rules::Outcome::Playing) {
    }
    return state.tick;
}

}  // namespace

TEST(CourseLength, IsTheTicksAPlayByTheRulesTakesToTheWin) {
    for (int rows : {1, 15, 16, 30, 250}) {
        SCOPED_TRACE(std::to_string(rows) + " rows");
        EXPECT_EQ(menu::ticksToWin(rows * rules::kCell), ticksPlayed(rows));
    }
    EXPECT_EQ(menu::ticksToWin(250 * rules::kCell), (250 * 32 - 480) / 4);
}

TEST(CourseList, ShippedCoursesCarryTheirDifficultyAndTheOwnAreOwn) {
    fixtures::ScratchDir dir;
    const std::vector<int> open(20 * 30, 0);
    fixtures::writeFile("meadow.map", fixtures::mapBytes(20, 30, "tiles.bmp", open));
    mkdir("own", 0700);
    fixtures::writeFile("own/mine.map", fixtures::mapBytes(20, 30, "tiles.bmp", open));
    const std::vector<menu::CourseEntry> courses = menu::listCourses("", "own");
    ASSERT_EQ(courses.size(), menu::shippedCourses().size() + 1);
    for (std::size_t i = 0; i < menu::shippedCourses().size(); ++i) {
        EXPECT_EQ(courses[i].difficulty, menu::difficultyOf(menu::shippedCourses()[i]));
    }
    EXPECT_EQ(courses[1].name, "meadow");
    EXPECT_EQ(courses[1].difficulty, "Easy");
    EXPECT_EQ(courses[1].ticks, (30 * 32 - 480) / 4);
    EXPECT_EQ(courses[0].ticks, 0) << "test.map is missing here";
    EXPECT_EQ(courses.back().difficulty, "Own");
    EXPECT_EQ(courses.back().ticks, courses[1].ticks);
}
