// The front end's state machine, driven by events alone: the flow between
// screens, the course choice skipping what cannot be played, the options
// and the key bindings with their refusals.
#include <gtest/gtest.h>

#include <algorithm>

#include "Menu.h"

using menu::Event;
using menu::Menu;
using menu::Page;
using menu::Request;

namespace {

// Apart from the FrameCap and CopySetting tests, which work on Settings directly, the tests build
// a Menu from a list of playable courses, default Settings and these key codes. They feed it
// events and check both the Request handed back and the state left behind: page, mark, course,
// message. The menu only asks for things, so a test plays the program's part and calls showResults
// after a request to play; that call brings up the results page. The codes are indexed by Action,
// and the binding test needs 30 to be absent from them.
const menu::KeyCodes kKeys = {82, 83, 16, 57, 13, 60, 61};  // distinct scancodes

// Course 1 cannot be played and sits between courses that can, so a step that fails to skip it
// shows at once. Each test gets a fixture of its own, so marks, settings and bindings do not carry
// over.
struct MenuFixture : ::testing::Test {
    Menu menu{{true, false, true, true}, Settings(), kKeys};

    // Only the last input's request comes back; the earlier ones are dropped, so use this to walk
    // somewhere and not to check the way there.
    Request pressAll(std::initializer_list<Event> inputs) {
        Request last;
        for (Event input : inputs) last = menu.press(input);
        return last;
    }
    // The values are fixed, so two calls compare equal and a test can check that the menu hands a
    // run's end back unchanged.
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
    Request r = menu.press(Event::Enter);
    ASSERT_EQ(r.kind, Request::Kind::Play);
    EXPECT_EQ(r.course, 0);
    menu::RunSummary run;
    run.end.kind = EndKind::Quit;
    // Enter has only asked for the play. The page turns to Results when the run is handed in, here
    // one that ended by quitting.
    menu.showResults(run);
    EXPECT_EQ(menu.page(), Page::Results);
    // The first Escape only changes the page and asks for nothing; it takes a second one, on the
    // title, to ask for the quit.
    EXPECT_EQ(menu.press(Event::Escape).kind, Request::Kind::None);
    EXPECT_EQ(menu.page(), Page::Title);
    EXPECT_EQ(menu.press(Event::Escape).kind, Request::Kind::Quit);
    EXPECT_EQ(menu.page(), Page::Done);
}

TEST_F(MenuFixture, CloseQuitsFromEveryScreen) {
    // Three steps reach Options only because this menu has no daily course and no maker's run to
    // race; either item would lengthen the way.
    pressAll({Event::Down, Event::Down, Event::Down, Event::Enter});
    ASSERT_EQ(menu.page(), Page::Options);
    EXPECT_EQ(menu.press(Event::Close).kind, Request::Kind::Quit);

    // The fixture's menu has already been closed, so the results page is tried on a second one.
    Menu inResults({true}, Settings(), kKeys);
    inResults.press(Event::Enter);
    inResults.showResults(menu::RunSummary());
    EXPECT_EQ(inResults.press(Event::Close).kind, Request::Kind::Quit);
}

TEST_F(MenuFixture, CourseChoiceSkipsUnreadableCoursesAndWraps) {
    EXPECT_EQ(menu.course(), 0);
    // From 0, Right passes over 1 to 2, goes on to 3 and wraps to 0; the fourth step checks that
    // the skip still works after the wrap.
    const int rights[] = {2, 3, 0, 2};
    for (int expected : rights) {
        menu.press(Event::Right);
        EXPECT_EQ(menu.course(), expected);
    }
    // The loop ended on 2, so Left must skip 1 backwards to reach 0, and the next Left wraps to 3.
    menu.press(Event::Left);
    EXPECT_EQ(menu.course(), 0);
    menu.press(Event::Left);
    EXPECT_EQ(menu.course(), 3);
    EXPECT_EQ(menu.press(Event::Enter).course, 3);
}

// A course given to open with is chosen when it can be played; one that
// cannot leaves the first playable one chosen.
TEST(Menu, StartsOnTheCourseItWasOpenedWith) {
    const std::vector<bool> playable = {true, false, true, true};
    EXPECT_EQ(Menu(playable, Settings(), kKeys, 2).course(), 2);
    // Course 1 exists but cannot be played, while 7 below is past the end of a list of four; both
    // fall back to course 0.
    EXPECT_EQ(Menu(playable, Settings(), kKeys, 1).course(), 0);
    EXPECT_EQ(Menu(playable, Settings(), kKeys, 7).course(), 0);
    EXPECT_EQ(Menu(playable, Settings(), kKeys).course(), 0);
}

TEST(Menu, WithNoPlayableCourseNothingPlays) {
    Menu menu({false, false}, Settings(), kKeys);
    // With nothing to choose, the course is -1. Enter must then leave a message rather than ask
    // for a play of course -1.
    EXPECT_EQ(menu.course(), -1);
    EXPECT_EQ(menu.press(Event::Enter).kind, Request::Kind::None);
    EXPECT_FALSE(menu.message().empty());
    EXPECT_EQ(menu.press(Event::Down).kind, Request::Kind::None);
    EXPECT_TRUE(menu.message().empty()) << "a message lasts until the next input";
}

TEST_F(MenuFixture, ResultsScreenPlaysAgainTheNextCourseOrWatches) {
    menu.press(Event::Right);  // course 2
    menu.press(Event::Enter);
    menu::RunSummary run;
    run.end = won();
    menu.showResults(run);
    EXPECT_EQ(menu.results().end, won());

    Request again = menu.press(Event::Enter);
    EXPECT_EQ(again.kind, Request::Kind::Play);
    EXPECT_EQ(again.course, 2);
    // The run is handed in again after each request to play, as happens when that play ends, so
    // the next input is read by the results page.
    menu.showResults(run);
    Request watch = menu.press(Event::Watch);
    EXPECT_EQ(watch.kind, Request::Kind::WatchRun);
    EXPECT_EQ(watch.course, 2);
    // Watching keeps the results page up, so Right can follow without another showResults.
    EXPECT_EQ(menu.page(), Page::Results);
    // On the results page Right asks for another course at once. It counts from the course last
    // played: 2 gives 3, then 3 wraps to 0, and Left from 0 wraps back to 3.
    Request next = menu.press(Event::Right);
    EXPECT_EQ(next.course, 3);
    menu.showResults(run);
    EXPECT_EQ(menu.press(Event::Right).course, 0) << "wraps past the unreadable course";
    menu.showResults(run);
    EXPECT_EQ(menu.press(Event::Left).course, 3);
}

TEST_F(MenuFixture, PointerMarksAndClickActs) {
    menu.point(menu::kOptions);
    EXPECT_EQ(menu.selected(), menu::kOptions);
    menu.point(-1);
    EXPECT_EQ(menu.selected(), menu::kOptions) << "pointing at nothing keeps the mark";
    // 99 names no item, and like -1 it must leave the mark where it was.
    menu.point(99);
    EXPECT_EQ(menu.selected(), menu::kOptions);
    // A click needs no Enter after it: it returns the item's request itself, whichever item was
    // marked before.
    EXPECT_EQ(menu.click(menu::kWatchBest).kind, Request::Kind::WatchBest);
    EXPECT_EQ(menu.click(menu::kQuit).kind, Request::Kind::Quit);
}

namespace {

// The Options page's item of the setting with this file name.
int itemNamed(const char* name) {
    for (const SettingRow& row : settingRows()) {
        // Key rows are passed over here; keyItem finds those by their action instead.
        if (std::string(row.name) == name && row.type != SettingType::Key) {
            return menu::optionItemOf(row);
        }
    }
    // A name that matches no row gives -1, which point() is expected to ignore. A misspelt name
    // would therefore leave the mark on the item that had it before.
    return -1;
}

int keyItem(Action action) { return menu::optionItemOf(keyRow(action)); }

// This is the row's place among all settings, which Request::setting carries. It is not the place
// on the Options page, which itemNamed gives and point() takes, since the page leaves some rows
// out.
int rowNamed(const char* name) {
    for (const SettingRow& row : settingRows()) {
        if (std::string(row.name) == name && row.type != SettingType::Key) return rowIndex(row);
    }
    return -1;
}

}  // namespace

TEST_F(MenuFixture, OptionsChangeAndSayWhich) {
    menu.click(menu::kOptions);
    ASSERT_EQ(menu.page(), Page::Options);
    EXPECT_EQ(menu.selected(), 0) << "the first setting is marked";
    menu.point(itemNamed("volume"));
    Request r = menu.press(Event::Left);  // volume 100 -> 90
    EXPECT_EQ(r.kind, Request::Kind::Setting);
    EXPECT_EQ(r.setting, rowNamed("volume"));
    EXPECT_EQ(menu.settings().volume, 90);
    // The first Right brings 90 back to 100, so the second has nowhere to go and must report no
    // change.
    menu.press(Event::Right);
    EXPECT_EQ(menu.press(Event::Right).kind, Request::Kind::None) << "stops at 100";
    EXPECT_EQ(menu.settings().volume, 100);
    // Enter goes on where Right stops: from 100 it wraps to 0.
    EXPECT_EQ(menu.press(Event::Enter).setting, rowNamed("volume")) << "Enter wraps for a mouse";
    EXPECT_EQ(menu.settings().volume, 0);

    struct Step {
        const char* name;
        Event event;
    };
    // A switch flips whichever way it is pushed: Enter, Right and Left each turn one on here. Left
    // therefore does not mean off. The frame cap starts at 0 and steps up to 30.
    for (const Step& step :
         {Step{"mute", Event::Enter}, Step{"fullscreen", Event::Right},
          Step{"max_fps", Event::Right}, Step{"pause_on_focus_loss", Event::Left}}) {
        menu.point(itemNamed(step.name));
        EXPECT_EQ(menu.press(step.event).setting, rowNamed(step.name)) << step.name;
    }
    EXPECT_TRUE(menu.settings().mute);
    EXPECT_TRUE(menu.settings().fullscreen);
    EXPECT_EQ(menu.settings().maxFps, 30);
    EXPECT_TRUE(menu.settings().pauseOnFocusLoss) << "off by default, switched on";
    // Back has no settings row, so it is found by its place, one before the item count.
    menu.point(menu.itemCount() - 1);
    menu.press(Event::Enter);
    EXPECT_EQ(menu.page(), Page::Title) << "the last item is Back";
    EXPECT_EQ(menu.selected(), menu::kOptions);
}

// Only settings with a label are on the page, and the plain game's
// window settings (scale, the full-screen mode) are not among them.
TEST(OptionsPage, ShowsTheLabelledRowsThenBack) {
    Menu menu({true}, Settings(), kKeys);
    menu.click(menu::kOptions);
    EXPECT_EQ(menu.itemCount(), static_cast<int>(menu::optionRows().size()) + 1);
    // optionRows holds indices into settingRows, not the rows themselves.
    for (int row : menu::optionRows()) EXPECT_NE(settingRows()[row].label, nullptr);
    EXPECT_EQ(itemNamed("scale"), -1);
    EXPECT_EQ(itemNamed("fullscreen_mode"), -1);
    // Each action must have an item on the page, or its key could not be changed there; a new
    // Action is covered through kActionCount.
    for (int a = 0; a < kActionCount; ++a) EXPECT_GE(keyItem(static_cast<Action>(a)), 0);
}

TEST(FrameCap, StepsThroughTheListAndWraps) {
    const SettingRow& cap = settingRow(&Settings::maxFps);
    struct Case {
        int from;
        int step;
        int to;
    };
    // A cap from the list moves to its neighbour, and the ends join: 144 up gives 0 and 0 down
    // gives 144. A cap not in the list moves to the nearest entry in the direction asked, so 45 up
    // gives 60 and 500 down gives 144.
    for (const Case& c : {Case{0, 1, 30}, Case{144, 1, 0}, Case{0, -1, 144}, Case{120, -1, 60},
                          Case{45, 1, 60}, Case{500, -1, 144}}) {
        Settings s;
        s.maxFps = c.from;
        stepSetting(cap, c.step, false, s);
        EXPECT_EQ(s.maxFps, c.to) << c.from << " by " << c.step;
    }
}

TEST_F(MenuFixture, KeyBindingTakesAFreeKeyRefusesATakenOneAndEscapeCancels) {
    menu.click(menu::kOptions);
    const int leftItem = keyItem(Action::Left);
    menu.point(leftItem);
    menu.press(Event::Enter);
    ASSERT_TRUE(menu.binding());
    EXPECT_EQ(menu.press(Event::Down).kind, Request::Kind::None);
    EXPECT_EQ(menu.selected(), leftItem) << "arrows do not move while a key is awaited";

    // bindKey takes the code, which decides whether the key is taken, and the key's name, which
    // the message shows. A refusal keeps waiting, so another key can be tried without pressing
    // Enter again.
    Request refused = menu.bindKey(kKeys[static_cast<int>(Action::Pause)], "P");
    EXPECT_EQ(refused.kind, Request::Kind::None);
    EXPECT_TRUE(menu.binding());
    EXPECT_NE(menu.message().find("P is already bound to pause"), std::string::npos)
        << menu.message();

    // Code 30 is in none of the bindings, so it is accepted and ends the wait.
    Request bound = menu.bindKey(30, "A");
    EXPECT_EQ(bound.kind, Request::Kind::Setting);
    EXPECT_EQ(bound.setting, rowIndex(keyRow(Action::Left)));
    EXPECT_FALSE(menu.binding());
    // A binding is kept in two places, the code in the menu's keys and the name in the settings,
    // and both have to change together.
    EXPECT_EQ(menu.keys()[static_cast<int>(Action::Left)], 30);
    EXPECT_EQ(keyName(menu.settings(), Action::Left), "A");

    menu.press(Event::Enter);
    menu.press(Event::Escape);
    EXPECT_FALSE(menu.binding());
    EXPECT_EQ(menu.page(), Page::Options) << "Escape cancels the binding, not the screen";
    EXPECT_EQ(menu.keys()[static_cast<int>(Action::Left)], 30);
    // The check for a taken key must leave out the action being bound, or giving an action the key
    // it already has would be refused.
    menu.press(Event::Enter);
    EXPECT_EQ(menu.bindKey(30, "A").kind, Request::Kind::Setting) << "its own key again is fine";
}

// Each value set in the source differs from its default, so a field copied by mistake would show
// in the target.
TEST(CopySetting, CopiesOnlyTheRowNamed) {
    Settings from;
    from.volume = 40;
    from.mute = true;
    from.maxFps = 60;
    from.musicVolume = 90;
    from.keys[static_cast<int>(Action::Right)] = "D";
    Settings to;
    copySetting(settingRow(&Settings::volume), from, to);
    EXPECT_EQ(to.volume, 40);
    EXPECT_FALSE(to.mute);
    EXPECT_EQ(to.maxFps, 0);
    EXPECT_EQ(to.musicVolume, 100) << "the music's level is its own";
    // A key row stands for one action's name only: Right takes "D" while Left keeps its default.
    copySetting(keyRow(Action::Right), from, to);
    EXPECT_EQ(keyName(to, Action::Right), "D");
    EXPECT_EQ(keyName(to, Action::Left), "Left");
}

TEST_F(MenuFixture, MusicAndGhostOptionsChangeOnlyThemselves) {
    menu.click(menu::kOptions);
    menu.point(itemNamed("music"));
    Request r = menu.press(Event::Enter);
    EXPECT_EQ(r.setting, rowNamed("music"));
    EXPECT_TRUE(menu.settings().music);
    // Down reaches the music volume only while its row follows the music switch on the page;
    // moving either row breaks this step.
    menu.press(Event::Down);
    r = menu.press(Event::Left);
    EXPECT_EQ(r.setting, rowNamed("music_volume"));
    EXPECT_EQ(menu.settings().musicVolume, 90);
    EXPECT_EQ(menu.settings().volume, 100) << "the music's level is its own";
    menu.point(itemNamed("ghost"));
    EXPECT_EQ(menu.press(Event::Right).setting, rowNamed("ghost"));
    EXPECT_TRUE(menu.settings().ghost);
}

// "Make a course" opens the editor on a new course, or on any course that
// can be read; Left and Right choose which, and the course list made anew
// after the editor keeps the choice where it can.
TEST_F(MenuFixture, MakeACourseChoosesANewOneOrACourse) {
    pressAll({Event::Down, Event::Down, Event::Down, Event::Down});
    ASSERT_EQ(menu.selected(), menu::kMakeCourse);
    // -1 stands for a new course, and the request carries the same value.
    EXPECT_EQ(menu.makeTarget(), -1);
    Request r = menu.press(Event::Enter);
    EXPECT_EQ(r.kind, Request::Kind::MakeCourse);
    EXPECT_EQ(r.course, -1);
    // The new course is one stop in the ring with the readable ones: -1, 0, 2, 3 and back to -1,
    // with course 1 skipped.
    const int rights[] = {0, 2, 3, -1, 0};
    for (int expected : rights) {
        menu.press(Event::Right);
        EXPECT_EQ(menu.makeTarget(), expected);
    }
    EXPECT_EQ(menu.course(), 0) << "the course to play stays";
    menu.press(Event::Left);
    EXPECT_EQ(menu.makeTarget(), -1);
    menu.press(Event::Left);
    EXPECT_EQ(menu.makeTarget(), 3);
    EXPECT_EQ(menu.press(Event::Enter).course, 3);

    // The second argument is the course to choose for playing. The make target, 3 before this
    // call, is expected back at -1.
    menu.setCourses({true, false, true, true, true}, 4);
    EXPECT_EQ(menu.course(), 4);
    EXPECT_EQ(menu.makeTarget(), -1);
    // Course 1 of the new list cannot be played and the old choice, 4, is past its end, so the
    // first playable course is chosen.
    menu.setCourses({true, false}, 1);
    EXPECT_EQ(menu.course(), 0);
}

// "Race their best" shows only for a course with a maker's run; the marks
// skip it elsewhere, and a mark on it moves off when the course changes.
TEST(Menu, RaceTheirBestShowsOnlyForACourseWithAMakersRun) {
    Menu menu({true, true, true}, Settings(), kKeys);
    menu.setRaceable({false, true, false});
    // The items are asked for anew at each call, because the list changes with the chosen course.
    auto shows = [&menu] {
        const std::vector<int> items = menu.items();
        return std::find(items.begin(), items.end(), menu::kRaceBest) != items.end();
    };
    EXPECT_FALSE(shows());
    for (int i = 0; i < 3; ++i) menu.press(Event::Down);
    EXPECT_EQ(menu.selected(), menu::kOptions) << "the mark skips what is not shown";
    menu.click(menu::kCourse);  // the next course, which has a run to race
    ASSERT_EQ(menu.course(), 1);
    EXPECT_TRUE(shows());
    menu.point(menu::kRaceBest);
    EXPECT_EQ(menu.selected(), menu::kRaceBest);
    const Request race = menu.press(Event::Enter);
    EXPECT_EQ(race.kind, Request::Kind::RaceBest);
    EXPECT_EQ(race.course, 1);
    EXPECT_EQ(menu.playedCourse(), 1) << "the race's results are its course's";
    // The mark is on the race item when the course changes to 2, which has no run, so the mark has
    // to move to an item still shown.
    menu.press(Event::Right);
    EXPECT_FALSE(shows());
    EXPECT_EQ(menu.selected(), menu::kWatchBest) << "the mark left the item that went";
    // An item that is not shown must do nothing even when it is clicked by its number.
    EXPECT_EQ(menu.click(menu::kRaceBest).kind, Request::Kind::None);
}

TEST_F(MenuFixture, ShareAsksForAPackOfTheCourseJustPlayed) {
    menu.press(Event::Enter);
    menu.showResults(menu::RunSummary());
    const Request share = menu.click(menu::kShare);
    EXPECT_EQ(share.kind, Request::Kind::Share);
    EXPECT_EQ(share.course, 0);
    EXPECT_EQ(menu.page(), Page::Results) << "the results stay, with where it went";
}

// Today's course is an item of the title of its own, shown when there is
// one, and plays that course whichever is chosen.
TEST(Menu, TheDailyCourseItemPlaysTodaysCourse) {
    Menu menu({true, true, true}, Settings(), kKeys);
    auto shows = [&menu] {
        const std::vector<int> items = menu.items();
        return std::find(items.begin(), items.end(), menu::kDaily) != items.end();
    };
    EXPECT_FALSE(shows()) << "no daily course given";
    menu.setDaily(2);
    EXPECT_TRUE(shows());
    menu.press(Event::Down);
    menu.press(Event::Down);
    EXPECT_EQ(menu.selected(), menu::kDaily);
    // Course 0 is still the chosen one here. The daily item plays course 2 all the same, and the
    // choice follows it.
    const Request daily = menu.press(Event::Enter);
    EXPECT_EQ(daily.kind, Request::Kind::Play);
    EXPECT_EQ(daily.course, 2);
    EXPECT_EQ(menu.course(), 2);
    Menu unplayable({true, false}, Settings(), kKeys);
    unplayable.setDaily(1);
    EXPECT_EQ(unplayable.daily(), -1) << "a course that cannot be played is no daily course";
}
