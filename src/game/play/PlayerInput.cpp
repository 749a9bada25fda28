#include "PlayerInput.h"

#include <cctype>

#include "CloseButton.h"
#include "Program.h"

namespace {

bool sameName(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return i == a.size() && b[i] == '\0';
}

// An analogue stick's horizontal axis, or a pad's digital one.
void steerWith(const JOYSTICK_STICK_INFO& stick, rules::TickInput& steering) {
    if (stick.num_axis < 1 || (stick.flags & JOYFLAG_UNSIGNED) != 0) return;
    const JOYSTICK_AXIS_INFO& axis = stick.axis[0];
    if ((stick.flags & JOYFLAG_ANALOGUE) != 0) {
        if (axis.pos <= -kDeadZone) steering.left = true;
        if (axis.pos >= kDeadZone) steering.right = true;
    } else {
        if (axis.d1 != 0) steering.left = true;
        if (axis.d2 != 0) steering.right = true;
    }
}

}  // namespace

KeyBindings defaultKeys() {
    return {KEY_LEFT, KEY_RIGHT, KEY_P, KEY_F11, KEY_M, KEY_MINUS, KEY_EQUALS};
}

int keyNamed(const std::string& name, KeyNamer namer) {
    if (name.empty()) return 0;
    for (int scancode = 1; scancode < KEY_MAX; ++scancode) {
        const char* candidate = namer(scancode);
        if (candidate != nullptr && sameName(name, candidate)) return scancode;
    }
    return 0;
}

KeyBindings bindKeys(const Settings& settings, KeyNamer namer, const std::string& file,
                     std::vector<std::string>& messages) {
    const Settings defaults;
    KeyBindings keys = defaultKeys();
    for (int a = 0; a < kActionCount; ++a) {
        const std::string& name = settings.keys[a];
        // Today's keys are known by their codes, whatever the keymap calls them.
        if (sameName(name, defaults.keys[a].c_str())) continue;
        const int scancode = keyNamed(name, namer);
        if (scancode != 0 && scancode != KEY_ESC) {
            keys[a] = scancode;
            continue;
        }
        const char* fault = scancode == KEY_ESC ? "Escape always quits" : "no key has that name";
        messages.push_back(programMessage(file + ": [" + keySection() + "] " +
                                          actionName(static_cast<Action>(a)) + ": \"" + name +
                                          "\": " + fault + "; using " + defaults.keys[a]));
    }
    return keys;
}

rules::TickInput gamepadSteering(const JOYSTICK_INFO& pad) {
    rules::TickInput steering;
    const int sticks = pad.num_sticks < MAX_JOYSTICK_STICKS ? pad.num_sticks : MAX_JOYSTICK_STICKS;
    for (int s = 0; s < sticks; ++s) steerWith(pad.stick[s], steering);
    return steering;
}

bool gamepadButtonDown(const JOYSTICK_INFO& pad) {
    const int buttons =
        pad.num_buttons < MAX_JOYSTICK_BUTTONS ? pad.num_buttons : MAX_JOYSTICK_BUTTONS;
    for (int b = 0; b < buttons; ++b) {
        if (pad.button[b].b != 0) return true;
    }
    return false;
}

PlayerInput::PlayerInput() : keys(defaultKeys()), useGamepad(false) {}

void PlayerInput::configure(const KeyBindings& bound, bool gamepadWanted) {
    keys = bound;
    useGamepad = gamepadWanted;
}

rules::TickInput PlayerInput::read() {
    poll();
    rules::TickInput steering;
    if (const JOYSTICK_INFO* pad = gamepad()) steering = gamepadSteering(*pad);
    steering.left = steering.left || held(Action::Left);
    steering.right = steering.right || held(Action::Right);
    return steering;
}

void PlayerInput::poll() {
    if (gamepad() != nullptr) poll_joystick();
}

Commands PlayerInput::commands() {
    const JOYSTICK_INFO* pad = gamepad();
    const bool button = pad != nullptr && gamepadButtonDown(*pad);
    const bool altEnter = key[KEY_ENTER] && (key[KEY_ALT] || key[KEY_ALTGR]);
    Commands now;
    now.quit = key[KEY_ESC] != 0 || closeRequested();
    now.pause = pressed(held(Action::Pause) || button, pauseWasDown);
    now.fullScreen = pressed(held(Action::FullScreen) || altEnter, fullScreenWasDown);
    now.mute = pressed(held(Action::Mute), muteWasDown);
    now.volumeDown = pressed(held(Action::VolumeDown), volumeDownWasDown);
    now.volumeUp = pressed(held(Action::VolumeUp), volumeUpWasDown);
    return now;
}

bool PlayerInput::held(Action action) const { return key[keys[static_cast<int>(action)]] != 0; }

bool PlayerInput::pressed(bool down, bool& wasDown) {
    const bool press = down && !wasDown;
    wasDown = down;
    return press;
}

const JOYSTICK_INFO* PlayerInput::gamepad() const {
    return useGamepad && num_joysticks > 0 ? &joy[0] : nullptr;
}
