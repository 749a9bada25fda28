// The front end's logic: which screen shows, which item is marked, which
// course is chosen, the options as they stand, and what the program must do
// next. A plain state machine over input events and the results of plays:
// it calls no library, draws nothing and touches no file, so every path is
// tested without a window. The screens draw its state; the program turns
// each Request into a play, a playback, a settings write or the end.
//
// The flow: Title -> (a play) -> Results -> Title or another play; Options
// from the title and back. Escape on the title asks to quit; Close (the
// window's button) asks to quit from anywhere.
#ifndef MENU_H
#define MENU_H

#include <array>
#include <string>
#include <vector>

#include "PlayEnd.h"
#include "Settings.h"

namespace menu {

// Which of the front end's pages shows.
enum class Page { Title, Results, Options, Done };

// The items of each page, top to bottom. The Options page's items are the
// settings that have a label on it (optionRows()), then Back.
// "Race their best" is on the title only while the chosen course has a
// maker's run to race (a course from a pack), "Daily course" only when there
// is one today; items() lists what shows.
enum TitleItem {
    kPlay,
    kCourse,
    kDaily,
    kWatchBest,
    kRaceBest,
    kOptions,
    kMakeCourse,
    kQuit,
    kTitleItems
};
enum ResultsItem { kAgain, kNextCourse, kWatchRun, kShare, kToTitle, kResultsItems };

// The rows of settingRows() shown on the Options page, in the table's order.
const std::vector<int>& optionRows();
// The Options page's item of a setting row; -1 when it is not shown.
int optionItemOf(const SettingRow& row);

// What the player did, as the pages read it: arrows (or the gamepad's
// stick), Enter (or its first button, or a click), Escape, W (watch this
// run), the window's close button.
enum class Event { Up, Down, Left, Right, Enter, Escape, Watch, Close };

struct Request {
    enum class Kind {
        None,
        Play,        // a play on course
        WatchBest,   // the best run on course, played back
        WatchRun,    // the run just played, played back (its course: course)
        Setting,     // option changed: apply it and write it down
        MakeCourse,  // the editor on a new course (course -1) or on course (edit or copy)
        RaceBest,    // a play on course with the maker's run as the ghost
        Share,       // a course pack of course (the one just played) with its best run
        Quit,
    };
    Kind kind = Kind::None;
    int course = -1;   // Play, WatchBest, WatchRun
    int setting = -1;  // Setting: the row of settingRows() that changed
};

// What the results screen shows of the play just ended.
struct RunSummary {
    PlayEnd end;
    bool hadBest = false;  // a best stood before this run
    PlayEnd previousBest;  // that best, when hadBest
    bool newBest = false;  // this run beat it (or was the first result)
    std::string note;      // one line about the best that could not be kept; or empty
};

// Scancodes of the bound keys, by Action; the program's keyboard names them.
using KeyCodes = std::array<int, kActionCount>;

class Menu {
public:
    // playable: one entry a course, false for those that cannot be chosen;
    // chosen: the course chosen first, when playable (else the first that is).
    Menu(std::vector<bool> playable, const Settings& settings, const KeyCodes& keys,
         int chosen = -1);
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    Request press(Event event);
    // The pointer is over item of the current page (-1: over none).
    void point(int item);
    // Which courses have a maker's run to race, one entry a course.
    void setRaceable(std::vector<bool> raceable);
    // Which course is today's daily one; -1: none.
    void setDaily(int course);
    int daily() const { return dailyCourse; }
    // A click on item: marks it and acts as Enter.
    Request click(int item);
    // While binding(): the key with this scancode and name went down.
    // Escape never arrives here: it is press(Event::Escape), which cancels.
    Request bindKey(int code, const std::string& name);
    // A play on playedCourse() ended: the results screen shows it.
    void showResults(const RunSummary& summary);
    // The settings as they now stand (changed in a play, or refused by the
    // screen); the Options page shows them.
    void adopt(const Settings& settings) { options = settings; }
    // The course list changed (a course made in the editor): one entry a
    // course again, chosen the course chosen now when playable.
    void setCourses(std::vector<bool> playable, int chosen);
    // One line shown on the current page until the next event.
    void say(const std::string& line) { note = line; }

    Page page() const { return current; }
    int selected() const { return marked; }      // item of the current page
    int course() const { return chosen; }        // the chosen course, -1 when none can be
    int playedCourse() const { return played; }  // of the last play, -1 before one
    // What "Make a course" opens the editor on: -1 a new course, else a course.
    int makeTarget() const { return toMake; }
    bool binding() const { return bindingKey; }  // waiting for the new key of selected()
    const Settings& settings() const { return options; }
    const KeyCodes& keys() const { return keyCodes; }
    const RunSummary& results() const { return summary; }
    const std::string& message() const { return note; }
    int itemCount() const;
    // The items the current page shows, top to bottom (for the title, its
    // TitleItems less those that do not apply to the chosen course).
    std::vector<int> items() const;

private:
    Request pressTitle(Event event);
    Request pressResults(Event event);
    Request pressOptions(Event event);
    Request activateTitle();
    Request activateResults();
    Request changeOption(int step, bool wrap = false);
    Request play(int course);
    void move(int step);
    int nextCourse(int from, int step) const;
    int nextToMake(int step) const;
    void go(Page page, int item);
    bool onBack() const;

    void keepMarkShown();

    std::vector<bool> playable;
    std::vector<bool> raceable;  // by course: a maker's run is there to race
    int dailyCourse = -1;        // today's course; -1: none
    Settings options;
    KeyCodes keyCodes;
    Page current = Page::Title;
    int marked = kPlay;
    int chosen = -1;
    int played = -1;
    int toMake = -1;
    bool bindingKey = false;
    RunSummary summary;
    std::string note;
};

}  // namespace menu

#endif
