// The front end (canyon-run --menu): the title, the results of each play
// and the options, in one window for the whole session. Reads the player's
// keys, mouse and gamepad into the menu's events, draws its screens at most
// 60 frames a second (sleeping in between), and carries out what it asks:
// a play is one Game built for the chosen course and destroyed after it,
// with the player's settings, bindings and frame cap; a new best is kept in
// the results store; an option changed is applied and written to the
// settings file at once.
//
// Owns the course list, the par cache, the results store, the menu and its
// screens. The settings file, the screen and the music are lent by main and
// must outlive it.
#ifndef FRONT_END_H
#define FRONT_END_H

#include <allegro.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "CourseList.h"
#include "Menu.h"
#include "MenuScreen.h"
#include "Music.h"
#include "ParCache.h"
#include "PlayEnd.h"
#include "Replay.h"
#include "ResultsStore.h"
#include "Screen.h"
#include "Settings.h"

class FrontEnd {
public:
    // settings: what plays use (the file's over the front end's defaults,
    // the command line over both); file: where option changes are written.
    // playerFolder: the player's data folder (results, best runs, courses);
    // empty keeps nothing.
    // display: the open screen every menu frame and play is shown on; music:
    // the track the title and the plays share.
    FrontEnd(const Settings& settings, SettingsFile& file, const std::string& playerFolder,
             Screen& display, Music& music);
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Until Quit on the title or the window's close button; answers the
    // exit status.
    int run();

private:
    void readInput();
    void readKeys();
    void readMouse();
    void readGamepad();
    bool readPad(bool now[6]);
    void handle(const menu::Request& request);
    void playCourse(int course);
    void watchBest(int course);
    void watchRun();
    PlayEnd runGame(const menu::Course& course, const std::vector<rules::TickInput>* playback,
                    std::vector<rules::TickInput>* recorded);
    void keepBest(const replay::Replay& run, menu::RunSummary& summary);
    void keepLast(const replay::Replay& run);
    void applySetting(int option);
    void applyMusic();
    bool loadGhost(const menu::Course& course, replay::Replay& best);
    void pointAt(int& x, int& y) const;
    void frameRest();
    static void onMouse(int flags);

    SettingsFile& file;
    Screen& display;
    Music& music;
    Settings settings;  // as plays use them
    std::vector<menu::Course> courses;
    menu::ParCache pars;
    menu::ResultsStore results;
    menu::Menu state;
    MenuScreen screens;
    replay::Replay lastRun;  // the run just played, for watching it
    int mouseWasX = -1;      // the pointer's last place; -1 before it moved
    int mouseWasY = -1;
    bool pointerSeen = false;
    // Presses of the first mouse button not yet handled. The library calls
    // onMouse on its input thread; a click quicker than a menu frame would
    // otherwise fall between two reads of the button.
    static std::atomic<int> clicks;
    bool quit = false;
    // Keys down when the last play ended and not let go since: a steering
    // key still held repeats, and must not act on the results screen.
    bool heldFromPlay[KEY_MAX] = {};
    int playsRun = 0;  // watched ones too: each sets heldFromPlay afresh
    // Gamepad directions and buttons as last read (up, down, left, right,
    // first button, second button), for presses rather than holds.
    bool padWas[6] = {false, false, false, false, false, false};
    std::uint64_t nextFrameNs = 0;  // steady-clock time of the next menu frame
};

// The player's own courses: "courses" in the player's data folder.
std::string ownCoursesFolder(const std::string& playerFolder);

#endif
