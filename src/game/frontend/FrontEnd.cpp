#include "FrontEnd.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "CloseButton.h"
#include "CourseFile.h"
#include "DailyCourse.h"
#include "DataFolder.h"
#include "EditorLoop.h"
#include "FocusPause.h"
#include "KeyHook.h"
#include "LastRun.h"
#include "MapFile.h"
#include "PackInstall.h"
#include "PackWriter.h"
#include "PlayerInput.h"
#include "Program.h"
#include "Screen.h"
#include "SoundLevel.h"
#include "Splash.h"
#include "SteadyClock.h"
#include "UserFolders.h"

using menu::Event;
using menu::Request;

namespace {

std::vector<bool> playableOf(const std::vector<menu::CourseEntry>& courses) {
    std::vector<bool> playable;
    for (const menu::CourseEntry& course : courses) playable.push_back(course.playable);
    return playable;
}

// The bound keys as scancodes; a binding that cannot be used is shown on
// the Options page as what is in force.
menu::KeyCodes keyCodesOf(Settings& settings, const std::string& file) {
    std::vector<std::string> messages;
    const KeyBindings keys = bindKeys(settings, scancode_to_name, file, messages);
    say(messages);
    showKeysInForce(settings, keys, scancode_to_name);
    return keys;
}

// The menus' own keys; the player's bindings steer the plays.
bool menuEvent(int scancode, Event& event) {
    switch (scancode) {
        case KEY_UP:
            event = Event::Up;
            return true;
        case KEY_DOWN:
            event = Event::Down;
            return true;
        case KEY_LEFT:
            event = Event::Left;
            return true;
        case KEY_RIGHT:
            event = Event::Right;
            return true;
        case KEY_ENTER:
        case KEY_ENTER_PAD:
        case KEY_SPACE:
            event = Event::Enter;
            return true;
        case KEY_ESC:
            event = Event::Escape;
            return true;
        case KEY_W:
            event = Event::Watch;
            return true;
    }
    return false;
}

bool isEnter(int scancode) { return scancode == KEY_ENTER || scancode == KEY_ENTER_PAD; }

bool samePath(const std::string& a, const std::string& b) {
    std::error_code error;
    return a == b || (std::filesystem::equivalent(a, b, error) && !error);
}

// Where the course to open with is in the list; -1: none given.
int courseAt(const std::vector<menu::CourseEntry>& courses, const std::string& open) {
    if (open.empty()) return -1;
    for (std::size_t i = 0; i < courses.size(); ++i) {
        if (samePath(courses[i].path, open)) return static_cast<int>(i);
    }
    return -1;
}

bool isPack(const std::string& path) {
    const std::string extension = ".canyon";
    return path.size() > extension.size() &&
           path.compare(path.size() - extension.size(), extension.size(), extension) == 0;
}

// The course a file given to open with stands for: a pack is checked and
// its course laid into the player's courses folder (its maker's run kept)
// first; a pack refused stands for no course, said on stderr and on the
// title.
std::string courseToOpen(const std::string& open, const std::string& playerFolder,
                         std::string* note) {
    if (!isPack(open)) return open;
    packs::Installed installed;
    std::string error;
    const packs::PackPlaces places{playerFolder, ownCoursesFolder(playerFolder),
                                   menu::shippedCourses()};
    if (!packs::openPack(open, places, installed, &error)) {
        complain(error);
        *note = "The course pack could not be opened (see the terminal).";
        return std::string();
    }
    for (const std::string& line : installed.notes) complain(line);
    return installed.coursePath;
}

std::string dateText(int date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
    return text;
}

// Today's course as the title lists it: read from its file when it was kept
// already today, else made now, its par known from the generator's proof.
// Without a player folder there is none (not playable).
menu::CourseEntry dailyEntry(const std::string& playerFolder, int date, int* par) {
    menu::CourseEntry entry;
    if (playerFolder.empty()) return entry;
    const std::string path = generate::dailyCoursePath(playerFolder, date);
    if (isFile(path)) {
        entry = menu::readCourse(path);
    } else {
        const generate::Course course = generate::generateCourse(generate::dailyRequest(date));
        rules::CourseCells cells;
        cells.read(vorn::MapFile::write(generate::toMap(course)));
        entry.path = path;
        entry.playable = true;
        entry.rows = cells.getRows();
        entry.ticks = menu::ticksToWin(cells.getHeight());
        entry.hash = cells.contentHash();
        *par = course.par;
    }
    entry.name = "daily " + dateText(date);
    entry.difficulty = "Daily";
    return entry;
}

// The courses of the title. The course given to open with is the player's
// own one when it is among them, else it joins the list right after the
// shipped courses.
std::vector<menu::CourseEntry> coursesWith(const std::string& playerFolder,
                                           const std::string& open) {
    std::vector<menu::CourseEntry> courses = menu::listCourses("", ownCoursesFolder(playerFolder));
    if (open.empty() || courseAt(courses, open) >= 0) return courses;
    const std::size_t at = std::min(menu::shippedCourses().size(), courses.size());
    courses.insert(courses.begin() + static_cast<std::ptrdiff_t>(at), menu::readCourse(open));
    return courses;
}

}  // namespace

