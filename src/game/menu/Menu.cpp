/*
 * Keeps the state of the front end's pages and turns events into requests for the caller to carry
 * out. An event enters through press, which hands it to the current page's handler; that moves the
 * mark, changes a choice or page, or answers with a Request. The items shown are worked out afresh
 * from the page, the chosen course and what can be raced or played as the daily, so a change to
 * these can leave the mark on a hidden item, which keepMarkShown mends. setCourses forgets the
 * daily course, so setDaily has to come after it.
 */
#include "Menu.h"

#include <algorithm>
#include <utility>

namespace menu {

// Maps an item of the options page to its index in settingRows(), leaving out rows without a
// label. If only rows 0 and 2 have labels, item 1 is setting 2. Built once, on the first call.
const std::vector<int>& optionRows() {
    static const std::vector<int> rows = [] {
        std::vector<int> shown;
        const std::vector<SettingRow>& all = settingRows();
        for (int i = 0; i < static_cast<int>(all.size()); ++i) {
            if (all[i].label != nullptr) shown.push_back(i);
        }
        return shown;
    }();
    return rows;
}

// Compares addresses, not contents: row must be an element of settingRows() itself, and a copy of
// one answers -1.
int optionItemOf(const SettingRow& row) {
    const std::vector<int>& rows = optionRows();
    for (int item = 0; item < static_cast<int>(rows.size()); ++item) {
        if (&settingRows()[rows[item]] == &row) return item;
    }
    return -1;
}

namespace {

// item must be a setting's row. The options page has one more item after these, for which this
// would read past the end, so callers test onBack first.
const SettingRow& rowOf(int item) { return settingRows()[optionRows()[item]]; }

}  // namespace

Menu::Menu(std::vector<bool> playableCourses, const Settings& settings, const KeyCodes& keys,
           int first)
    : playable(std::move(playableCourses)), options(settings), keyCodes(keys) {
    const bool firstPlayable =
        first >= 0 && first < static_cast<int>(playable.size()) && playable[first];
    // Starting from -1 with step 1, the search begins at course 0. chosen is -1 when no course is
    // playable.
    chosen = firstPlayable ? first : nextCourse(-1, 1);
}

int Menu::itemCount() const { return static_cast<int>(items().size()); }

std::vector<int> Menu::items() const {
    int count = 0;
    switch (current) {
        case Page::Title:
            count = kTitleItems;
            break;
        case Page::Results:
            count = kResultsItems;
            break;
        case Page::Options:
            // One more than the settings: the last item leads back to the title.
            count = static_cast<int>(optionRows().size()) + 1;
            break;
        case Page::Done:
            break;
    }
    std::vector<int> shown;
    // chosen may be -1, and raceable is empty until setRaceable is called, so both ends are
    // checked before indexing.
    const bool canRace =
        chosen >= 0 && chosen < static_cast<int>(raceable.size()) && raceable[chosen];
    for (int item = 0; item < count; ++item) {
        if (current == Page::Title && item == kRaceBest && !canRace) continue;
        if (current == Page::Title && item == kDaily && dailyCourse < 0) continue;
        shown.push_back(item);
    }
    return shown;
}

void Menu::setDaily(int course) {
    const bool playableCourse =
        course >= 0 && course < static_cast<int>(playable.size()) && playable[course];
    // A course that cannot be played is stored as -1, which takes the daily item off the title.
    dailyCourse = playableCourse ? course : -1;
    keepMarkShown();
}

void Menu::setRaceable(std::vector<bool> courses) {
    raceable = std::move(courses);
    keepMarkShown();
}

// A mark on an item the chosen course no longer shows goes to the one
// above it.
void Menu::keepMarkShown() {
    const std::vector<int> shown = items();
    if (shown.empty() || std::find(shown.begin(), shown.end(), marked) != shown.end()) return;
    // Relies on items() being in rising order: with 0, 1 and 3 shown and the mark on 2, above ends
    // at 1. A mark before the first item goes to the first.
    int above = shown.front();
    for (int item : shown) {
        if (item < marked) above = item;
    }
    marked = above;
}

Request Menu::press(Event event) {
    // A note lasts until the next event. Close is handled before the page is looked at, so it
    // quits even while a key is awaited.
    note.clear();
    if (event == Event::Close) {
        current = Page::Done;
        return Request{Request::Kind::Quit};
    }
    switch (current) {
        case Page::Title:
            return pressTitle(event);
        case Page::Results:
            return pressResults(event);
        case Page::Options:
            return pressOptions(event);
        case Page::Done:
            break;
    }
    return Request();
}

void Menu::point(int item) {
    const std::vector<int> shown = items();
    // The mark tells bindKey which action is being bound, so the pointer must not move it while a
    // key is awaited.
    if (!bindingKey && std::find(shown.begin(), shown.end(), item) != shown.end()) marked = item;
}

// A click is the mark moved to the item and then Enter, so mouse and keyboard share one path. An
// item not shown does nothing.
Request Menu::click(int item) {
    const std::vector<int> shown = items();
    if (bindingKey || std::find(shown.begin(), shown.end(), item) == shown.end()) {
        return Request();
    }
    marked = item;
    return press(Event::Enter);
}

// Leaves played as it is: it was set when the play or race was asked for, and the results' items
// act on it.
void Menu::showResults(const RunSummary& run) {
    summary = run;
    go(Page::Results, kAgain);
}

// The first playable course from `from`, step places at a time, wrapping;
// -1 when none is playable.
int Menu::nextCourse(int from, int step) const {
    const int count = static_cast<int>(playable.size());
    for (int i = 1; i <= count; ++i) {
        // The remainder of a negative number is negative in C++, hence the second one: from 0 with
        // step -1 among 5 courses, -1 becomes 4. The last round comes back to the start, so a sole
        // playable course is its own neighbour.
        const int at = ((from + step * i) % count + count) % count;
        if (playable[at]) return at;
    }
    return -1;
}

void Menu::move(int step) {
    const std::vector<int> shown = items();
    const int count = static_cast<int>(shown.size());
    if (count == 0) return;
    // Steps through positions in the shown list, not item numbers, so hidden items are passed
    // over.
    const int at = static_cast<int>(std::find(shown.begin(), shown.end(), marked) - shown.begin());
    marked = shown[((at + step) % count + count) % count];
}

// Also drops a key binding in progress, so that none carries over to another page.
void Menu::go(Page page, int item) {
    current = page;
    marked = item;
    bindingKey = false;
}

// The page stays as it is; the caller runs the play and then calls showResults. With no course,
// only the note changes.
Request Menu::play(int course) {
    if (course < 0) {
        note = "No course can be played.";
        return Request();
    }
    chosen = course;
    played = course;
    Request request{Request::Kind::Play};
    request.course = course;
    return request;
}

Request Menu::pressTitle(Event event) {
    switch (event) {
        case Event::Up:
            move(-1);
            break;
        case Event::Down:
            move(1);
            break;
        case Event::Left:
        case Event::Right:
            // On this item the arrows pick the course to edit, kept apart from the course to play.
            // On every other title item they change the chosen course, which can hide the race.
            if (marked == kMakeCourse) {
                toMake = nextToMake(event == Event::Left ? -1 : 1);
            } else {
                chosen = nextCourse(chosen, event == Event::Left ? -1 : 1);
                keepMarkShown();
            }
            break;
        case Event::Enter:
            return activateTitle();
        case Event::Escape:
            current = Page::Done;
            return Request{Request::Kind::Quit};
        default:
            break;
    }
    return Request();
}

Request Menu::activateTitle() {
    switch (marked) {
        case kPlay:
            return play(chosen);
        case kCourse:
            chosen = nextCourse(chosen, 1);
            keepMarkShown();
            return Request();
        case kDaily:
            // The daily course becomes the chosen one too, through play.
            return play(dailyCourse);
        case kRaceBest: {
            // A race is a play: its results are the chosen course's.
            played = chosen;
            Request request{Request::Kind::RaceBest};
            request.course = chosen;
            return request;
        }
        case kWatchBest: {
            // Unlike a race, watching leaves played alone.
            if (chosen < 0) return Request();
            Request request{Request::Kind::WatchBest};
            request.course = chosen;
            return request;
        }
        case kOptions:
            go(Page::Options, 0);
            return Request();
        case kMakeCourse: {
            Request request{Request::Kind::MakeCourse};
            // -1 here asks for a new course.
            request.course = toMake;
            return request;
        }
        case kQuit:
            current = Page::Done;
            return Request{Request::Kind::Quit};
    }
    return Request();
}

// A new course (-1), then every playable course, step places at a time,
// wrapping.
int Menu::nextToMake(int step) const {
    const int count = static_cast<int>(playable.size());
    int at = toMake;
    for (int i = 0; i <= count; ++i) {
        // The places form a ring of count + 1, with -1 for the new course. With 3 playable
        // courses, a step right from 2 reaches 3 and becomes -1, and a step left from -1 reaches
        // -2 and becomes 2.
        at += step;
        if (at >= count) at = -1;
        if (at < -1) at = count - 1;
        if (at == -1 || playable[at]) return at;
    }
    return -1;
}

void Menu::setCourses(std::vector<bool> playableCourses, int first) {
    playable = std::move(playableCourses);
    const bool firstPlayable =
        first >= 0 && first < static_cast<int>(playable.size()) && playable[first];
    chosen = firstPlayable ? first : nextCourse(-1, 1);
    // Indices into the former list need not fit the new one: the course to make and the daily are
    // reset, while played is dropped only when past the end.
    toMake = -1;
    if (played >= static_cast<int>(playable.size())) played = -1;
    dailyCourse = -1;
}

Request Menu::pressResults(Event event) {
    switch (event) {
        case Event::Up:
            move(-1);
            break;
        case Event::Down:
            move(1);
            break;
        case Event::Left:
        case Event::Right:
            // Starts the neighbouring course at once, counted from the one just played rather than
            // the chosen one.
            return play(nextCourse(played, event == Event::Left ? -1 : 1));
        case Event::Enter:
            return activateResults();
        case Event::Watch: {
            Request request{Request::Kind::WatchRun};
            request.course = played;
            return request;
        }
        case Event::Escape:
            go(Page::Title, kPlay);
            break;
        default:
            break;
    }
    return Request();
}

Request Menu::activateResults() {
    switch (marked) {
        case kAgain:
            return play(played);
        case kNextCourse:
            return play(nextCourse(played, 1));
        case kWatchRun:
            // Goes through the Watch event, so the item and its key give the same request.
            return pressResults(Event::Watch);
        case kShare: {
            Request request{Request::Kind::Share};
            request.course = played;
            return request;
        }
        case kToTitle:
            go(Page::Title, kPlay);
            break;
    }
    return Request();
}

// Items count from 0, so the one after the last setting equals the number of rows. The answer has
// meaning on the options page alone, as other pages number their items differently.
bool Menu::onBack() const { return marked == static_cast<int>(optionRows().size()); }

Request Menu::pressOptions(Event event) {
    // While a key is awaited the page ignores its usual events, so pressing Up to bind it does not
    // move the mark too. The key itself comes in through bindKey.
    if (bindingKey) {
        if (event == Event::Escape) {
            bindingKey = false;
            note = "Key unchanged.";
        }
        return Request();
    }
    switch (event) {
        case Event::Up:
            move(-1);
            break;
        case Event::Down:
            move(1);
            break;
        case Event::Left:
            return changeOption(-1);
        case Event::Right:
            return changeOption(1);
        case Event::Enter:
            if (onBack()) {
                go(Page::Title, kOptions);
                return Request();
            }
            if (rowOf(marked).step == OptionStep::Bind) {
                bindingKey = true;
                return Request();
            }
            return changeOption(1, true);
        case Event::Escape:
            go(Page::Title, kOptions);
            break;
        default:
            break;
    }
    return Request();
}

// step: -1 left, 1 right or Enter. A level stops at its ends with the
// arrows and wraps round with Enter (wrap) alone: a mouse has nothing else.
Request Menu::changeOption(int step, bool wrap) {
    // onBack is tested first because rowOf has no row for that item. stepSetting works on options
    // in place, and when it answers false no request goes out.
    if (onBack() || !stepSetting(rowOf(marked), step, wrap, options)) return Request();
    Request changed{Request::Kind::Setting};
    // The request carries the index in settingRows(), not the item's place on the page.
    changed.setting = optionRows()[marked];
    return changed;
}

// Takes the awaited key for the marked action. A key already bound to another action is refused
// and the wait goes on, so the next key is tried. The action's own present key is accepted, since
// the search skips that action.
Request Menu::bindKey(int code, const std::string& name) {
    if (!bindingKey || code <= 0) return Request();
    const Action action = rowOf(marked).action;
    for (int other = 0; other < kActionCount; ++other) {
        if (other == static_cast<int>(action) || keyCodes[other] != code) continue;
        note = name + " is already bound to " + actionName(static_cast<Action>(other)) +
               "; press another key, or Escape";
        return Request();
    }
    // Clears the message of a key refused just before, as this call does not pass through press.
    note.clear();
    bindingKey = false;
    // The code and the name change together: the code serves the search for clashes above, the
    // name goes into the settings.
    keyCodes[static_cast<int>(action)] = code;
    options.keys[static_cast<int>(action)] = name;
    Request changed{Request::Kind::Setting};
    changed.setting = optionRows()[marked];
    return changed;
}

}  // namespace menu
