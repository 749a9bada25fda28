#include "EditorLoop.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "CloseButton.h"
#include "CourseFile.h"
#include "FileBytes.h"
#include "KeyHook.h"
#include "PlaySession.h"
#include "PlayerInput.h"
#include "Program.h"
#include "SteadyClock.h"
#include "UserFolders.h"

using editor::Input;
using editor::Request;

namespace {

const int kWheelRows = 3;  // rows a notch of the wheel scrolls

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string nameOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// The keys that do the same whatever the mode.
bool plainKey(int scancode, bool ctrl, bool shift, Input& input) {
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
        case KEY_PGUP:
            input = Input::PageUp;
            return true;
        case KEY_PGDN:
            input = Input::PageDown;
            return true;
        case KEY_TAB:
            input = shift ? Input::PreviousTile : Input::NextTile;
            return true;
        case KEY_DEL:
        case KEY_DEL_PAD:
            input = ctrl ? Input::RemoveRow : Input::Clear;
            return true;
        case KEY_INSERT:
            input = Input::InsertRow;
            return true;
        case KEY_F5:
            input = Input::TestPlay;
            return true;
        case KEY_ESC:
            input = Input::Escape;
            return true;
        case KEY_ENTER:
        case KEY_ENTER_PAD:
            input = Input::Enter;
            return true;
        case KEY_BACKSPACE:
            input = Input::Backspace;
            return true;
    }
    return false;
}

// The letters: commands with Ctrl, answers and the route key without.
bool letterKey(int scancode, bool ctrl, bool shift, Input& input) {
    switch (scancode) {
        case KEY_Z:
            if (!ctrl) return false;
            input = shift ? Input::Redo : Input::Undo;
            return true;
        case KEY_Y:
            input = ctrl ? Input::Redo : Input::Yes;
            return true;
        case KEY_S:
            if (!ctrl) return false;
            input = Input::Save;
            return true;
        case KEY_N:
            if (ctrl) return false;
            input = Input::No;
            return true;
        case KEY_R:
            if (ctrl) return false;
            input = Input::ToggleRoute;
            return true;
    }
    return false;
}

bool sameCourse(const vorn::MapContents& a, const vorn::MapContents& b) {
    return a.width == b.width && a.height == b.height && a.sheetName == b.sheetName &&
           a.cells == b.cells;
}

}  // namespace

std::atomic<int> EditorLoop::leftPresses{0};
std::atomic<int> EditorLoop::rightPresses{0};

std::atomic<int> EditorLoop::pressX{0};
std::atomic<int> EditorLoop::pressY{0};

void EditorLoop::onMouse(int flags) {
    if ((flags & (MOUSE_FLAG_LEFT_DOWN | MOUSE_FLAG_RIGHT_DOWN)) == 0) return;
    pressX = mouse_x;
    pressY = mouse_y;
    if ((flags & MOUSE_FLAG_LEFT_DOWN) != 0) leftPresses += 1;
    if ((flags & MOUSE_FLAG_RIGHT_DOWN) != 0) rightPresses += 1;
}

EditorLoop::EditorLoop(editor::Setup setup, const std::string& sheetPath, Screen& shownOn,
                       const Settings& playSettings, SettingsFile& settingsFile)
    : coursesFolder(setup.coursesFolder),
      state([&setup] {
          setup.viewColumns = EditorScreen::kViewColumns;
          setup.viewRows = EditorScreen::kViewRows;
          return std::move(setup);
      }()),
      screen(sheetPath, state.course().sheetName),
      display(shownOn),
      settings(playSettings),
      file(settingsFile) {}

// The file the autosave goes beside: the course's, or a new course's place
// in the player's folder until it is named.
std::string EditorLoop::autosaveAt() const {
    if (!state.path().empty()) return state.path();
    return coursesFolder.empty() ? std::string() : editor::unnamedPath(coursesFolder);
}

void EditorLoop::offerAutosave() {
    const std::string at = autosaveAt();
    vorn::MapContents autosaved;
    std::time_t when = 0;
    if (at.empty() || !editor::readAutosave(at, autosaved, &when)) return;
    if (sameCourse(autosaved, state.course())) {
        editor::removeAutosave(at);
        return;
    }
    state.offerRecovery(autosaved, editor::timeOfDay(when, std::time(nullptr)));
}

