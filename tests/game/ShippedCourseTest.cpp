// The shipped course can be won without a single crash: the course checker
// finds a plan with the rules of play, and a real Game flown by that plan,
// tick by tick through the replay input, wins with full health. On the
// courses made so that every run crashes, the plan's crashes are the par the
// title shows, and a real Game flown by it takes exactly those.
#include <gtest/gtest.h>

#include <vector>

#include "AllegroTimer.h"
#include "Animation.h"
#include "CourseCells.h"
#include "CourseCheck.h"
#include "Fixtures.h"
#include "Game.h"
#include "Map.h"
#include "ReplayInput.h"
#include "Rules.h"

namespace {

const rules::TickInput kSteers[] = {{false, false}, {true, false}, {false, true}};

// The shipped content in a scratch working directory.
class ShippedCourseTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string copy = std::string("cp ") + SHIPPED_DATA_DIR + "/* .";
        ASSERT_EQ(std::system(copy.c_str()), 0);
        vorn::Animation::setTimer(&clock);
    }
    void TearDown() override {
        key[KEY_RIGHT] = key[KEY_LEFT] = 0;
        vorn::Animation::setTimer(nullptr);
    }

    fixtures::ScratchDir dir;
    vorn::AllegroTimer clock;
};

}  // namespace

TEST_F(ShippedCourseTest, RealGameFlownByTheFoundPlanWinsWithFullHealth) {
    rules::CourseCells cells;
    std::string error;
    ASSERT_TRUE(cells.load("test.map", &error)) << error;
    ASSERT_GT(cells.getRows(), 200);
    const check::Result best = check::checkCourse(cells);
    ASSERT_TRUE(best.finishable);
    ASSERT_TRUE(best.crashes.empty()) << "no crash-free way through the course";

    ReplayInput planned(best.plan);
    Game game;
    game.setInput(&planned);
    Game::Outcome outcome = Game::Outcome::Playing;
    for (std::size_t i = 0; i < best.plan.size(); ++i) {
        ASSERT_EQ(outcome, Game::Outcome::Playing) << "tick " << i;
        outcome = game.runTick();
    }
    EXPECT_EQ(outcome, Game::Outcome::Won);
    EXPECT_EQ(game.getHealth(), 10);
    EXPECT_EQ(game.getPlayEnd(), best.end);
}

// The rules alone and a real Game, fed the same steering, agree tick by
// tick, crashes included: headless checks may stand in for the game.
TEST_F(ShippedCourseTest, RulesAloneTrackARealGameTickByTick) {
    std::vector<rules::TickInput> steps;
    for (int i = 0; i < 2000; ++i) steps.push_back(kSteers[(i / 23 + i / 7) % 3]);
    ReplayInput planned(steps);
    Game game;
    game.setInput(&planned);
    vorn::Map course("test.map");
    rules::PlayState state;
    rules::Outcome expected = rules::Outcome::Playing;
    Game::Outcome outcome = Game::Outcome::Playing;
    int crashes = 0;
    while (outcome == Game::Outcome::Playing) {
        bool crashed = false;
        expected = rules::step(state, steps[state.tick], course, &crashed);
        crashes += crashed ? 1 : 0;
        outcome = game.runTick();
        ASSERT_EQ(outcome, expected) << "tick " << state.tick;
        ASSERT_EQ(game.getPlayer().getX(), state.x) << "tick " << state.tick;
        ASSERT_EQ(game.getCameraY(), state.cameraY);
        ASSERT_EQ(game.getHealth(), state.health) << "tick " << state.tick;
        ASSERT_EQ(game.getSpinTicks(), state.spinTicks);
        ASSERT_EQ(game.getAngle(), state.angle);
    }
    EXPECT_GT(crashes, 0);  // the steering above does crash: the test sees them
}

TEST_F(ShippedCourseTest, OnTheSlideCoursesTheRealGameTakesJustThePlansCrashes) {
    const struct {
        const char* file;
        int par;
    } kSlides[] = {{"rockslide.map", 4}, {"icefall.map", 6}};
    for (const auto& course : kSlides) {
        SCOPED_TRACE(course.file);
        rules::CourseCells cells;
        std::string error;
        ASSERT_TRUE(cells.load(course.file, &error)) << error;
        const check::Result best = check::checkCourse(cells);
        ASSERT_TRUE(best.finishable);
        EXPECT_EQ(static_cast<int>(best.crashes.size()), course.par);
        ReplayInput planned(best.plan);
        Game game(course.file);
        game.setInput(&planned);
        Game::Outcome outcome = Game::Outcome::Playing;
        for (std::size_t i = 0; i < best.plan.size() && outcome == Game::Outcome::Playing; ++i) {
            outcome = game.runTick();
        }
        EXPECT_EQ(outcome, Game::Outcome::Won);
        EXPECT_EQ(game.getHealth(), rules::kStartHealth - course.par);
    }
}

TEST_F(ShippedCourseTest, FlyingStraightDoesNotWin) {
    Game game;
    Game::Outcome outcome = Game::Outcome::Playing;
    while (outcome == Game::Outcome::Playing) outcome = game.runTick();
    EXPECT_EQ(outcome, Game::Outcome::Lost);  // the course forces steering
}