std::atomic<int> FrontEnd::clicks{0};
std::atomic<int> FrontEnd::altEnters{0};

void FrontEnd::onMouse(int flags) {
    if ((flags & MOUSE_FLAG_LEFT_DOWN) != 0) clicks += 1;
}

void FrontEnd::onKey(int scancode) {
    noteKeyChange(scancode);
    const bool down = (scancode & 0x80) == 0;
    if (down && isEnter(scancode & 0x7f) && (key_shifts & KB_ALT_FLAG) != 0) altEnters += 1;
}

// Every play makes and frees bitmaps of a megabyte and more (the back
// buffer, the sheets). The C library hands a freed large block back to the
// system, but then raises its threshold, so that the next play's blocks come
// from the heap and stay there. A fixed threshold keeps a session of many
// plays at the size of one.
FrontEnd::FrontEnd(const Settings& playSettings, SettingsFile& settingsFile,
                   const std::string& playerFolder, Screen& shownOn, Music& track,
                   const std::string& open)
    : file(settingsFile),
      display(shownOn),
      music(track),
      settings(playSettings),
      opening(courseToOpen(open, playerFolder, &openNote)),
      courses(coursesWith(playerFolder, opening)),
      openedCourse(courseAt(courses, opening)),
      results(playerFolder),
      state(playableOf(courses), settings, keyCodesOf(settings, settingsFile.path()), openedCourse),
      playerFolder(playerFolder),
      ownFolder(ownCoursesFolder(playerFolder)),
      dailyDate(generate::todayUtc()) {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    addDaily();
    listRaceable();
    if (!openNote.empty()) state.say(openNote);
    if (openedCourse >= 0 && !courses[openedCourse].playable) {
        complain(courses[openedCourse].path + ": " + courses[openedCourse].fault);
        state.say(courses[openedCourse].name + ": " + courses[openedCourse].fault);
    }
    applySoundLevel(settings.mute, settings.volume);
    applyMusic();
    std::vector<std::string> messages;
    results.load(messages);
    say(messages);
    // Every course is in the title's table; the chosen one is asked for
    // again each frame, which puts it first.
    for (const menu::CourseEntry& course : courses) {
        if (course.playable) pars.request(course.hash, course.path);
    }
}

int FrontEnd::run() {
    clear_keybuf();
    clicks = 0;
    altEnters = 0;
    mouse_callback = onMouse;
    keyboard_lowlevel_callback = onKey;
    showLogo();
    pace.restart();
    while (!quit) {
        readInput();
        if (quit) break;
        const int chosen =
            state.page() == menu::Page::Results ? state.playedCourse() : state.course();
        if (chosen >= 0) pars.request(courses[chosen].hash, courses[chosen].path);
        MenuView view{&courses, &pars, &results, &countUp, steadyNowNs()};
        int x = mouseWasX;
        int y = mouseWasY;
        display.placement().toPicture(x, y);
        BITMAP* picture = screens.draw(state, view, pointerSeen ? x : -1, pointerSeen ? y : -1);
        if (picture != nullptr) display.present(picture);
        pace.rest();
    }
    keyboard_lowlevel_callback = nullptr;
    mouse_callback = nullptr;
    return 0;
}

// The logo once, cut short by a key, a click or a gamepad button; what cut
// it short is not the title's.
void FrontEnd::showLogo() {
    readPad(padWas);
    showSplash(display, [this] { return skipAsked(); });
    if (closeRequested()) quit = true;
    clear_keybuf();
    clicks = 0;
    altEnters = 0;
    held.holdDown(key);
}

