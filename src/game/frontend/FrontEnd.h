// The front end (canyon-run --menu): the logo, then the title, the results
// of each play and the options, in one window for the whole session. Reads
// the player's keys, mouse and gamepad into the menu's events, draws its
// pages at most 60 frames a second (sleeping in between), and carries out
// what it asks: a play goes through the one play-start unit (PlaySession.h)
// with the player's settings, bindings and frame cap; a new best is kept in
// the results store; an option changed is applied and written to the
// settings file at once.
//
// The full-screen key (and Alt+Enter) switches the screen on every page; a
// screen-switch chord is never Enter, and the pointer marks an item only
// when the player moves it or clicks, never because the picture moved
// under it.
//
// Owns the course list, the par cache, the results store, the menu and its
// pages. The settings file, the screen and the music are lent by main and
// must outlive it.
#ifndef FRONT_END_H
#define FRONT_END_H

#include <allegro.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "CountUp.h"
#include "CourseList.h"
#include "FramePace.h"
#include "HeldKeys.h"
#include "Menu.h"
#include "MenuScreen.h"
#include "Music.h"
#include "ParCache.h"
#include "PlayEnd.h"
#include "PlaySession.h"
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
    // open: a course file to start with chosen (listed after the shipped
    // courses when it is not among the player's own), or a course pack
    // (NAME.canyon), whose course is laid into the player's courses folder
    // first; empty: none.
    FrontEnd(const Settings& settings, SettingsFile& file, const std::string& playerFolder,
             Screen& display, Music& music, const std::string& open = std::string());
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // The logo (skippable), then the pages until Quit on the title or the
    // window's close button; answers the exit status.
    int run();

private:
    void showLogo();
    bool skipAsked();
    void readInput();
    void readKeys();
    bool screenKey(int scancode);
    void readMouse();
    void readGamepad();
    bool readPad(bool now[6]);
    void handle(const menu::Request& request);
    bool finishCount();
    // ghost: the run to fly beside the play (a maker's, to race); null: the
    // best run's, when the settings want it.
    void playCourse(int course, const std::vector<rules::TickInput>* ghost = nullptr);
    void watchBest(int course);
    void watchRun();
    void makeCourse(int course);
    void raceBest(int course);
    void share(int course);
    void listRaceable();
    void addDaily();
    bool courseReady(int course);
    void takeInputBack();
    PlayEnd runGame(const menu::CourseEntry& course, const std::vector<rules::TickInput>* playback,
                    std::vector<rules::TickInput>* recorded,
                    const std::vector<rules::TickInput>* ghost = nullptr);
    void afterPlay(const PlayResult& result);
    void keepBest(const replay::Replay& run, menu::RunSummary& summary);
    void keepLast(const replay::Replay& run);
    void applySetting(int row);
    void applyMusic();
    bool switchScreen();
    void remember(const SettingRow& row);
    void settlePointer();
    bool loadBest(const menu::CourseEntry& course, replay::Replay& best, std::string* error);
    static void onMouse(int flags);
    static void onKey(int scancode);

    SettingsFile& file;
    Screen& display;
    Music& music;
    Settings settings;     // as plays use them
    std::string openNote;  // why the file given to open with opened no course; empty: it did
    std::string opening;   // the course file to open with (a pack's, once laid in); empty: none
    std::vector<menu::CourseEntry> courses;
    int openedCourse = -1;  // the course given to open with; -1: none
    menu::ParCache pars;
    menu::ResultsStore results;
    menu::Menu state;
    menu::CountUp countUp;  // the results' figures, started with each results page
    MenuScreen screens;
    replay::Replay lastRun;  // the run just played, for watching it
    int mouseWasX = -1;      // the pointer's last place in the window; -1 before it moved
    int mouseWasY = -1;
    bool pointerSeen = false;
    // After a screen switch the pointer's place in the new window is not a
    // move of the player's: until then (steady-clock ns) it is only noted.
    std::uint64_t pointerSettlesNs = 0;
    // Presses of the first mouse button not yet handled. The library calls
    // onMouse on its input thread; a click quicker than a menu frame would
    // otherwise fall between two reads of the button.
    static std::atomic<int> clicks;
    // Enter pressed with Alt held, not yet read from the key buffer: the
    // library calls onKey as the key goes down, while Alt may be let go by
    // the time the menu reads the buffer.
    static std::atomic<int> altEnters;
    bool quit = false;
    // Keys down when the last play ended, or whose press brought up the
    // page now showing, and not let go since.
    menu::HeldKeys held;
    // Gamepad directions and buttons as last read (up, down, left, right,
    // first button, second button), for presses rather than holds.
    bool padWas[6] = {false, false, false, false, false, false};
    FramePace pace;            // of the menu's frames
    std::string playerFolder;  // the player's data folder; empty: none
    std::string ownFolder;     // the player's courses; empty: none
    int dailyDate;             // today, YYYYMMDD (UTC), when the front end started
    int dailyCourse = -1;      // today's course in the list; -1: none
};

#endif
