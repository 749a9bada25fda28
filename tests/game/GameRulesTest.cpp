#include <gtest/gtest.h>

#include <vector>

#include "AllegroTimer.h"
#include "Animation.h"
#include "Fixtures.h"
#include "Game.h"
#include "Map.h"
#include "Rules.h"

using vorn::Animation;

namespace {

const char* kPlayer = R"(<sprite>
  <tileset type="grid" width="32" height="32" type_numx="4" type_numy="1" fileName="player.bmp"/>
  <list>
    <animation name="Down"><frame num="0" delay="4"/></animation>
    <animation name="Right"><frame num="1" delay="4"/></animation>
    <animation name="Left"><frame num="2" delay="4"/></animation>
  </list>
</sprite>)";

// A course 20 cells wide: open ground (value 3) with solid cells (97) where
// asked, given as (column, row) pairs.
class Course {
public:
    explicit Course(int rows) : rows(rows), cells(20 * rows, 3) {}
    Course& solid(int column, int row) {
        cells[row * 20 + column] = 97;
        return *this;
    }
    void write() const {
        fixtures::writeFile("test.map", fixtures::mapBytes(20, rows, "tiles.bmp", cells));
    }

    int rows;
    std::vector<int> cells;
};

class GameRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Animation::setTimer(&clock);
        fixtures::saveSheet("player.bmp", 32, 32, 4, 1);
        fixtures::saveSheet("tiles.bmp", 32, 32, 10, 10);
        fixtures::writeFile("player.xml", kPlayer);
        releaseKeys();
    }
    void TearDown() override {
        releaseKeys();
        Animation::setTimer(nullptr);
    }
    static void releaseKeys() { key[KEY_LEFT] = key[KEY_RIGHT] = key[KEY_ESC] = 0; }
    // Runs n ticks, stopping early at the end of the play.
    static Game::Outcome run(Game& game, int n) {
        Game::Outcome outcome = Game::Outcome::Playing;
        for (int i = 0; i < n && outcome == Game::Outcome::Playing; ++i) outcome = game.runTick();
        return outcome;
    }
    // The tick (from 1) in which the play ended, or -1.
    static int endTick(Game& game, Game::Outcome& outcome, int limit = 5000) {
        for (int tick = 1; tick <= limit; ++tick) {
            outcome = game.runTick();
            if (outcome != Game::Outcome::Playing) return tick;
        }
        return -1;
    }

    fixtures::ScratchDir dir;
    vorn::AllegroTimer clock;
};

// A clock that notes what the back buffer shows at (600, 100) whenever it is
// read while a buffer is watched.
class WatchingClock : public vorn::STimer {
public:
    explicit WatchingClock(vorn::STimer& inner) : inner(inner) {}
    void reset() override { inner.reset(); }
    void pause() override { inner.pause(); }
    void unPause() override { inner.unPause(); }
    long getTime(long period, int n) override {
        look();
        return inner.getTime(period, n);
    }
    long timeSince(int n) override {
        look();
        return inner.timeSince(n);
    }

    BITMAP* watched = nullptr;
    std::vector<int> seen;  // the pixel at each read

private:
    void look() {
        if (watched != nullptr) seen.push_back(getpixel(watched, 600, 100));
    }
    vorn::STimer& inner;
};

}  // namespace

TEST_F(GameRulesTest, SteeringLimitsAndBothArrows) {
    Course(200).write();
    Game game;
    EXPECT_EQ(game.getPlayer().getX(), 312);
    key[KEY_RIGHT] = key[KEY_LEFT] = 1;  // right wins
    run(game, 20);
    EXPECT_EQ(game.getPlayer().getX(), 472);
    run(game, 1);
    EXPECT_EQ(game.getPlayer().getX(), 480);  // the 21st tick reaches the limit
    run(game, 5);
    EXPECT_EQ(game.getPlayer().getX(), 480);
    key[KEY_RIGHT] = 0;
    run(game, 43);
    EXPECT_EQ(game.getPlayer().getX(), 136);
    run(game, 1);
    EXPECT_EQ(game.getPlayer().getX(), 128);  // 44 ticks back from 480
    run(game, 3);
    EXPECT_EQ(game.getPlayer().getX(), 128);
    EXPECT_EQ(game.getPlayer().getY(), 256);
}

TEST_F(GameRulesTest, LeftLimitFromTheStartTakes23Ticks) {
    Course(200).write();
    Game game;
    key[KEY_LEFT] = 1;
    run(game, 22);
    EXPECT_EQ(game.getPlayer().getX(), 136);
    run(game, 1);
    EXPECT_EQ(game.getPlayer().getX(), 128);
}