bool FrontEnd::skipAsked() {
    while (keypressed()) {
        const int scancode = readkey() >> 8;
        if (isEnter(scancode) || scancode == KEY_SPACE || scancode == KEY_ESC) return true;
    }
    if (clicks > 0) return true;
    bool now[6];
    if (!readPad(now)) return false;
    const bool pushed = (now[4] && !padWas[4]) || (now[5] && !padWas[5]);
    std::copy(now, now + 6, padWas);
    return pushed;
}

void FrontEnd::readInput() {
    if (closeRequested()) {
        handle(state.press(Event::Close));
        return;
    }
    readKeys();
    if (quit) return;
    readMouse();
    if (quit) return;
    readGamepad();
}

static_assert(KEY_MAX == menu::HeldKeys::kKeys, "a held key for each of the library's keys");

// Presses of a held key are dropped: the play's, or the repeats of the key
// that brought this page up.
void FrontEnd::readKeys() {
    held.look(key, keyChanges(), steadyNowNs());
    while (!quit && keypressed()) {
        const int scancode = readkey() >> 8;
        if (held.drops(scancode)) continue;
        if (screenKey(scancode)) continue;
        if (finishCount()) continue;
        const menu::Page pageWas = state.page();
        const bool bindingWas = state.binding();
        if (state.binding() && scancode != KEY_ESC) {
            const char* name = scancode_to_name(scancode);
            handle(state.bindKey(scancode, name != nullptr ? name : ""));
        } else {
            Event event;
            if (menuEvent(scancode, event)) handle(state.press(event));
        }
        // A press that brought up another page, or asked for a key to bind
        // or ended that, holds its key: a repeat of it is not the new page's.
        if (state.page() != pageWas || state.binding() != bindingWas) held.hold(scancode);
    }
}

// Alt+Enter, and the full-screen key unless it is being bound anew, switch
// the screen on every page; either is taken here, never as Enter.
bool FrontEnd::screenKey(int scancode) {
    if (isEnter(scancode) && altEnters > 0) {
        altEnters -= 1;
        if (!switchScreen()) quit = true;
        return true;
    }
    const int bound = state.keys()[static_cast<int>(Action::FullScreen)];
    if (scancode != bound || bound <= 0 || state.binding()) return false;
    if (!switchScreen()) quit = true;
    return true;
}

// Pointing marks the item under the pointer; a click acts on it. While a
// screen switch settles, the pointer's new place is noted, not pointed with.
void FrontEnd::readMouse() {
    // Polling where the driver does not need it would switch the library
    // into polling mode for good, and a click quicker than a frame would
    // then fall between two polls, never seen.
    if (mouse_needs_poll()) poll_mouse();
    const int windowX = mouse_x;
    const int windowY = mouse_y;
    int x = windowX;
    int y = windowY;
    display.placement().toPicture(x, y);
    if (windowX != mouseWasX || windowY != mouseWasY) {
        const bool moved = mouseWasX >= 0 && steadyNowNs() >= pointerSettlesNs;
        mouseWasX = windowX;
        mouseWasY = windowY;
        if (moved) {
            pointerSeen = true;
            state.point(screens.itemAt(state, x, y));
        }
    }
    for (; clicks > 0 && !quit; clicks -= 1) {
        pointerSeen = true;
        if (finishCount()) continue;
        const int item = screens.itemAt(state, x, y);
        if (item >= 0) handle(state.click(item));
    }
}

// The first gamepad: a stick or pad pushed past the dead zone is an arrow,
// the first button Enter, the second Escape; each acts once a push.
void FrontEnd::readGamepad() {
    bool now[6];
    if (!readPad(now)) return;
    const Event events[6] = {Event::Up,    Event::Down,  Event::Left,
                             Event::Right, Event::Enter, Event::Escape};
    for (int i = 0; i < 6 && !quit; ++i) {
        if (now[i] && !padWas[i] && !finishCount()) handle(state.press(events[i]));
        padWas[i] = now[i];
    }
}