int EditorLoop::run() {
    clear_keybuf();
    leftPresses = 0;
    rightPresses = 0;
    mouse_callback = onMouse;
    // The front end's hook goes back the moment the editor is left: a key let
    // go in between would never be noted as up.
    void (*const hookWas)(int) = keyboard_lowlevel_callback;
    keyboard_lowlevel_callback = noteKeyChange;
    pace.restart();
    while (state.mode() != editor::Mode::Done) {
        if (closeRequested() && !closeSeen) {
            closeSeen = true;
            handle(state.press(Input::Close));
        }
        readKeys();
        readMouse();
        endStrokes();
        handle(state.tick(steadyNowNs() / 1000000u));
        if (state.mode() == editor::Mode::Done) break;
        if (state.revision() != askedRevision) {
            askedRevision = state.revision();
            verdicts.ask(state.course(), askedRevision);
        }
        const editor::Verdict verdict = verdicts.latest();
        int x = mouseWasX;
        int y = mouseWasY;
        display.placement().toPicture(x, y);
        BITMAP* picture = screen.draw(state, verdict, verdict.revision == state.revision(),
                                      pointerSeen ? x : -1, pointerSeen ? y : -1);
        if (picture != nullptr) display.present(picture);
        pace.rest();
    }
    keyboard_lowlevel_callback = hookWas;
    mouse_callback = nullptr;
    return 0;
}

// Keys held over from a test play are dropped until let go, and so is the
// key that asked or answered a question: its repeats are not the answer.
// While naming, what is typed is the name.
void EditorLoop::readKeys() {
    held.look(key, keyChanges(), steadyNowNs());
    while (keypressed() && state.mode() != editor::Mode::Done) {
        const int pressed = readkey();
        const int scancode = pressed >> 8;
        if (held.drops(scancode)) continue;
        const editor::Mode modeWas = state.mode();
        readKey(scancode, pressed & 0xff);
        if (state.mode() != modeWas) held.hold(scancode);
    }
}

void EditorLoop::readKey(int scancode, int ascii) {
    // Space let go before this key came in: the stroke ended before it.
    endStrokes();
    const bool ctrl = (key_shifts & KB_CTRL_FLAG) != 0;
    const bool shift = (key_shifts & KB_SHIFT_FLAG) != 0;
    Input input;
    if (plainKey(scancode, ctrl, shift, input)) {
        handle(state.press(input));
    } else if (state.mode() == editor::Mode::Naming) {
        if (ascii >= 32 && ascii < 127) state.type(static_cast<char>(ascii));
    } else if (scancode == KEY_SPACE) {
        if (stroke == Stroke::None && state.mode() == editor::Mode::Editing) {
            stroke = Stroke::Space;
            state.strokeDown(false);
        }
    } else if (letterKey(scancode, ctrl, shift, input)) {
        handle(state.press(input));
    }
}

// The pointer over the course moves the cursor; a button held on it paints
// (left) or clears (right); a click on the palette or a button acts.
void EditorLoop::readMouse() {
    // Polling where the driver does not need it would switch the library
    // into polling mode for good, and its press callbacks with it.
    if (mouse_needs_poll()) poll_mouse();
    const int windowX = mouse_x;
    const int windowY = mouse_y;
    int x = windowX;
    int y = windowY;
    display.placement().toPicture(x, y);
    const bool moved = windowX != mouseWasX || windowY != mouseWasY;
    if (moved) {
        pointerSeen = mouseWasX >= 0;
        mouseWasX = windowX;
        mouseWasY = windowY;
    }
    EditorHit hit = screen.hitAt(state, x, y);
    if (moved && pointerSeen && hit.kind == EditorHit::Kind::Cell)
        state.pointAt(hit.column, hit.row);
    readWheel();
    const int lefts = leftPresses.exchange(0);
    const int rights = rightPresses.exchange(0);
    if (lefts + rights == 0) return;
    pointerSeen = true;
    // Where the button went down, which a quick hand may have left since.
    x = pressX;
    y = pressY;
    display.placement().toPicture(x, y);
    hit = screen.hitAt(state, x, y);
    if (hit.kind == EditorHit::Kind::Tile && lefts > 0) state.chooseTile(hit.tile);
    if (hit.kind == EditorHit::Kind::Button && lefts > 0) handle(state.press(hit.input));
    if (hit.kind != EditorHit::Kind::Cell || stroke != Stroke::None) return;
    state.pointAt(hit.column, hit.row);
    stroke = lefts > 0 ? Stroke::LeftButton : Stroke::RightButton;
    state.strokeDown(stroke == Stroke::RightButton);
}

void EditorLoop::readWheel() {
    const int z = mouse_z;
    if (z != wheelWas) state.scroll((wheelWas - z) * kWheelRows);
    wheelWas = z;
}

