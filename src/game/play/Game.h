// One play: the course scrolling under the craft, steering, crashes, smoke
// and fire, run by a fixed-rate loop of 60 logic ticks a second with frames
// drawn as fast as the machine allows in between.
//
// Holds its engine objects by value and owns the back buffer, the crash sound
// and the font. Built after the window is open and the animation clock is
// set (loading the craft builds animations), destroyed when the play ends.
#ifndef GAME_H
#define GAME_H

#include <allegro.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FocusPause.h"
#include "Frame.h"
#include "GameTimer.h"
#include "Input.h"
#include "Map.h"
#include "ParticleManager.h"
#include "PlayEnd.h"
#include "PlayLook.h"
#include "PlayerInput.h"
#include "Screen.h"
#include "ScreenShake.h"
#include "Settings.h"
#include "Sprite.h"
#include "Volume.h"

class Ghost;
class Music;

class Game {
public:
    using Outcome = rules::Outcome;

    Game();  // plays the default course (ContentFiles.h)
    // Plays the map file at coursePath; its tile sheet is looked up beside
    // it first, then in the working directory.
    explicit Game(const std::string& coursePath);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Runs until escape or the close button (the player's quit command) or
    // the input source is finished (no banner), a win or a loss (banner,
    // 2 s hold).
    void startGame();
    // One whole logic tick: the rules, the timer, the particles, the scroll
    // and the end tests. Does not show the banner.
    Outcome runTick();
    void updateGame();  // the rules' part of a tick: steering to spin
    void drawGame();    // one frame into the back buffer, then presented

    // The steering of every tick from now on comes from source (not owned;
    // it must outlive the play); null goes back to the player's keys.
    void setInput(InputSource* source);
    // What the steering comes from now (not owned), for a source that
    // passes it on, such as a recorder.
    InputSource& getInput() { return *input; }

    // The player's options for this play: keys, gamepad, frame cap, pause on
    // focus loss, sound. Without a call the play has today's keys, no cap and
    // full sound.
    void configure(const Settings& settings, const KeyBindings& keys);
    bool isPaused() const { return paused; }
    // The settings as the play has left them: full screen, mute and the
    // volume change with the player's keys in play; changedSettings() names
    // the rows of settingRows() that did, for the caller to remember.
    const Settings& playedSettings() const { return inPlay; }
    const std::vector<int>& changedSettings() const { return changed; }

    // The screen frames are shown on (not owned; it must outlive the play);
    // null: a plain 640x480 one of the Game's own, as opened by main.
    void setScreen(Screen* shown);
    // Music that plays on through the play and pauses with it (not owned;
    // it must outlive the play); null: none.
    void setMusic(Music* track) { music = track; }
    // A ghost flown beside the play, a tick of it with every tick of the
    // play (not owned; it must outlive the play); null: none.
    void setGhost(Ghost* flown) { ghost = flown; }
    // Practice: a crash spins and burns as ever but costs no health, so the
    // play runs to the end of the course (the editor's test plays).
    void setPractice(bool on) { practice = on; }
    // The front end's play: its look (PlayLook.h) and, when restartable, the
    // restart key, which ends the play at once for the caller to start it
    // again. The plain game has neither.
    void setFrontEnd(bool restartable);
    bool restartAsked() const { return restartWanted; }

    // Read-only views for whoever watches the play (tests, tools).
    int getHealth() const { return health; }
    int getSpinTicks() const { return spinTicks; }
    int getAngle() const { return angle; }
    int getDirection() const { return direction; }
    int getCameraY() const { return cameraY; }
    vorn::Sprite& getPlayer() { return player; }
    vorn::Map& getMap() { return map; }
    BITMAP* getBuffer() { return buffer; }
    // How the play stands: won or lost once a tick ended it, else quit at
    // the ticks run so far.
    PlayEnd getPlayEnd() const;

private:
    void steer();
    void face(int newDirection, const char* animation);
    void addSmoke();
    void testCollision();
    void crash();
    void spin();
    Frame currentFrame();  // the frame's plain values, lent to the drawing
    void showBanner(const char* text, int green_blue);
    int progress() const;
    const FONT* textFont() const;
    // The player's actions beside steering and quitting, once a loop pass.
    bool handleCommands(const Commands& command);  // false when the play cannot go on
    void setPaused(bool on);
    void showPaused();
    bool switchScreen();
    void changeSound(Volume::Change change);
    void applyVolume();
    bool frameDue();
    void restUntilDue();
    void noteChange(const SettingRow& row);
    void showNote(const std::string& text);
    bool noteShowing() const;
    void drawNote(BITMAP* target, const Frame& frame);

    vorn::ParticleManager particleManager;
    vorn::GameTimer logicTimer;
    BITMAP* buffer;  // owned; 640x480 back buffer; null if it could not be made
    // Keeps the course in buffer from frame to frame; null with no buffer.
    // Freed before the buffer.
    std::unique_ptr<vorn::MapView> courseView;
    vorn::Sprite player;
    SAMPLE* crashSound;  // owned; null if "crash.wav" did not load
    FONT* hudFont;       // owned; null if "galtfont.pcx" did not load
    vorn::Map map;
    int cameraX;              // map pixels; always 0
    int cameraY;              // map pixels: how far the course has scrolled
    int spinTicks;            // logic ticks of crash spin still to run, 0..32
    int angle;                // craft rotation, 256 to a full turn
    int direction;            // selected animation: 0 "Down", 1 "Right", 2 "Left"
    int health;               // points left, 10..0
    PlayerInput playerInput;  // the bound keys and the gamepad
    InputSource* input;       // not owned: playerInput or a replay
    bool paused;              // no tick runs, the picture holds still
    bool pauseShown;          // the paused picture is on the screen
    bool pauseOnFocusLoss;    // the settings ask for it; off by default
    FocusPause focusPause;
    Volume sound;
    int maxFps;                 // frames a second, 0: as many as the machine draws
    std::uint64_t nextFrameNs;  // steady-clock time the next capped frame is due
    Settings inPlay;            // as configured, with what the player changed in play
    std::vector<int> changed;   // rows of settingRows() changed in play, each once
    std::uint64_t tickRunNs;    // steady-clock time the last tick began
    int ticks;                  // logic ticks run
    Outcome lastOutcome;        // of the last tick run; Playing before the first
    Screen plainScreen;         // shown on when no other is lent
    Screen* display;            // not owned: plainScreen or the one lent
    Music* music;               // not owned; null: none
    Ghost* ghost;               // not owned; null: none
    bool practice;              // crashes cost no health
    // What a key just did ("Sound off", "Volume 90", ...), shown over the
    // play for about a second; empty: nothing shown, the picture as ever.
    std::string note;
    std::uint64_t noteUntilNs;       // steady-clock time the note goes
    bool noteOnPause;                // the paused picture shows the note
    std::string resumeHint;          // under "PAUSED": which key goes on
    std::string restartKeyName;      // the restart key's name; empty: none bound
    std::unique_ptr<PlayLook> look;  // the front end's; null in the plain game
    bool restartable;                // the restart key ends the play
    bool restartWanted;              // it did
    bool shakeWanted;                // the settings' screen_shake
    ScreenShake shake;
};

#endif
