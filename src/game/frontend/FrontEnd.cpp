#include "FrontEnd.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "AllegroTimer.h"
#include "Animation.h"
#include "CloseButton.h"
#include "CourseCells.h"
#include "Game.h"
#include "Ghost.h"
#include "LastRun.h"
#include "PlayerInput.h"
#include "Program.h"
#include "ReplayInput.h"
#include "Screen.h"
#include "SoundLevel.h"
#include "SteadyClock.h"

using menu::Input;
using menu::Request;

namespace {

const std::uint64_t kMenuFrameNs = 1000000000u / 60u;  // at most 60 menu frames a second

std::vector<bool> playableOf(const std::vector<menu::Course>& courses) {
    std::vector<bool> playable;
    for (const menu::Course& course : courses) playable.push_back(course.playable);
    return playable;
}

menu::KeyCodes keyCodesOf(const Settings& settings, const std::string& file) {
    std::vector<std::string> messages;
    const KeyBindings keys = bindKeys(settings, scancode_to_name, file, messages);
    say(messages);
    return keys;
}

// The menus' own keys; the player's bindings steer the plays.
bool menuInput(int scancode, Input& input) {
    switch (scancode) {
        case KEY_UP:
            input = Input::Up;
            return true;
        case KEY_DOWN:
            input = Input::Down;
            return true;
        case KEY_LEFT:
            input = Input::Left;
            return true;
        case KEY_RIGHT:
            input = Input::Right;
            return true;
        case KEY_ENTER:
        case KEY_ENTER_PAD:
        case KEY_SPACE:
            input = Input::Enter;
            return true;
        case KEY_ESC:
            input = Input::Escape;
            return true;
        case KEY_W:
            input = Input::Watch;
            return true;
    }
    return false;
}

}  // namespace

std::atomic<int> FrontEnd::clicks{0};

void FrontEnd::onMouse(int flags) {
    if ((flags & MOUSE_FLAG_LEFT_DOWN) != 0) clicks += 1;
}

std::string ownCoursesFolder(const std::string& playerFolder) {
    return playerFolder.empty() ? playerFolder : playerFolder + "/courses";
}

// Every play makes and frees bitmaps of a megabyte and more (the back
// buffer, the sheets). The C library hands a freed large block back to the
// system, but then raises its threshold, so that the next play's blocks come
// from the heap and stay there. A fixed threshold keeps a session of many
// plays at the size of one.
FrontEnd::FrontEnd(const Settings& playSettings, SettingsFile& settingsFile,
                   const std::string& playerFolder, Screen& shownOn, Music& track)
    : file(settingsFile),
      display(shownOn),
      music(track),
      settings(playSettings),
      courses(menu::listCourses("", ownCoursesFolder(playerFolder))),
      results(playerFolder),
      state(playableOf(courses), playSettings, keyCodesOf(playSettings, settingsFile.path())) {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    applySoundLevel(settings.mute, settings.volume);
    applyMusic();
    std::vector<std::string> messages;
    results.load(messages);
    say(messages);
    // Every course is in the title's table; the chosen one is asked for
    // again each frame, which puts it first.
    for (const menu::Course& course : courses) {
        if (course.playable) pars.request(course.hash, course.path);
    }
}

int FrontEnd::run() {
    clear_keybuf();
    clicks = 0;
    mouse_callback = onMouse;
    nextFrameNs = steadyNowNs();
    while (!quit) {
        readInput();
        if (quit) break;
        const int chosen =
            state.screen() == menu::Screen::Results ? state.playedCourse() : state.course();
        if (chosen >= 0) pars.request(courses[chosen].hash, courses[chosen].path);
        MenuView view{&courses, &pars, &results};
        int x = mouseWasX;
        int y = mouseWasY;
        pointAt(x, y);
        BITMAP* picture = screens.draw(state, view, pointerSeen ? x : -1, pointerSeen ? y : -1);
        if (picture != nullptr) display.present(picture);
        frameRest();
    }
    mouse_callback = nullptr;
    return 0;
}

