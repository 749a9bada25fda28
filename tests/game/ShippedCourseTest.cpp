// The shipped course can be won without a single crash: a search over
// (tick, x) finds a steering plan using the game's own collision test, and
// a real Game flown by that plan, key by key, wins with full health.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "AllegroTimer.h"
#include "Animation.h"
#include "Fixtures.h"
#include "Game.h"
#include "Map.h"
#include "Rules.h"

namespace {

const rules::TickInput kSteers[] = {{false, false}, {true, false}, {false, true}};

struct Step {
    int from;  // the x this tick started at
    rules::TickInput steer;
};

// For each tick, every x the craft can be at after it without a crash, and
// how it got there; the rules' own step does the moving and the testing.
std::vector<std::map<int, Step>> search(const vorn::Map& map) {
    std::vector<std::map<int, Step>> layers;
    std::map<int, Step> alive{{rules::kStartX, {rules::kStartX, {}}}};
    rules::Outcome outcome = rules::Outcome::Playing;
    for (int tick = 0; outcome == rules::Outcome::Playing && !alive.empty(); ++tick) {
        std::map<int, Step> next;
        for (const auto& entry : alive) {
            for (const rules::TickInput& steer : kSteers) {
                rules::PlayState state;
                state.x = entry.first;
                state.cameraY = rules::kScrollPerTick * tick;
                bool crashed = false;
                outcome = rules::step(state, steer, map, &crashed);
                if (!crashed) next.emplace(state.x, Step{entry.first, steer});
            }
        }
        layers.push_back(next);
        alive = next;
    }
    return layers;
}

std::vector<rules::TickInput> plan(const std::vector<std::map<int, Step>>& layers) {
    std::vector<rules::TickInput> steps(layers.size());
    int x = layers.back().begin()->first;
    for (std::size_t i = layers.size(); i-- > 0;) {
        const Step& how = layers[i].at(x);
        steps[i] = how.steer;
        x = how.from;
    }
    return steps;
}

int winningTick(const vorn::Map& map) {
    rules::PlayState state;
    while (rules::endOfTick(state.cameraY + rules::kScrollPerTick, map.getHeight(), 1) ==
           rules::Outcome::Playing) {
        state.cameraY += rules::kScrollPerTick;
        state.tick += 1;
    }
    return state.tick + 1;
}

// Hands the game one planned steering per tick.
class PlannedInput : public InputSource {
public:
    explicit PlannedInput(const std::vector<rules::TickInput>& steps) : steps(steps) {}
    rules::TickInput read() override { return steps.at(next++); }

private:
    const std::vector<rules::TickInput>& steps;
    std::size_t next = 0;
};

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
    vorn::Map course("test.map");
    ASSERT_GT(course.getHeight(), 200 * 32);
    const auto layers = search(course);
    ASSERT_EQ(static_cast<int>(layers.size()), winningTick(course));
    ASSERT_FALSE(layers.back().empty()) << "no crash-free way through the course";

    const std::vector<rules::TickInput> steps = plan(layers);
    PlannedInput planned(steps);
    Game game;
    game.setInput(&planned);
    Game::Outcome outcome = Game::Outcome::Playing;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        ASSERT_EQ(outcome, Game::Outcome::Playing);
        outcome = game.runTick();
    }
    EXPECT_EQ(outcome, Game::Outcome::Won);
    EXPECT_EQ(game.getHealth(), 10);
}

// The rules alone and a real Game, fed the same steering, agree tick by
// tick, crashes included: headless checks may stand in for the game.
TEST_F(ShippedCourseTest, RulesAloneTrackARealGameTickByTick) {
    std::vector<rules::TickInput> steps;
    for (int i = 0; i < 2000; ++i) steps.push_back(kSteers[(i / 23 + i / 7) % 3]);
    PlannedInput planned(steps);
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

TEST_F(ShippedCourseTest, FlyingStraightDoesNotWin) {
    Game game;
    Game::Outcome outcome = Game::Outcome::Playing;
    while (outcome == Game::Outcome::Playing) outcome = game.runTick();
    EXPECT_EQ(outcome, Game::Outcome::Lost);  // the course forces steering
}
