// The player's own devices: the keys bound in the settings, the window's
// close button and, when one is plugged in, the first gamepad. Steering
// reaches the tick through the input seam like any other source; the other
// actions (quit, pause, full screen, sound) are read apart from it, once a
// pass of the main loop. Quitting is Escape, which cannot be bound to
// anything else, or the close button, and holds as long as either does; the
// others are presses: an action happens when its key goes down, never again
// while it is held.
//
// The name-to-key and gamepad-to-steering mappings are plain functions over
// plain values, so they are tested without a keyboard driver or a device.
#ifndef PLAYERINPUT_H
#define PLAYERINPUT_H

#include <allegro.h>

#include <array>
#include <string>
#include <vector>

#include "Input.h"
#include "Settings.h"

// Scancodes by Action.
using KeyBindings = std::array<int, kActionCount>;

// Today's keys: the arrows, P, F11, M, minus and equals.
KeyBindings defaultKeys();

// Names a scancode as the keyboard driver does (scancode_to_name), or null.
using KeyNamer = const char* (*)(int scancode);

// The scancode among 1..KEY_MAX-1 that namer names `name` (case ignored);
// 0 when none does.
int keyNamed(const std::string& name, KeyNamer namer);

// The settings' key names as scancodes (0: no key). A name that names no
// key, names Escape (which always quits) or names a key an earlier action
// holds cannot be used: that action takes its default key when no other
// action holds it, else no key, with one message naming the file the name
// came from.
KeyBindings bindKeys(const Settings& settings, KeyNamer namer, const std::string& file,
                     std::vector<std::string>& messages);

// The key names of settings made what keys has in force, where a name could
// not be used: its default's name, the keyboard's name, or empty (no key).
void showKeysInForce(Settings& settings, const KeyBindings& keys, KeyNamer namer);

// A stick this far from the centre (of 128) steers; nearer is a resting,
// worn or drifting stick.
const int kDeadZone = 32;

// A gamepad's steering: any stick pushed left past the dead zone or any pad
// held left steers left, the same for right; both at once is possible (the
// rules then decide). Vertical axes and throttles are not read.
rules::TickInput gamepadSteering(const JOYSTICK_INFO& pad);
// Whether any button of the gamepad is down: every button pauses.
bool gamepadButtonDown(const JOYSTICK_INFO& pad);

// The actions that are not steering: quit while Escape is held or once the
// close button was pressed, the others on the pass their key went down.
struct Commands {
    bool quit = false;
    bool pause = false;
    bool fullScreen = false;
    bool mute = false;
    bool volumeDown = false;
    bool volumeUp = false;
    bool restart = false;  // acted on in the front end's plays only
};

class PlayerInput : public InputSource {
public:
    PlayerInput();  // today's keys, no gamepad
    // Keys from now on; the gamepad is read when useGamepad and the library
    // found one (install_joystick before).
    void configure(const KeyBindings& keys, bool useGamepad);

    // Polls the gamepad, then answers the bound keys or the gamepad.
    rules::TickInput read() override;
    // Polls the gamepad where no tick does (while paused).
    void poll();
    // Presses since the last call.
    Commands commands();

private:
    bool held(Action action) const;
    bool pressed(bool down, bool& wasDown);
    const JOYSTICK_INFO* gamepad() const;

    KeyBindings keys;
    bool useGamepad;
    // Whether each command's key was down at the last call of commands().
    bool pauseWasDown = false;
    bool fullScreenWasDown = false;
    bool muteWasDown = false;
    bool volumeDownWasDown = false;
    bool volumeUpWasDown = false;
    bool restartWasDown = false;
};

#endif
