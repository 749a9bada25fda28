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

namespace {

enum Steer { kLeft = -1, kNone = 0, kRight = 1 };

int steered(int x, Steer steer) {
    if (steer == kRight) return x + 8 > 479 ? 480 : x + 8;
    if (steer == kLeft) return x - 8 <= 128 ? 128 : x - 8;
    return x;
}

int winningTick(const vorn::Map& map) {
    int tick = 1;
    while (4 * tick < map.getHeight() - 480) ++tick;
    return tick;
}

// For each tick, every x alive after it and the steering that led there
// from an x alive after the tick before.
std::vector<std::map<int, std::pair<int, Steer>>> search(const vorn::Map& map) {
    std::vector<std::map<int, std::pair<int, Steer>>> layers;
    std::map<int, std::pair<int, Steer>> alive{{312, {312, kNone}}};
    for (int tick = 1; tick <= winningTick(map) && !alive.empty(); ++tick) {
        std::map<int, std::pair<int, Steer>> next;
        for (const auto& entry : alive) {
            for (Steer steer : {kNone, kLeft, kRight}) {
                const int x = steered(entry.first, steer);
                if (Game::touchesSolid(map, x, 256 + 4 * (tick - 1))) continue;
                next.emplace(x, std::make_pair(entry.first, steer));
            }
        }
        layers.push_back(next);
        alive = next;
    }
    return layers;
}

std::vector<Steer> plan(const std::vector<std::map<int, std::pair<int, Steer>>>& layers) {
    std::vector<Steer> steps(layers.size());
    int x = layers.back().begin()->first;
    for (std::size_t i = layers.size(); i-- > 0;) {
        const auto& how = layers[i].at(x);
        steps[i] = how.second;
        x = how.first;
    }
    return steps;
}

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

    Game game;
    Game::Outcome outcome = Game::Outcome::Playing;
    for (Steer steer : plan(layers)) {
        key[KEY_RIGHT] = steer == kRight;
        key[KEY_LEFT] = steer == kLeft;
        ASSERT_EQ(outcome, Game::Outcome::Playing);
        outcome = game.runTick();
    }
    EXPECT_EQ(outcome, Game::Outcome::Won);
    EXPECT_EQ(game.getHealth(), 10);
}

TEST_F(ShippedCourseTest, FlyingStraightDoesNotWin) {
    Game game;
    Game::Outcome outcome = Game::Outcome::Playing;
    while (outcome == Game::Outcome::Playing) outcome = game.runTick();
    EXPECT_EQ(outcome, Game::Outcome::Lost);  // the course forces steering
}
