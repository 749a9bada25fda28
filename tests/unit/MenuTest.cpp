// The front end's state machine, driven by events alone: the flow between
// screens, the course choice skipping what cannot be played, the options
// and the key bindings with their refusals.
#include <gtest/gtest.h>

#include "Menu.h"

using menu::Input;
using menu::Menu;
using menu::Request;
using menu::Screen;

namespace {

const menu::KeyCodes kKeys = {82, 83, 16, 57, 13, 60, 61};  // distinct scancodes

struct MenuFixture : ::testing::Test {
    Menu menu{{true, false, true, true}, Settings(), kKeys};

    Request pressAll(std::initializer_list<Input> inputs) {
        Request last;
        for (Input input : inputs) last = menu.press(input);
        return last;
    }
    PlayEnd won() {
        PlayEnd end;
        end.kind = EndKind::Won;
        end.tick = 1880;
        end.health = 9;
        return end;
    }
};

}  // namespace

TEST_F(MenuFixture, EscapeLeadsFromAPlayBackToTheTitleAndOut) {
    Request r = menu.press(Input::Enter);
    ASSERT_EQ(r.kind, Request::Kind::Play);
    EXPECT_EQ(r.course, 0);
    menu::RunSummary run;
    run.end.kind = EndKind::Quit;
    menu.showResults(run);
    EXPECT_EQ(menu.screen(), Screen::Results);
    EXPECT_EQ(menu.press(Input::Escape).kind, Request::Kind::None);
    EXPECT_EQ(menu.screen(), Screen::Title);
    EXPECT_EQ(menu.press(Input::Escape).kind, Request::Kind::Quit);
    EXPECT_EQ(menu.screen(), Screen::Done);
}

TEST_F(MenuFixture, CloseQuitsFromEveryScreen) {
    pressAll({Input::Down, Input::Down, Input::Down, Input::Enter});
    ASSERT_EQ(menu.screen(), Screen::Options);
    EXPECT_EQ(menu.press(Input::Close).kind, Request::Kind::Quit);

    Menu inResults({true}, Settings(), kKeys);
    inResults.press(Input::Enter);
    inResults.showResults(menu::RunSummary());
    EXPECT_EQ(inResults.press(Input::Close).kind, Request::Kind::Quit);
}

TEST_F(MenuFixture, CourseChoiceSkipsUnreadableCoursesAndWraps) {
    EXPECT_EQ(menu.course(), 0);
    const int rights[] = {2, 3, 0, 2};
    for (int expected : rights) {
        menu.press(Input::Right);
        EXPECT_EQ(menu.course(), expected);
    }
    menu.press(Input::Left);
    EXPECT_EQ(menu.course(), 0);
    menu.press(Input::Left);
    EXPECT_EQ(menu.course(), 3);
    EXPECT_EQ(menu.press(Input::Enter).course, 3);
}

TEST(Menu, WithNoPlayableCourseNothingPlays) {
    Menu menu({false, false}, Settings(), kKeys);
    EXPECT_EQ(menu.course(), -1);
    EXPECT_EQ(menu.press(Input::Enter).kind, Request::Kind::None);
    EXPECT_FALSE(menu.message().empty());
    EXPECT_EQ(menu.press(Input::Down).kind, Request::Kind::None);
    EXPECT_TRUE(menu.message().empty()) << "a message lasts until the next input";
}

TEST_F(MenuFixture, ResultsScreenPlaysAgainTheNextCourseOrWatches) {
    menu.press(Input::Right);  // course 2
    menu.press(Input::Enter);
    menu::RunSummary run;
    run.end = won();
    menu.showResults(run);
    EXPECT_EQ(menu.results().end, won());

    Request again = menu.press(Input::Enter);
    EXPECT_EQ(again.kind, Request::Kind::Play);
    EXPECT_EQ(again.course, 2);
    menu.showResults(run);
    Request watch = menu.press(Input::Watch);
    EXPECT_EQ(watch.kind, Request::Kind::WatchRun);
    EXPECT_EQ(watch.course, 2);
    EXPECT_EQ(menu.screen(), Screen::Results);
    Request next = menu.press(Input::Right);
    EXPECT_EQ(next.course, 3);
    menu.showResults(run);
    EXPECT_EQ(menu.press(Input::Right).course, 0) << "wraps past the unreadable course";
    menu.showResults(run);
    EXPECT_EQ(menu.press(Input::Left).course, 3);
}

TEST_F(MenuFixture, PointerMarksAndClickActs) {
    menu.point(menu::kOptions);
    EXPECT_EQ(menu.selected(), menu::kOptions);
    menu.point(-1);
    EXPECT_EQ(menu.selected(), menu::kOptions) << "pointing at nothing keeps the mark";
    menu.point(99);
    EXPECT_EQ(menu.selected(), menu::kOptions);
    EXPECT_EQ(menu.click(menu::kWatchBest).kind, Request::Kind::WatchBest);
    EXPECT_EQ(menu.click(menu::kQuit).kind, Request::Kind::Quit);
}

