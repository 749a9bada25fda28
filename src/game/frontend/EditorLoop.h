// The course editor in the window (canyon-run --edit FILE): reads the keys
// and the mouse into the editor's events, asks the checker for a verdict
// after each change, draws the editor's screen at most 60 frames a second,
// and carries out what the editor asks: the course saved atomically in the
// map format, its autosave written beside it, a test play from the cursor's
// row, the end.
//
// Owns the editor, its screen and the verdict worker. The screen and the
// settings file are lent by the caller and must outlive it.
#ifndef EDITOR_LOOP_H
#define EDITOR_LOOP_H

#include <allegro.h>

#include <atomic>
#include <string>

#include "Editor.h"
#include "EditorScreen.h"
#include "FramePace.h"
#include "HeldKeys.h"
#include "Screen.h"
#include "Settings.h"
#include "Verdict.h"

class EditorLoop {
public:
    // setup: the course and where it is saved; sheetPath: the file its tile
    // sheet is looked up beside; settings: what test plays use.
    EditorLoop(editor::Setup setup, const std::string& sheetPath, Screen& display,
               const Settings& settings, SettingsFile& file);
    EditorLoop(const EditorLoop&) = delete;
    EditorLoop& operator=(const EditorLoop&) = delete;

    // Offers the autosave beside the course, when there is one that differs
    // from it. Before run().
    void offerAutosave();
    // Until the editor is left; answers the exit status.
    int run();
    // The course's file as the editor left it; empty when it was never saved.
    const std::string& coursePath() const { return state.path(); }

private:
    void readKeys();
    void readKey(int scancode, int ascii);
    void readMouse();
    void readWheel();
    void endStrokes();
    void handle(const editor::Request& request);
    void save(const std::string& path);
    void autosave();
    void testPlay(int row);
    std::string autosaveAt() const;
    static void onMouse(int flags);

    std::string coursesFolder;  // where a new course is kept until named
    editor::Editor state;
    EditorScreen screen;
    editor::VerdictWorker verdicts;
    Screen& display;
    Settings settings;
    SettingsFile& file;
    int askedRevision = -1;  // the revision the verdict was last asked for
    FramePace pace;
    enum class Stroke { None, Space, LeftButton, RightButton };
    Stroke stroke = Stroke::None;  // what holds the stroke in hand
    int mouseWasX = -1;            // the pointer's last place, in the window
    int mouseWasY = -1;
    bool pointerSeen = false;
    int wheelWas = 0;
    // Presses of the buttons not yet handled. The library calls onMouse on
    // its input thread; a click quicker than a frame would otherwise fall
    // between two reads of the buttons.
    static std::atomic<int> leftPresses;
    static std::atomic<int> rightPresses;
    static std::atomic<int> pressX;  // the pointer in the window at the last press
    static std::atomic<int> pressY;
    bool closeSeen = false;
    // Keys down when the last test play ended and not let go since: the
    // Escape that ended it is not the editor's.
    menu::HeldKeys held;
};

// For --edit: the course at path (a new one when there is no file, written
// at its first save), its autosave offered, edited until left. Answers the
// exit status. Refusing a file that is not a course is the caller's, before
// any window opens (editor::readCourse).
int editCourseFile(const std::string& path, Screen& display, const Settings& settings,
                   SettingsFile& file);

#endif
