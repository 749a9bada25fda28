// A course pack opened with fresh folders starts the race the front end
// offers: the installed course is a Game's course, drawn with the sheet that
// came in the pack, and the maker's run, found by the course's hash, flies
// beside the play as a ghost to the very end it recorded.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "AllegroTimer.h"
#include "Animation.h"
#include "CourseCells.h"
#include "CourseCheck.h"
#include "Fixtures.h"
#include "Game.h"
#include "Ghost.h"
#include "PackInstall.h"
#include "PackWriter.h"
#include "Replay.h"
#include "ReplayInput.h"

TEST(PackRace, TheMakersRunFliesTheInstalledCourseToItsRecordedEnd) {
    fixtures::ScratchDir dir;
    vorn::AllegroTimer clock;
    vorn::Animation::setTimer(&clock);
    // The maker's course, with a sheet of its own beside it, and their best run.
    mkdir("mine", 0700);
    fixtures::saveSheet("mine/rock.bmp", 32, 32, 10, 10);
    std::vector<int> cells;
    for (int row = 0; row < 60; ++row) {
        for (int column = 0; column < 20; ++column) {
            const bool wall = column < 4 || column > 15 || (row % 10 == 9 && column != 6);
            cells.push_back(wall ? 97 : 3);
        }
    }
    fixtures::writeFile("mine/canyon.map", fixtures::mapBytes(20, 60, "rock.bmp", cells));
    rules::CourseCells course;
    ASSERT_TRUE(course.load("mine/canyon.map", nullptr));
    const check::Result best = check::checkCourse(course);
    const replay::Replay run =
        replay::runOn(course.contentHash(), "mine/canyon.map", best.plan, best.end);
    ASSERT_TRUE(replay::writeFile("mine/best.replay", run, nullptr));
    packs::PackSource source;
    source.coursePath = "mine/canyon.map";
    source.runPath = "mine/best.replay";
    std::string error;
    ASSERT_TRUE(packs::writePack(source, "mine/canyon.canyon", &error)) << error;

    // The friend opens it.
    packs::PackPlaces places;
    places.playerFolder = dir.path + "/friend/canyon-run";
    places.coursesFolder = places.playerFolder + "/courses";
    packs::Installed installed;
    ASSERT_TRUE(packs::openPack("mine/canyon.canyon", places, installed, &error)) << error;
    ASSERT_EQ(installed.makersRun, packs::makersRunPath(places.playerFolder, run.courseHash));
    replay::Replay maker;
    ASSERT_TRUE(replay::readFile(installed.makersRun, maker, &error)) << error;

    // Their race: the friend flies the same run beside the maker's ghost.
    Game game(installed.coursePath);
    EXPECT_TRUE(game.getMap().coversView(rules::kViewW, rules::kViewH))
        << "the course is drawn without the sheet that came with it";
    ReplayInput input(maker.ticks);
    Ghost ghost(maker.ticks);
    game.setInput(&input);
    game.setGhost(&ghost);
    Game::Outcome outcome = Game::Outcome::Playing;
    for (int tick = 1; tick <= maker.end.tick && outcome == Game::Outcome::Playing; ++tick) {
        ASSERT_TRUE(ghost.flying()) << "tick " << tick;
        outcome = game.runTick();
    }
    EXPECT_EQ(outcome, Game::Outcome::Won);
    EXPECT_FALSE(ghost.flying());
    EXPECT_EQ(ghost.state().tick, run.end.tick);
    EXPECT_EQ(ghost.state().health, run.end.health);
    EXPECT_EQ(game.getHealth(), run.end.health);
    vorn::Animation::setTimer(nullptr);
}
