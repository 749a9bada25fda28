// Replays at a real Game's input seam: what a recorder keeps while a Game is
// played is what the rules alone replay to the same end, and a replayed run
// steers the Game whatever the keys say, ending a quit run at its tick.
#include <gtest/gtest.h>

#include <vector>

#include "AllegroTimer.h"
#include "Animation.h"
#include "CourseCells.h"
#include "Fixtures.h"
#include "Game.h"
#include "ReplayInput.h"
#include "Verify.h"

namespace {

// Answers the steering of a list, then none.
class ListInput : public InputSource {
public:
    explicit ListInput(std::vector<rules::TickInput> steps) : steps(std::move(steps)) {}
    rules::TickInput read() override {
        return next < steps.size() ? steps[next++] : rules::TickInput{};
    }

private:
    std::vector<rules::TickInput> steps;
    std::size_t next = 0;
};

// Steering that weaves across the course and back.
std::vector<rules::TickInput> weaving(int ticks) {
    std::vector<rules::TickInput> steps;
    for (int i = 0; i < ticks; ++i) {
        rules::TickInput step;
        step.left = (i / 30) % 3 == 0;
        step.right = (i / 30) % 3 == 1 || i % 17 == 0;
        steps.push_back(step);
    }
    return steps;
}

// 20 columns, walled, with a wall across every `every` rows (0: none).
void writeCourse(int rows, int every) {
    std::vector<int> cells;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 20; ++column) {
            const bool wall = column < 4 || column > 15 ||
                              (every > 0 && row > 10 && row % every == 0) ||
                              (row % 7 == 3 && column == 4 + row % 12);
            cells.push_back(wall ? 97 : 3);
        }
    }
    fixtures::writeFile("course.map", fixtures::mapBytes(20, rows, "tiles.bmp", cells));
}

class ReplayGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        vorn::Animation::setTimer(&clock);
        fixtures::saveSheet("tiles.bmp", 32, 32, 10, 10);
        key[KEY_LEFT] = key[KEY_RIGHT] = key[KEY_ESC] = 0;
    }
    void TearDown() override {
        key[KEY_LEFT] = key[KEY_RIGHT] = key[KEY_ESC] = 0;
        vorn::Animation::setTimer(nullptr);
    }

    fixtures::ScratchDir dir;
    vorn::AllegroTimer clock;
};

}  // namespace

TEST_F(ReplayGameTest, WhatIsRecordedReplaysToTheGamesOwnEnd) {
    struct Case {
        const char* what;
        int rows;
        int wallEvery;
        EndKind kind;
    };
    const Case cases[] = {
        {"won after crashes", 120, 0, EndKind::Won},
        {"lost", 200, 8, EndKind::Lost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeCourse(c.rows, c.wallEvery);
        ListInput steering(weaving(2000));
        RecordingInput recorder(steering, 4096);
        Game game("course.map");
        game.setInput(&recorder);
        while (game.runTick() == Game::Outcome::Playing) {
        }
        const PlayEnd end = game.getPlayEnd();
        EXPECT_EQ(end.kind, c.kind);
        EXPECT_LT(end.health, 10);
        ASSERT_EQ(recorder.ticks().size(), static_cast<std::size_t>(end.tick));
        rules::CourseCells course;
        ASSERT_TRUE(course.load("course.map", nullptr));
        EXPECT_EQ(playRules(recorder.ticks(), course), end);
    }
}

TEST_F(ReplayGameTest, AQuitRunEndsAtItsTickWhateverTheKeysSay) {
    writeCourse(120, 0);
    const std::vector<rules::TickInput> steps = weaving(45);
    ReplayInput replayed(steps);
    Game game("course.map");
    game.setInput(&replayed);
    key[KEY_LEFT] = 1;  // held all along: a replay does not listen
    BITMAP* saved = screen;
    screen = create_bitmap(640, 480);
    game.startGame();
    destroy_bitmap(screen);
    screen = saved;
    rules::CourseCells course;
    ASSERT_TRUE(course.load("course.map", nullptr));
    const PlayEnd expected = playRules(steps, course);
    EXPECT_EQ(expected.kind, EndKind::Quit);
    EXPECT_EQ(game.getPlayEnd(), expected);
    // Left to the limit, then right: had the held key steered, the craft
    // would still be at the left limit.
    rules::PlayState state;
    for (const rules::TickInput& step : steps) rules::step(state, step, course);
    EXPECT_EQ(state.x, 248);
    EXPECT_EQ(game.getPlayer().getX(), state.x);
}