// Sleeps to the next menu frame; after a stall the frames start again from
// now rather than catching up.
void FrontEnd::frameRest() {
    const std::uint64_t now = steadyNowNs();
    nextFrameNs += kMenuFrameNs;
    if (nextFrameNs <= now) {
        nextFrameNs = now;
        rest(1);
        return;
    }
    rest(static_cast<unsigned int>((nextFrameNs - now + 999999u) / 1000000u));
}

void FrontEnd::readInput() {
    if (closeRequested()) {
        handle(state.press(Input::Close));
        return;
    }
    readKeys();
    if (quit) return;
    readMouse();
    if (quit) return;
    readGamepad();
}

// A key held over from the play repeats into the buffer until it is let
// go; those presses, up to this frame's, are the play's and are dropped.
void FrontEnd::readKeys() {
    bool letGo[KEY_MAX] = {};
    for (int code = 0; code < KEY_MAX; ++code) letGo[code] = heldFromPlay[code] && !key[code];
    const int playsBefore = playsRun;
    while (!quit && keypressed()) {
        const int scancode = readkey() >> 8;
        if (scancode > 0 && scancode < KEY_MAX && heldFromPlay[scancode]) continue;
        if (state.binding() && scancode != KEY_ESC) {
            const char* name = scancode_to_name(scancode);
            handle(state.bindKey(scancode, name != nullptr ? name : ""));
            continue;
        }
        Input input;
        if (menuInput(scancode, input)) handle(state.press(input));
    }
    // A play started by this frame's presses has marked its own keys.
    if (playsRun != playsBefore) return;
    for (int code = 0; code < KEY_MAX; ++code) {
        if (letGo[code]) heldFromPlay[code] = false;
    }
}

// The window's point (x, y) as a point of the picture, which the screen
// may show scaled and off its corner.
void FrontEnd::pointAt(int& x, int& y) const {
    const Placement& placed = display.placement();
    x = (x - placed.x) / placed.scale;
    y = (y - placed.y) / placed.scale;
}

// Pointing marks the item under the pointer; a click acts on it.
void FrontEnd::readMouse() {
    poll_mouse();
    const int windowX = mouse_x;
    const int windowY = mouse_y;
    int x = windowX;
    int y = windowY;
    pointAt(x, y);
    if (windowX != mouseWasX || windowY != mouseWasY) {
        pointerSeen = mouseWasX >= 0;
        mouseWasX = windowX;
        mouseWasY = windowY;
        if (pointerSeen) state.point(screens.itemAt(state, x, y));
    }
    for (; clicks > 0 && !quit; clicks -= 1) {
        pointerSeen = true;
        const int item = screens.itemAt(state, x, y);
        if (item >= 0) handle(state.click(item));
    }
}

