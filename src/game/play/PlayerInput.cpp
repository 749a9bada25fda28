/*
 * Turns key names into scancodes, and the keyboard and first gamepad into steering and commands.
 * bindKeys() settles the codes that configure() stores, and held() then looks them up in Allegro's
 * key array. read() polls the joystick but commands() does not, so where no read() runs, poll()
 * has to come first or the pad's buttons are out of date.
 */
#include "PlayerInput.h"

#include <algorithm>
#include <cctype>

#include "CloseButton.h"
#include "Program.h"

namespace {

// The loop ends with the shorter string, so the last test is what tells "P" from "PgUp": i stops
// at 1 with b[1] still 'g'. The casts matter because tolower is undefined for negative char
// values.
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
    // An unsigned axis has no centre to measure the dead zone from, so it is left out.
    if (stick.num_axis < 1 || (stick.flags & JOYFLAG_UNSIGNED) != 0) return;
    const JOYSTICK_AXIS_INFO& axis = stick.axis[0];
    if ((stick.flags & JOYFLAG_ANALOGUE) != 0) {
        // The bounds are inclusive: -32 and 32 steer, -31 to 31 is rest. Flags are only ever set
        // here, so one stick at rest cannot undo another.
        if (axis.pos <= -kDeadZone) steering.left = true;
        if (axis.pos >= kDeadZone) steering.right = true;
    } else {
        if (axis.d1 != 0) steering.left = true;
        if (axis.d2 != 0) steering.right = true;
    }
}

}  // namespace

KeyBindings defaultKeys() {
    // The order must stay that of Action, whose value indexes this array in held() and bindKeys().
    return {KEY_LEFT, KEY_RIGHT, KEY_P, KEY_F11, KEY_M, KEY_MINUS, KEY_EQUALS, KEY_R};
}

int keyNamed(const std::string& name, KeyNamer namer) {
    if (name.empty()) return 0;
    // Starts at 1 because 0 means no key; when two scancodes share a name the lower one wins.
    for (int scancode = 1; scancode < KEY_MAX; ++scancode) {
        const char* candidate = namer(scancode);
        if (candidate != nullptr && sameName(name, candidate)) return scancode;
    }
    return 0;
}

namespace {

// The scancode a settings name stands for, or 0 with why not in *fault.
int usableKey(const std::string& name, KeyNamer namer, std::string* fault) {
    // Today's keys are known by their codes, whatever the keymap calls them.
    const Settings defaults;
    const KeyBindings defaultCodes = defaultKeys();
    for (int a = 0; a < kActionCount; ++a) {
        // Returns with *fault untouched: callers take an empty fault to mean that the name was
        // usable.
        if (sameName(name, defaults.keys[a].c_str())) return defaultCodes[a];
    }
    const int scancode = keyNamed(name, namer);
    if (scancode == KEY_ESC) *fault = "Escape always quits";
    if (scancode == 0) *fault = "no key has that name";
    return scancode == KEY_ESC ? 0 : scancode;
}

}  // namespace

KeyBindings bindKeys(const Settings& settings, KeyNamer namer, const std::string& file,
                     std::vector<std::string>& messages) {
    const Settings defaults;
    const KeyBindings defaultCodes = defaultKeys();
    KeyBindings keys{};
    std::array<std::string, kActionCount> faults;
    for (int a = 0; a < kActionCount; ++a) {
        keys[a] = usableKey(settings.keys[a], namer, &faults[a]);
        // The earlier action keeps a shared key. Setting keys[a] to 0 also ends this loop, and
        // keeps unbound actions from counting as duplicates of each other.
        for (int earlier = 0; earlier < a && keys[a] != 0; ++earlier) {
            if (keys[earlier] != keys[a]) continue;
            faults[a] = std::string("already bound to ") + actionName(static_cast<Action>(earlier));
            keys[a] = 0;
        }
    }
    // An action left without its key takes its default only where no other
    // action holds that key: two actions on one key would steer both ways.
    for (int a = 0; a < kActionCount; ++a) {
        // This is a second pass so that every usable name has claimed its key before any default
        // is handed out.
        if (faults[a].empty()) continue;
        // Sees defaults granted earlier in this loop too. If another action was given the right
        // arrow and Right's own name is unusable, Right stays at 0.
        const bool taken = std::find(keys.begin(), keys.end(), defaultCodes[a]) != keys.end();
        keys[a] = taken ? 0 : defaultCodes[a];
        const std::string instead =
            taken ? defaults.keys[a] + " is taken, so it has no key" : "using " + defaults.keys[a];
        messages.push_back(programMessage(
            file + ": [" + keySection() + "] " + actionName(static_cast<Action>(a)) + ": \"" +
            printable(settings.keys[a], 40) + "\": " + faults[a] + "; " + instead));
    }
    return keys;
}

void showKeysInForce(Settings& settings, const KeyBindings& keys, KeyNamer namer) {
    const Settings defaults;
    const KeyBindings defaultCodes = defaultKeys();
    for (int a = 0; a < kActionCount; ++a) {
        std::string fault;
        const int named = usableKey(settings.keys[a], namer, &fault);
        // An empty fault is not enough: a duplicate name resolves without one, yet bindKeys() gave
        // the action another key or none.
        if (fault.empty() && named == keys[a]) continue;
        const char* name = keys[a] != 0 ? namer(keys[a]) : nullptr;
        settings.keys[a] = keys[a] == defaultCodes[a] ? defaults.keys[a]
                           : name != nullptr          ? name
                                                      : "";
    }
}

rules::TickInput gamepadSteering(const JOYSTICK_INFO& pad) {
    rules::TickInput steering;
    // Bounded by the array's size, so the loop cannot index past pad.stick.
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
    // Keys add to the pad's steering and never cancel it, so left and right can both be set.
    steering.left = steering.left || held(Action::Left);
    steering.right = steering.right || held(Action::Right);
    return steering;
}

void PlayerInput::poll() {
    // Allegro updates joy only when polled, unlike the keyboard's key array.
    if (gamepad() != nullptr) poll_joystick();
}

Commands PlayerInput::commands() {
    const JOYSTICK_INFO* pad = gamepad();
    const bool button = pad != nullptr && gamepadButtonDown(*pad);
    const bool altEnter = key[KEY_ENTER] && (key[KEY_ALT] || key[KEY_ALTGR]);
    Commands now;
    now.quit = key[KEY_ESC] != 0 || closeRequested();
    // Key and button are joined before the press test, so pushing one while the other is held is
    // no second press.
    now.pause = pressed(held(Action::Pause) || button, pauseWasDown);
    now.fullScreen = pressed(held(Action::FullScreen) || altEnter, fullScreenWasDown);
    now.mute = pressed(held(Action::Mute), muteWasDown);
    now.volumeDown = pressed(held(Action::VolumeDown), volumeDownWasDown);
    now.volumeUp = pressed(held(Action::VolumeUp), volumeUpWasDown);
    now.restart = pressed(held(Action::Restart), restartWasDown);
    return now;
}

bool PlayerInput::held(Action action) const {
    const int code = keys[static_cast<int>(action)];
    // An action without a key holds 0, which must not be looked up as a scancode.
    return code > 0 && key[code] != 0;
}

// True only on the change from up to down. Each call overwrites wasDown, so a second commands() in
// the same pass would find no presses.
bool PlayerInput::pressed(bool down, bool& wasDown) {
    const bool press = down && !wasDown;
    wasDown = down;
    return press;
}

const JOYSTICK_INFO* PlayerInput::gamepad() const {
    return useGamepad && num_joysticks > 0 ? &joy[0] : nullptr;
}