// A stroke ends when what holds it is let go; a click shorter than a frame
// has painted its one cell by now.
void EditorLoop::endStrokes() {
    bool held = false;
    switch (stroke) {
        case Stroke::None:
            return;
        case Stroke::Space:
            held = key[KEY_SPACE] != 0;
            break;
        case Stroke::LeftButton:
            held = (mouse_b & 1) != 0;
            break;
        case Stroke::RightButton:
            held = (mouse_b & 2) != 0;
            break;
    }
    if (held && state.stroking()) return;
    state.strokeUp();
    stroke = Stroke::None;
}

void EditorLoop::handle(const Request& request) {
    switch (request.kind) {
        case Request::Kind::None:
            return;
        case Request::Kind::Save:
            save(request.path);
            return;
        case Request::Kind::Autosave:
            autosave();
            return;
        case Request::Kind::DropAutosave:
            if (!autosaveAt().empty()) editor::removeAutosave(autosaveAt());
            return;
        case Request::Kind::TestPlay:
            testPlay(request.row);
            return;
        case Request::Kind::Leave:
            // Leaving is the player's word on the changes: kept or not, no
            // autosave is left to offer them again.
            if (!autosaveAt().empty()) editor::removeAutosave(autosaveAt());
            return;
    }
}

// A course named here goes into the player's folder, made when missing; a
// saved course needs no autosave any more.
void EditorLoop::save(const std::string& path) {
    std::string error;
    const std::string before = autosaveAt();
    if (!vorn::FileBytes::makeFolders(folderOf(path), &error) ||
        !editor::writeCourse(path, state.course(), &error)) {
        complain(error);
        handle(state.saved(false, "Not saved: " + error));
        return;
    }
    if (!before.empty()) editor::removeAutosave(before);
    handle(state.saved(true, "Saved " + nameOf(path) + "."));
}

void EditorLoop::autosave() {
    const std::string at = autosaveAt();
    if (at.empty()) return;
    std::string error;
    if (!vorn::FileBytes::makeFolders(folderOf(at), &error) ||
        !editor::writeAutosave(at, state.course(), &error)) {
        complain(error);
        state.say("The autosave failed (see the terminal).");
    }
}

// The course as it stands, from row, played in a Game of its own. The file
// it is played from lies beside the course, so that a sheet beside the
// course is found; it goes when the play ends.
void EditorLoop::testPlay(int row) {
    const std::string course = !state.path().empty() ? state.path() : autosaveAt();
    std::string folder = course.empty() ? std::string("/tmp") : folderOf(course);
    std::string playFile = folder + "/.test-play-XXXXXX";
    std::string error;
    std::vector<char> name(playFile.begin(), playFile.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        playFile = "/tmp/.test-play-XXXXXX";
        name.assign(playFile.begin(), playFile.end());
        name.push_back('\0');
        fd = mkstemp(name.data());
    }
    if (fd < 0) {
        state.say("No test play: no file could be made for it.");
        return;
    }
    close(fd);
    playFile = name.data();
    if (!editor::writeCourse(playFile, editor::courseFrom(state.course(), row), &error)) {
        unlink(playFile.c_str());
        complain(error);
        state.say("No test play: the course could not be written for it.");
        return;
    }
    PlayRequest request;
    request.course = playFile;
    request.settings = settings;
    std::vector<std::string> messages;
    request.keys = bindKeys(settings, scancode_to_name, file.path(), messages);
    say(messages);
    request.practice = settings.practice;
    const PlayResult result = runPlay(request, display, nullptr);
    if (rememberChanges(file, result)) {
        for (int row : result.changed) copySetting(settingRows()[row], result.settings, settings);
    }
    unlink(playFile.c_str());
    clear_keybuf();
    held.holdDown(key);
    leftPresses = 0;
    rightPresses = 0;
    pace.restart();
}

int editCourseFile(const std::string& path, Screen& display, const Settings& settings,
                   SettingsFile& file) {
    editor::Setup setup;
    bool missing = false;
    std::string error;
    if (!editor::readCourse(path, setup.course, &missing, &error)) {
        if (!missing) {
            complain(error);
            return 2;
        }
        setup.course = editor::newCourse();
    }
    setup.path = path;
    setup.coursesFolder = ownCoursesFolder(userDataFolder());
    setup.taken = [](const std::string& p) { return std::filesystem::exists(p); };
    EditorLoop loop(std::move(setup), path, display, settings, file);
    loop.offerAutosave();
    return loop.run();
}