// The first gamepad: a stick or pad pushed past the dead zone is an arrow,
// the first button Enter, the second Escape; each acts once a push.
void FrontEnd::readGamepad() {
    bool now[6];
    if (!readPad(now)) return;
    const Input inputs[6] = {Input::Up,    Input::Down,  Input::Left,
                             Input::Right, Input::Enter, Input::Escape};
    for (int i = 0; i < 6 && !quit; ++i) {
        if (now[i] && !padWas[i]) handle(state.press(inputs[i]));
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

void FrontEnd::handle(const Request& request) {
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
            applySetting(request.option);
            return;
    }
}

void FrontEnd::playCourse(int index) {
    const menu::Course& course = courses[index];
    lastRun = replay::Replay();
    lastRun.courseHash = course.hash;
    lastRun.courseName = course.name + ".map";
    lastRun.end = runGame(course, nullptr, &lastRun.ticks);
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
    const menu::Course& course = courses[index];
    if (results.best(course.hash) == nullptr) {
        state.say("No best run on " + course.name + " yet.");
        return;
    }
    replay::Replay best;
    std::string error;
    if (!replay::readFile(results.bestReplayPath(course.hash), best, &error)) {
        complain(error);
        state.say("The best run cannot be watched: its replay is missing or damaged.");
        return;
    }
    if (best.courseHash != course.hash) {
        complain(results.bestReplayPath(course.hash) + ": recorded on another course");
        state.say("The best run cannot be watched: it was recorded on another course.");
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

// One Game for the course, destroyed at the end. Steered by the player's
// keys (recorded into *recorded when given) or played back from *playback.
// Full screen, mute and volume changed in play carry on into the menus.
PlayEnd FrontEnd::runGame(const menu::Course& course, const std::vector<rules::TickInput>* playback,
                          std::vector<rules::TickInput>* recorded) {
    const Settings fileBefore = file.saved();
    PlayEnd end;
    replay::Replay best;
    const bool ghostFlies = playback == nullptr && settings.ghost && loadGhost(course, best);
    {
        Game game(course.path);
        game.configure(settings, state.keys(), &file);
        game.setScreen(&display);
        game.setMusic(&music);
        std::unique_ptr<Ghost> ghost;
        if (ghostFlies) ghost = std::make_unique<Ghost>(best.ticks);
        game.setGhost(ghost.get());
        ReplayInput replayInput(playback != nullptr ? *playback : std::vector<rules::TickInput>());
        if (playback != nullptr) game.setInput(&replayInput);
        RecordingInput recorder(game.getInput(), recorded != nullptr ? replay::kMaxTicks : 0);
        if (recorded != nullptr) game.setInput(&recorder);
        game.startGame();
        end = game.getPlayEnd();
        if (recorded != nullptr) *recorded = recorder.ticks();
    }
    // A play ended while paused leaves the craft's clock stopped.
    if (vorn::Animation::timer != nullptr) vorn::Animation::timer->unPause();
    const Settings& fileAfter = file.saved();
    if (fileAfter.fullscreen != fileBefore.fullscreen) settings.fullscreen = fileAfter.fullscreen;
    if (fileAfter.mute != fileBefore.mute) settings.mute = fileAfter.mute;
    if (fileAfter.volume != fileBefore.volume) settings.volume = fileAfter.volume;
    state.adopt(settings);
    // The key that ended the play (Escape, or whatever was pressed in it)
    // is not the menu's.
    clear_keybuf();
    for (int code = 0; code < KEY_MAX; ++code) heldFromPlay[code] = key[code] != 0;
    playsRun += 1;
    // So is a gamepad button still held: only a new push acts.
    if (!readPad(padWas)) std::fill(padWas, padWas + 6, false);
    clicks = 0;
    nextFrameNs = steadyNowNs();
    return end;
}

// An option takes effect at once and is written down; the command line's
// choices for the other settings are not.
void FrontEnd::applySetting(int option) {
    const Settings& chosen = state.settings();
    menu::copySetting(option, chosen, settings);
    if (option == menu::kVolume || option == menu::kMute) {
        applySoundLevel(settings.mute, settings.volume);
    }
    if (option == menu::kMusic || option == menu::kMusicVolume) applyMusic();
    if (option == menu::kFullScreen && (is_windowed_mode() == 0) != settings.fullscreen) {
        if (!display.toggle()) {
            complain("no screen could be set; the game ends");
            quit = true;
            return;
        }
        // Full screen refused: the window again, and the option says so.
        settings.fullscreen = is_windowed_mode() == 0;
        state.adopt(settings);
    }
    Settings saved = file.saved();
    menu::copySetting(option, settings, saved);
    std::string message;
    if (!file.remember(saved, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        state.say("The setting holds for now but could not be saved.");
    }
}

// The track plays on the title and through the plays while the settings
// want it, at its own level under the program's.
void FrontEnd::applyMusic() {
    if (settings.music) {
        music.play(settings.musicVolume);
    } else {
        music.stop();
    }
}

// The course's best run, when it has one that can be flown: read whole and
// recorded on this very course. A best run that cannot be read is said
// where it is watched; here the play simply goes without its ghost.
bool FrontEnd::loadGhost(const menu::Course& course, replay::Replay& best) {
    if (results.best(course.hash) == nullptr) return false;
    std::string error;
    return replay::readFile(results.bestReplayPath(course.hash), best, &error) &&
           best.courseHash == course.hash;
}
