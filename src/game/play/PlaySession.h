// The one way a play starts, for the plain game and the front end alike: a
// request names the course, what steers it (the player's keys and gamepad,
// or a recorded run played back), the ghost it flies, whether its steering
// is recorded, and the settings and keys it has; the result says how it
// ended, every tick's steering when recorded, and the settings the player
// changed in play (full screen, mute, the volume), for the caller to
// remember. The play itself is one Game, built for the request and gone
// when runPlay returns.
//
// Owns nothing past the call: the screen and the music are lent by the
// caller, and what the request points to must outlive the call.
#ifndef PLAY_SESSION_H
#define PLAY_SESSION_H

#include <string>
#include <vector>

#include "PlayEnd.h"
#include "PlayerInput.h"
#include "Rules.h"
#include "Screen.h"
#include "Settings.h"

class Music;

struct PlayRequest {
    std::string course;  // the map file; its tile sheet is looked for beside it first
    // A recorded run to play back (the player's keys then only pause and
    // quit); null: the player steers.
    const std::vector<rules::TickInput>* playback = nullptr;
    // The run a ghost craft flies beside the play; null: no ghost.
    const std::vector<rules::TickInput>* ghost = nullptr;
    bool record = false;  // keep every tick's steering in the result
    bool splash = false;  // the logo splash between building the play and starting it
    // Crashes cost no health (the editor's test plays); such a play keeps
    // no result.
    bool practice = false;
    // The front end's look, and its restart key when the player steers.
    bool frontEnd = false;
    Settings settings;  // as the play starts
    KeyBindings keys = defaultKeys();
};

struct PlayResult {
    PlayEnd end;
    std::vector<rules::TickInput> ticks;  // one a tick run, when recorded
    Settings settings;                    // as the play left them
    std::vector<int> changed;             // rows of settingRows() the player changed in play
    bool restart = false;                 // the restart key ended it: to be started again
};

// Runs the play on display (open), with music (null: none) playing on
// through it when the settings want music.
PlayResult runPlay(const PlayRequest& request, Screen& display, Music* music);

// Writes the settings the player changed in a play to file (what the play
// was started with on the command line stays out of it); false with the
// message said on stderr when the file could not be written.
bool rememberChanges(SettingsFile& file, const PlayResult& result);

#endif