// Up, down, left, right, the first and the second button; false without a
// gamepad.
bool FrontEnd::readPad(bool now[6]) {
    if (num_joysticks < 1) return false;
    poll_joystick();
    const JOYSTICK_INFO& pad = joy[0];
    const rules::TickInput steering = gamepadSteering(pad);
    int vertical = 0;
    for (int s = 0; s < pad.num_sticks; ++s) {
        if (pad.stick[s].num_axis < 2) continue;
        const int pos = pad.stick[s].axis[1].pos;
        if (pos < -kDeadZone) vertical = -1;
        if (pos > kDeadZone) vertical = 1;
    }
    now[0] = vertical < 0;
    now[1] = vertical > 0;
    now[2] = steering.left;
    now[3] = steering.right;
    now[4] = pad.num_buttons > 0 && pad.button[0].b != 0;
    now[5] = pad.num_buttons > 1 && pad.button[1].b != 0;
    return true;
}

// Today's course joins the end of the list, so that the player's own keep
// their places.
void FrontEnd::addDaily() {
    int par = -1;
    menu::CourseEntry today = dailyEntry(playerFolder, dailyDate, &par);
    if (!today.playable) return;
    if (par >= 0) pars.know(today.hash, par);
    courses.push_back(std::move(today));
    dailyCourse = static_cast<int>(courses.size()) - 1;
    state.setCourses(playableOf(courses), state.course());
    state.setDaily(dailyCourse);
}

// Today's course is written into the player's folder the first time it is
// played, raced, shared or copied: the title alone writes nothing.
bool FrontEnd::courseReady(int index) {
    if (index != dailyCourse || isFile(courses[index].path)) return true;
    std::string fault;
    if (!generate::keepDailyCourse(playerFolder, dailyDate, &fault).empty()) return true;
    complain(fault);
    state.say("Today's course could not be kept (see the terminal).");
    return false;
}

void FrontEnd::handle(const Request& request) {
    // Watching needs a best run, and a course with one was played already.
    const bool usesTheFile =
        request.kind != Request::Kind::WatchRun && request.kind != Request::Kind::WatchBest;
    if (request.course >= 0 && usesTheFile && !courseReady(request.course)) return;
    switch (request.kind) {
        case Request::Kind::None:
            return;
        case Request::Kind::Quit:
            quit = true;
            return;
        case Request::Kind::Play:
            playCourse(request.course);
            return;
        case Request::Kind::WatchBest:
            watchBest(request.course);
            return;
        case Request::Kind::WatchRun:
            watchRun();
            return;
        case Request::Kind::Setting:
            applySetting(request.setting);
            return;
        case Request::Kind::MakeCourse:
            makeCourse(request.course);
            return;
        case Request::Kind::RaceBest:
            raceBest(request.course);
            return;
        case Request::Kind::Share:
            share(request.course);
            return;
    }
}

// Which courses have a maker's run kept to race: those that came in packs.
void FrontEnd::listRaceable() {
    std::vector<bool> raceable;
    for (const menu::CourseEntry& course : courses) {
        const std::string run = packs::makersRunPath(playerFolder, course.hash);
        raceable.push_back(course.playable && !run.empty() && isFile(run));
    }
    state.setRaceable(std::move(raceable));
}

// A play on the course against the run of the player who shared it, flown
// as the ghost; kept, and shown on the results, like any play.
void FrontEnd::raceBest(int index) {
    const menu::CourseEntry& course = courses[index];
    const std::string path = packs::makersRunPath(playerFolder, course.hash);
    replay::Replay theirs;
    std::string error;
    if (!replay::readFile(path, theirs, &error) ||
        !replay::recordedOn(theirs, course.hash, path, course.path, &error)) {
        complain(error);
        state.say("Their best run cannot be raced: it is missing or damaged.");
        return;
    }
    playCourse(index, &theirs.ticks);
}

// The course as a pack in the player's shared folder, with the best run
// when there is one; the page says where it went.
void FrontEnd::share(int index) {
    const menu::CourseEntry& course = courses[index];
    packs::PackSource source;
    source.coursePath = course.path;
    const std::string best = results.bestReplayPath(course.hash);
    if (results.best(course.hash) != nullptr && isFile(best)) source.runPath = best;
    source.shippedFolder = ".";
    std::string packPath;
    std::string error;
    if (!packs::sharePack(source, playerFolder, &packPath, &error)) {
        complain(error);
        state.say("The course could not be shared (see the terminal).");
        return;
    }
    state.say("Shared as " + packPath);
}