TEST_F(GameRulesTest, AnimationIsSelectedOnlyWhenTheDirectionChanges) {
    Course(200).write();
    Game game;
    // Selecting restarts the shared clock, so the clock's reading tells.
    auto tickClock = [](int n) {
        for (int i = 0; i < n; ++i) vorn::AllegroTimer::increment_counter();
    };
    const struct {
        int right, left;
        int direction;
        bool selects;
    } steps[] = {{0, 0, 0, false}, {1, 0, 1, true},  {1, 0, 1, false}, {1, 1, 1, false},
                 {0, 1, 2, true},  {0, 1, 2, false}, {0, 0, 0, true},  {0, 0, 0, false}};
    for (const auto& step : steps) {
        tickClock(7);
        key[KEY_RIGHT] = step.right;
        key[KEY_LEFT] = step.left;
        run(game, 1);
        EXPECT_EQ(game.getDirection(), step.direction);
        EXPECT_EQ(clock.getTime(1000, 0) == 0, step.selects);
    }
    EXPECT_TRUE(fixtures::isTile(game.getPlayer().getImage(), 0));
}

TEST_F(GameRulesTest, CollisionCellsFollowTheCraftsCorner) {
    // One solid cell at a time; the craft's top edge at map row 8 exactly.
    const struct {
        int x;
        int column, row;
        bool hit;
    } cases[] = {
        {480, 15, 8, true}, {480, 15, 9, true}, {480, 16, 8, false}, {480, 14, 8, false},
        {128, 4, 8, true},  {128, 5, 8, false}, {128, 3, 9, false},  {136, 4, 9, true},
        {136, 5, 8, true},  {136, 5, 9, true},  {136, 6, 8, false},  {136, 4, 10, false},
        {312, 9, 8, true},  {312, 10, 9, true}, {312, 11, 8, false}, {312, 9, 7, false},
    };
    for (const auto& c : cases) {
        Course course(20);
        course.solid(c.column, c.row).write();
        vorn::Map map("test.map");
        EXPECT_EQ(rules::touchesSolid(map, c.x, 256), c.hit)
            << "x " << c.x << " cell " << c.column << "," << c.row;
        // Off the cell grid vertically, the rows tested stay r and r + 1.
        EXPECT_EQ(rules::touchesSolid(map, c.x, 256 + 28), c.hit);
    }
}

TEST_F(GameRulesTest, OutsideTheMapNothingIsSolid) {
    Course(3).write();
    vorn::Map map("test.map");
    EXPECT_FALSE(rules::touchesSolid(map, 312, 256));
    EXPECT_FALSE(rules::touchesSolid(map, 7000, -500));
}

TEST_F(GameRulesTest, TwoSolidCellsCostOnePointThenThirtyOneTicksOfImmunity) {
    Course course(200);
    // Solid under the craft (columns 9 and 10) for rows 8 to 40.
    for (int row = 8; row <= 40; ++row) course.solid(9, row).solid(10, row);
    course.write();
    Game game;
    run(game, 1);
    EXPECT_EQ(game.getHealth(), 9);
    EXPECT_EQ(game.getSpinTicks(), 31);
    EXPECT_EQ(game.getAngle(), 8);
    for (int t = 2; t <= 32; ++t) {
        run(game, 1);
        ASSERT_EQ(game.getHealth(), 9) << "tick " << t;
        ASSERT_EQ(game.getAngle(), t == 32 ? 0 : 8 * t) << "tick " << t;
    }
    run(game, 1);  // 32 ticks after the crash the test runs again
    EXPECT_EQ(game.getHealth(), 8);
    EXPECT_EQ(game.getSpinTicks(), 31);
}

TEST_F(GameRulesTest, SpinEndsUprightAfterThirtyTwoTicks) {
    Course course(200);
    course.solid(9, 8).write();  // one crash only
    Game game;
    run(game, 31);
    EXPECT_EQ(game.getAngle(), 248);
    EXPECT_EQ(game.getSpinTicks(), 1);
    run(game, 1);
    EXPECT_EQ(game.getAngle(), 0);
    EXPECT_EQ(game.getSpinTicks(), 0);
    EXPECT_EQ(game.getHealth(), 9);
}

