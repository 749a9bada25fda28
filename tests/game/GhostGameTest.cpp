// A ghost beside a real Game: it flies its replay by the same rules, tick by
// tick with the play, crashes and spins included, ends at its run's end,
// and leaves the play exactly as it would have been without it.
#include <gtest/gtest.h>

#include <vector>

#include "AllegroTimer.h"
#include "Animation.h"
#include "CourseCells.h"
#include "Fixtures.h"
#include "Game.h"
#include "Ghost.h"
#include "ReplayInput.h"

namespace {

std::vector<rules::TickInput> steering(int ticks, int period, int shift) {
    std::vector<rules::TickInput> steps;
    for (int i = 0; i < ticks; ++i) {
        rules::TickInput step;
        step.left = ((i + shift) / period) % 2 == 0;
        step.right = !step.left;
        steps.push_back(step);
    }
    return steps;
}

// 20 columns, walled either side, a wall across every 12th row from row 14.
void writeCourse(int rows) {
    std::vector<int> cells;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 20; ++column) {
            const bool wall = column < 4 || column > 15 || (row >= 14 && row % 12 == 2);
            cells.push_back(wall ? 97 : 3);
        }
    }
    fixtures::writeFile("course.map", fixtures::mapBytes(20, rows, "tiles.bmp", cells));
}

struct Snapshot {
    int x, cameraY, spinTicks, angle, health;
    bool operator==(const Snapshot& o) const {
        return x == o.x && cameraY == o.cameraY && spinTicks == o.spinTicks && angle == o.angle &&
               health == o.health;
    }
};

class GhostGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        vorn::Animation::setTimer(&clock);
        fixtures::saveSheet("tiles.bmp", 32, 32, 10, 10);
        writeCourse(100);
        ASSERT_TRUE(course.load("course.map", nullptr));
    }
    void TearDown() override { vorn::Animation::setTimer(nullptr); }

    // Every tick's state of a play steered by `player`, with a ghost of
    // `ghostRun` beside it or not.
    std::vector<Snapshot> play(const std::vector<rules::TickInput>& player, Ghost* ghost) {
        ReplayInput input(player);
        Game game("course.map");
        game.setInput(&input);
        game.setGhost(ghost);
        std::vector<Snapshot> ticks;
        while (!input.finished() && game.runTick() == Game::Outcome::Playing) {
            ticks.push_back(Snapshot{game.getPlayer().getX(), game.getCameraY(),
                                     game.getSpinTicks(), game.getAngle(), game.getHealth()});
        }
        return ticks;
    }

    fixtures::ScratchDir dir;
    vorn::AllegroTimer clock;
    rules::CourseCells course;
};

}  // namespace

TEST_F(GhostGameTest, FliesItsRunByTheRulesAndEndsWhereItEnded) {
    const std::vector<rules::TickInput> run = steering(300, 25, 0);
    Ghost ghost(run);
    ReplayInput idle(std::vector<rules::TickInput>(400));
    Game game("course.map");
    game.setInput(&idle);
    game.setGhost(&ghost);
    rules::PlayState expected;
    bool crashed = false;
    bool spun = false;
    for (int tick = 1; tick <= 300; ++tick) {
        ASSERT_TRUE(ghost.flying()) << "tick " << tick;
        game.runTick();
        bool crash = false;
        rules::step(expected, run[static_cast<std::size_t>(tick - 1)], course, &crash);
        crashed = crashed || crash;
        spun = spun || expected.angle != 0;
        const rules::PlayState& seen = ghost.state();
        ASSERT_EQ(seen.x, expected.x) << "tick " << tick;
        ASSERT_EQ(seen.angle, expected.angle) << "tick " << tick;
        ASSERT_EQ(seen.health, expected.health) << "tick " << tick;
        ASSERT_EQ(seen.cameraY, game.getCameraY()) << "tick " << tick;
    }
    EXPECT_TRUE(crashed);
    EXPECT_TRUE(spun);
    // Its run is over: no more ticks, nothing to draw, the play goes on.
    EXPECT_FALSE(ghost.flying());
    EXPECT_EQ(ghost.image(), nullptr);
    EXPECT_EQ(game.runTick(), Game::Outcome::Playing);
    EXPECT_EQ(ghost.state().tick, 300);
}

TEST_F(GhostGameTest, ALostRunEndsAtItsLastTick) {
    // Idle in the middle: every wall across is a crash, ten of them lose.
    writeCourse(255);
    ASSERT_TRUE(course.load("course.map", nullptr));
    const std::vector<rules::TickInput> idle(4000);
    rules::PlayState alone;
    while (rules::step(alone, idle[0], course) == rules::Outcome::Playing) {
    }
    ASSERT_EQ(alone.health, 0);
    const vorn::Map map("course.map");
    Ghost ghost(idle);
    for (int tick = 1; tick <= alone.tick; ++tick) {
        ASSERT_TRUE(ghost.flying()) << "tick " << tick;
        ghost.step(map);
    }
    EXPECT_FALSE(ghost.flying());
    EXPECT_EQ(ghost.state().health, 0);
    EXPECT_EQ(ghost.state().tick, alone.tick);
}

TEST_F(GhostGameTest, ThePlayIsTheSameWithAndWithoutIt) {
    const std::vector<rules::TickInput> player = steering(600, 40, 7);
    const std::vector<Snapshot> alone = play(player, nullptr);
    Ghost ghost(steering(600, 18, 0));
    const std::vector<Snapshot> beside = play(player, &ghost);
    ASSERT_FALSE(alone.empty());
    EXPECT_TRUE(alone == beside);
    EXPECT_LT(alone.back().health, 10);  // the play crashed too
}