TEST_F(MenuFixture, OptionsChangeAndSayWhich) {
    menu.click(menu::kOptions);
    ASSERT_EQ(menu.screen(), Screen::Options);
    Request r = menu.press(Input::Left);  // volume 100 -> 90
    EXPECT_EQ(r.kind, Request::Kind::Setting);
    EXPECT_EQ(r.option, menu::kVolume);
    EXPECT_EQ(menu.settings().volume, 90);
    menu.press(Input::Right);
    EXPECT_EQ(menu.press(Input::Right).kind, Request::Kind::None) << "stops at 100";
    EXPECT_EQ(menu.settings().volume, 100);
    EXPECT_EQ(menu.press(Input::Enter).option, menu::kVolume) << "Enter wraps for a mouse";
    EXPECT_EQ(menu.settings().volume, 0);

    menu.press(Input::Down);
    EXPECT_EQ(menu.press(Input::Enter).option, menu::kMute);
    EXPECT_TRUE(menu.settings().mute);
    menu.press(Input::Down);
    menu.press(Input::Right);
    EXPECT_TRUE(menu.settings().fullscreen);
    menu.press(Input::Down);
    menu.press(Input::Right);
    EXPECT_EQ(menu.settings().maxFps, 30);
    menu.press(Input::Down);
    menu.press(Input::Left);
    EXPECT_TRUE(menu.settings().pauseOnFocusLoss) << "off by default, switched on";
    menu.point(menu::kBack);
    menu.press(Input::Enter);
    EXPECT_EQ(menu.screen(), Screen::Title);
    EXPECT_EQ(menu.selected(), menu::kOptions);
}

TEST(FrameCap, StepsThroughTheListAndWraps) {
    EXPECT_EQ(menu::nextFrameCap(0, 1), 30);
    EXPECT_EQ(menu::nextFrameCap(144, 1), 0);
    EXPECT_EQ(menu::nextFrameCap(0, -1), 144);
    EXPECT_EQ(menu::nextFrameCap(120, -1), 60);
    EXPECT_EQ(menu::nextFrameCap(45, 1), 60) << "a cap from the file joins the list";
    EXPECT_EQ(menu::nextFrameCap(500, -1), 144);
}

TEST_F(MenuFixture, KeyBindingTakesAFreeKeyRefusesATakenOneAndEscapeCancels) {
    menu.click(menu::kOptions);
    const int leftItem = menu::kFirstKey + static_cast<int>(Action::Left);
    menu.point(leftItem);
    menu.press(Input::Enter);
    ASSERT_TRUE(menu.binding());
    EXPECT_EQ(menu.press(Input::Down).kind, Request::Kind::None);
    EXPECT_EQ(menu.selected(), leftItem) << "arrows do not move while a key is awaited";

    Request refused = menu.bindKey(kKeys[static_cast<int>(Action::Pause)], "P");
    EXPECT_EQ(refused.kind, Request::Kind::None);
    EXPECT_TRUE(menu.binding());
    EXPECT_NE(menu.message().find("P is already bound to pause"), std::string::npos)
        << menu.message();

    Request bound = menu.bindKey(30, "A");
    EXPECT_EQ(bound.kind, Request::Kind::Setting);
    EXPECT_EQ(bound.option, leftItem);
    EXPECT_FALSE(menu.binding());
    EXPECT_EQ(menu.keys()[static_cast<int>(Action::Left)], 30);
    EXPECT_EQ(keyName(menu.settings(), Action::Left), "A");

    menu.press(Input::Enter);
    menu.press(Input::Escape);
    EXPECT_FALSE(menu.binding());
    EXPECT_EQ(menu.screen(), Screen::Options) << "Escape cancels the binding, not the screen";
    EXPECT_EQ(menu.keys()[static_cast<int>(Action::Left)], 30);
    menu.press(Input::Enter);
    EXPECT_EQ(menu.bindKey(30, "A").kind, Request::Kind::Setting) << "its own key again is fine";
}

TEST(CopySetting, CopiesOnlyTheOptionNamed) {
    Settings from;
    from.volume = 40;
    from.mute = true;
    from.maxFps = 60;
    from.keys[static_cast<int>(Action::Right)] = "D";
    Settings to;
    menu::copySetting(menu::kVolume, from, to);
    EXPECT_EQ(to.volume, 40);
    EXPECT_FALSE(to.mute);
    EXPECT_EQ(to.maxFps, 0);
    menu::copySetting(menu::kFirstKey + static_cast<int>(Action::Right), from, to);
    EXPECT_EQ(keyName(to, Action::Right), "D");
    EXPECT_EQ(keyName(to, Action::Left), "Left");
}

TEST_F(MenuFixture, MusicAndGhostOptionsChangeOnlyThemselves) {
    menu.click(menu::kOptions);
    menu.point(menu::kMusic);
    Request r = menu.press(Input::Enter);
    EXPECT_EQ(r.option, menu::kMusic);
    EXPECT_TRUE(menu.settings().music);
    menu.press(Input::Down);
    r = menu.press(Input::Left);
    EXPECT_EQ(r.option, menu::kMusicVolume);
    EXPECT_EQ(menu.settings().musicVolume, 90);
    EXPECT_EQ(menu.settings().volume, 100) << "the music's level is its own";
    menu.press(Input::Down);
    EXPECT_EQ(menu.press(Input::Right).option, menu::kGhost);
    EXPECT_TRUE(menu.settings().ghost);

    Settings to;
    menu::copySetting(menu::kMusicVolume, menu.settings(), to);
    EXPECT_EQ(to.musicVolume, 90);
    EXPECT_FALSE(to.music) << "only the option named is copied";
    menu::copySetting(menu::kGhost, menu.settings(), to);
    EXPECT_TRUE(to.ghost);
}