TEST_F(GameRulesTest, TenthCrashLosesInItsOwnTick) {
    Course course(250);
    for (int row = 8; row < 250; ++row) course.solid(9, row);
    course.write();
    Game game;
    Game::Outcome outcome;
    EXPECT_EQ(endTick(game, outcome), 1 + 9 * 32);
    EXPECT_EQ(outcome, Game::Outcome::Lost);
    EXPECT_EQ(game.getHealth(), 0);
}

// The editor's practice: every crash spins as ever, none costs health, so
// the course that takes all ten points is flown to its end.
TEST_F(GameRulesTest, PracticeCrashesCostNoHealth) {
    Course course(250);
    for (int row = 8; row < 250; ++row) course.solid(9, row);
    course.write();
    Game game;
    game.setPractice(true);
    run(game, 1);
    EXPECT_EQ(game.getSpinTicks(), 31);
    Game::Outcome outcome;
    endTick(game, outcome);
    EXPECT_EQ(outcome, Game::Outcome::Won);
    EXPECT_EQ(game.getHealth(), 10);
}

TEST_F(GameRulesTest, WinTickFollowsTheCourseLength) {
    const struct {
        int rows;
        int tick;
    } cases[] = {{100, 680}, {16, 8}, {40, 200}, {15, 1}, {1, 1}};
    for (const auto& c : cases) {
        Course(c.rows).write();
        Game game;
        Game::Outcome outcome;
        EXPECT_EQ(endTick(game, outcome), c.tick) << c.rows << " rows";
        EXPECT_EQ(outcome, Game::Outcome::Won);
    }
    // An unreadable course is an empty one, won in the first tick.
    std::remove("test.map");
    Game game;
    Game::Outcome outcome;
    EXPECT_EQ(endTick(game, outcome), 1);
    EXPECT_EQ(outcome, Game::Outcome::Won);
}

TEST_F(GameRulesTest, WinningTickBeatsTheLastPoint) {
    // 54 rows: won in tick 312. Nine crashes in column 9, 32 ticks apart;
    // then the craft waits at x = 288, where only column 9 is tested, and
    // steps right into a solid cell of column 10 in the winning tick.
    Course course(54);
    for (int k = 0; k < 9; ++k) course.solid(9, (256 + 4 * 32 * k) / 32);
    for (int row = 44; row <= 47; ++row) course.solid(10, row);
    course.write();
    Game game;
    run(game, 285);
    key[KEY_LEFT] = 1;
    run(game, 3);
    key[KEY_LEFT] = 0;
    ASSERT_EQ(game.getPlayer().getX(), 288);
    ASSERT_EQ(run(game, 23), Game::Outcome::Playing);
    ASSERT_EQ(game.getHealth(), 1);
    key[KEY_RIGHT] = 1;
    EXPECT_EQ(run(game, 1), Game::Outcome::Won);
    EXPECT_EQ(game.getHealth(), 0);
}

TEST_F(GameRulesTest, FrameShowsTheCourseOneTickBehind) {
    Course course(60);
    for (int row = 0; row < 60; ++row) {
        for (int column = 0; column < 20; ++column) course.cells[row * 20 + column] = row % 90;
    }
    course.write();
    Game game;
    BITMAP* saved = screen;
    screen = create_bitmap(640, 480);
    game.drawGame();  // before the first tick: camera (0, 0)
    EXPECT_EQ(getpixel(game.getBuffer(), 600, 100), fixtures::tileColour(3));
    run(game, 10);  // frame after tick 10: camera at 36
    game.drawGame();
    const int y = 32 * 5 - 36 + 10;  // inside row 5
    EXPECT_EQ(getpixel(game.getBuffer(), 600, y), fixtures::tileColour(5));
    EXPECT_EQ(getpixel(screen, 600, y), fixtures::tileColour(5));
    destroy_bitmap(screen);
    screen = saved;
}

// The craft's image, and with it the animation clock, is read only once the
// course lies in the back buffer: the frame's order, course first.
TEST_F(GameRulesTest, CraftReadsTheClockAfterTheCourseIsDrawn) {
    Course(60).write();
    WatchingClock watching(clock);
    Animation::setTimer(&watching);
    Game game;
    BITMAP* saved = screen;
    screen = create_bitmap(640, 480);
    watching.watched = game.getBuffer();  // black until the first frame
    game.drawGame();
    watching.watched = nullptr;
    ASSERT_FALSE(watching.seen.empty()) << "the frame never read the animation clock";
    for (int pixel : watching.seen) EXPECT_EQ(pixel, fixtures::tileColour(3));
    destroy_bitmap(screen);
    screen = saved;
}