// The editor on a new course, on one of the player's own, or on a copy of
// any other, which is never written: the copy is named at its first save.
// Back on the title the list is read again, so that a course saved in the
// editor is there, chosen.
void FrontEnd::makeCourse(int index) {
    editor::Setup setup;
    std::string sheetPath = editor::unnamedPath(ownFolder);
    setup.course = editor::newCourse();
    if (index >= 0) {
        std::string error;
        if (!editor::readCourse(courses[index].path, setup.course, nullptr, &error)) {
            complain(error);
            state.say(courses[index].name + " cannot be edited (see the terminal).");
            return;
        }
        sheetPath = courses[index].path;
        if (courses[index].own) setup.path = courses[index].path;
    }
    if (setup.path.empty() && ownFolder.empty()) {
        state.say("There is no folder of the player's to keep a course in.");
        return;
    }
    setup.coursesFolder = ownFolder;
    setup.taken = [](const std::string& path) {
        const std::string name = std::filesystem::path(path).filename().string();
        const std::vector<std::string>& shipped = menu::shippedCourses();
        // A pack's course lives as NAME/NAME.map: its folder takes the name too.
        const std::filesystem::path folder = std::filesystem::path(path).replace_extension();
        return std::filesystem::exists(path) || std::filesystem::exists(folder) ||
               std::find(shipped.begin(), shipped.end(), name) != shipped.end();
    };
    std::string made;
    {
        EditorLoop loop(std::move(setup), sheetPath, display, settings, file);
        loop.offerAutosave();
        loop.run();
        made = loop.coursePath();
    }
    takeInputBack();
    if (closeRequested()) {
        quit = true;
        return;
    }
    courses = menu::listCourses("", ownFolder);
    int chosen = courseAt(courses, made);
    if (chosen < 0) chosen = state.course();
    state.setCourses(playableOf(courses), chosen);
    addDaily();
    listRaceable();
    for (const menu::CourseEntry& course : courses) {
        if (course.playable) pars.request(course.hash, course.path);
    }
}

// The menu's own hooks again after the editor had the keys and the mouse;
// what was pressed there is not the menu's.
void FrontEnd::takeInputBack() {
    mouse_callback = onMouse;
    keyboard_lowlevel_callback = onKey;
    clear_keybuf();
    clicks = 0;
    altEnters = 0;
    held.holdDown(key);
    settlePointer();
    pace.restart();
}

void FrontEnd::playCourse(int index, const std::vector<rules::TickInput>* ghost) {
    const menu::CourseEntry& course = courses[index];
    std::vector<rules::TickInput> ticks;
    const PlayEnd end = runGame(course, nullptr, &ticks, ghost);
    lastRun = replay::runOn(course.hash, course.path, std::move(ticks), end);
    if (closeRequested()) {
        quit = true;
        return;
    }
    menu::RunSummary summary;
    summary.end = lastRun.end;
    const PlayEnd* before = results.best(course.hash);
    if (before != nullptr) {
        summary.hadBest = true;
        summary.previousBest = *before;
    }
    keepBest(lastRun, summary);
    if (settings.keepLastReplay) keepLast(lastRun);
    state.showResults(summary);
    countUp.start(steadyNowNs());
}

// While the results count up, a press only finishes the count.
bool FrontEnd::finishCount() {
    if (state.page() != menu::Page::Results || countUp.done(steadyNowNs())) return false;
    countUp.finish();
    return true;
}

// As the plain game does when the settings ask for it.
void FrontEnd::keepLast(const replay::Replay& run) {
    const std::string path = lastRunPath();
    if (path.empty()) return;
    std::string error;
    if (!replay::keepFile(path, run, &error)) complain("cannot keep the replay: " + error);
}

void FrontEnd::keepBest(const replay::Replay& run, menu::RunSummary& summary) {
    std::string error;
    switch (results.offer(run, &error)) {
        case menu::ResultsStore::Offer::Saved:
            summary.newBest = true;
            return;
        case menu::ResultsStore::Offer::Failed:
            complain("cannot keep the best run: " + error);
            summary.note = "The new best could not be kept (see the terminal).";
            return;
        case menu::ResultsStore::Offer::NotBetter:
            return;
    }
}

void FrontEnd::watchBest(int index) {
    const menu::CourseEntry& course = courses[index];
    if (results.best(course.hash) == nullptr) {
        state.say("No best run on " + course.name + " yet.");
        return;
    }
    replay::Replay best;
    std::string error;
    if (!loadBest(course, best, &error)) {
        complain(error);
        state.say(
            "The best run cannot be watched: its replay is missing, damaged or of "
            "another course.");
        return;
    }
    runGame(course, &best.ticks, nullptr);
    if (closeRequested()) quit = true;
}

void FrontEnd::watchRun() {
    const int index = state.playedCourse();
    if (index < 0 || lastRun.ticks.empty()) return;
    runGame(courses[index], &lastRun.ticks, nullptr);
    if (closeRequested()) quit = true;
}

// One play of the course, steered by the player (recorded into *recorded
// when given) or played back from *playback, with the best run's ghost when
// the settings ask for one.
PlayEnd FrontEnd::runGame(const menu::CourseEntry& course,
                          const std::vector<rules::TickInput>* playback,
                          std::vector<rules::TickInput>* recorded,
                          const std::vector<rules::TickInput>* ghost) {
    replay::Replay best;
    std::string ignored;  // a best run that cannot be read is said where it is watched
    const bool ghostFlies = ghost == nullptr && playback == nullptr && settings.ghost &&
                            results.best(course.hash) != nullptr &&
                            loadBest(course, best, &ignored);
    PlayRequest request;
    request.course = course.path;
    request.playback = playback;
    request.ghost = ghost != nullptr ? ghost : ghostFlies ? &best.ticks : nullptr;
    request.record = recorded != nullptr;
    request.settings = settings;
    request.keys = state.keys();
    request.frontEnd = true;
    PlayResult result = runPlay(request, display, &music);
    // Started again at once, as often as the player asks; only the last
    // play is the run.
    while (result.restart && !closeRequested()) {
        afterPlay(result);
        request.settings = settings;
        result = runPlay(request, display, &music);
    }
    afterPlay(result);
    if (recorded != nullptr) *recorded = std::move(result.ticks);
    return result.end;
}

// Full screen, mute and volume changed in play carry on into the menus and
// are remembered; the key that ended the play (Escape, or whatever was
// pressed in it) is not the menu's, nor is a gamepad button still held.
void FrontEnd::afterPlay(const PlayResult& result) {
    for (int row : result.changed) copySetting(settingRows()[row], result.settings, settings);
    state.adopt(settings);
    rememberChanges(file, result);
    clear_keybuf();
    altEnters = 0;
    held.holdDown(key);
    if (!readPad(padWas)) std::fill(padWas, padWas + 6, false);
    clicks = 0;
    settlePointer();
    pace.restart();
}

// An option takes effect at once and is written down; the command line's
// choices for the other settings are not.
void FrontEnd::applySetting(int index) {
    const SettingRow& row = settingRows()[index];
    copySetting(row, state.settings(), settings);
    switch (row.effect) {
        case SettingEffect::SoundLevel:
            applySoundLevel(settings.mute, settings.volume);
            break;
        case SettingEffect::Music:
            applyMusic();
            break;
        case SettingEffect::Screen:
            if ((is_windowed_mode() == 0) != settings.fullscreen && !switchScreen()) {
                quit = true;
                return;
            }
            break;
        case SettingEffect::Keys:
        case SettingEffect::None:
            break;
    }
    remember(row);
}

// The screen the other way round. Full screen refused: the window again, and
// the settings say so.
bool FrontEnd::switchScreen() {
    if (!display.toggle()) {
        complain("no screen could be set; the game ends");
        return false;
    }
    settings.fullscreen = is_windowed_mode() == 0;
    state.adopt(settings);
    settlePointer();
    remember(settingRow(&Settings::fullscreen));
    return true;
}

void FrontEnd::remember(const SettingRow& row) {
    Settings saved = file.saved();
    copySetting(row, settings, saved);
    std::string message;
    if (!file.remember(saved, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        state.say("The setting holds for now but could not be saved.");
    }
}

// The pointer stands where it stood; the picture may have moved under it.
void FrontEnd::settlePointer() { pointerSettlesNs = steadyNowNs() + FocusPause::kGraceNs; }

// The track plays on the title and through the plays while the settings
// want it, at its own level under the program's.
void FrontEnd::applyMusic() {
    if (settings.music) {
        music.play(settings.musicVolume);
    } else {
        music.stop();
    }
}

// The course's best run, read whole and recorded on this very course.
bool FrontEnd::loadBest(const menu::CourseEntry& course, replay::Replay& best, std::string* error) {
    const std::string path = results.bestReplayPath(course.hash);
    return replay::readFile(path, best, error) &&
           replay::recordedOn(best, course.hash, path, course.path, error);
}
