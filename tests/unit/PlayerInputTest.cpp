// Key names to keys, a gamepad's state to steering, and presses of the
// other actions as edges: all without a keyboard driver or a device.
#include <gtest/gtest.h>

#include <cstring>

#include "PlayerInput.h"

namespace {

// A small keymap as a keyboard driver might name it.
const char* testNamer(int scancode) {
    // Five scancodes have a name here and every other one answers null, including those of M, P
    // and Right. A test that binds a key by a name that is not one of the defaults must find it in
    // this switch.
    switch (scancode) {
        case KEY_A:
            return "a";
        case KEY_SPACE:
            return "space";
        case KEY_LEFT:
            return "Left";
        case KEY_ESC:
            return "Escape";
        case KEY_F2:
            return "F2";
        default:
            return nullptr;
    }
}

// Stands for a driver that names no key at all, so a name can be resolved only by what keyNamed
// and bindKeys know without a keymap.
const char* noNames(int) { return nullptr; }

// Builds a pad at rest: the memset clears every position, direction and button, and only the first
// sticks entries get flags and axes. A test then moves just what it is about. The argument must
// stay within the library's fixed array of sticks.
JOYSTICK_INFO pad(int sticks) {
    JOYSTICK_INFO info;
    std::memset(&info, 0, sizeof info);
    info.num_sticks = sticks;
    for (int s = 0; s < sticks; ++s) {
        info.stick[s].flags = JOYFLAG_ANALOGUE | JOYFLAG_SIGNED;
        info.stick[s].num_axis = 2;
    }
    info.num_buttons = 4;
    return info;
}

}  // namespace

TEST(PlayerInputTest, KeyNamesAreFoundWhateverTheirCase) {
    EXPECT_EQ(keyNamed("a", testNamer), KEY_A);
    EXPECT_EQ(keyNamed("A", testNamer), KEY_A);
    EXPECT_EQ(keyNamed("SPACE", testNamer), KEY_SPACE);
    // One letter short and one letter long must both miss, so the whole name has to match and not
    // just a prefix. 0 is the answer for no key, for an empty name too.
    EXPECT_EQ(keyNamed("spac", testNamer), 0);
    EXPECT_EQ(keyNamed("spaces", testNamer), 0);
    EXPECT_EQ(keyNamed("", testNamer), 0);
    EXPECT_EQ(keyNamed("Blorp", testNamer), 0);
}

TEST(PlayerInputTest, DefaultNamesNeedNoKeymap) {
    std::vector<std::string> messages;
    EXPECT_EQ(bindKeys(Settings(), noNames, "f.cfg", messages), defaultKeys());
    EXPECT_TRUE(messages.empty());
    // KeyBindings is indexed by Action, so this list is in the order of that enum. Reordering the
    // actions without reordering this list fails the comparison below.
    const KeyBindings expected = {KEY_LEFT, KEY_RIGHT, KEY_P,      KEY_F11,
                                  KEY_M,    KEY_MINUS, KEY_EQUALS, KEY_R};
    EXPECT_EQ(defaultKeys(), expected);
}

TEST(PlayerInputTest, BindingsNameOtherKeysOrKeepTheDefault) {
    Settings s;
    s.keys[static_cast<int>(Action::Left)] = "A";
    s.keys[static_cast<int>(Action::Pause)] = "Space";
    s.keys[static_cast<int>(Action::Mute)] = "Blorp";
    s.keys[static_cast<int>(Action::FullScreen)] = "escape";
    std::vector<std::string> messages;
    const KeyBindings keys = bindKeys(s, testNamer, "f.cfg", messages);
    EXPECT_EQ(keys[static_cast<int>(Action::Left)], KEY_A);
    EXPECT_EQ(keys[static_cast<int>(Action::Pause)], KEY_SPACE);
    EXPECT_EQ(keys[static_cast<int>(Action::Mute)], KEY_M);
    EXPECT_EQ(keys[static_cast<int>(Action::FullScreen)], KEY_F11);
    EXPECT_EQ(keys[static_cast<int>(Action::Right)], KEY_RIGHT);
    // Two of the four changed bindings cannot be used, and each gives one message. "escape" does
    // find a key, since case is ignored, but that key is reserved. The messages follow the order
    // of the actions, so fullscreen comes before mute although mute was set first.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0],
              "canyon-run: f.cfg: [keys] fullscreen: \"escape\": Escape always quits; using F11");
    EXPECT_EQ(messages[1],
              "canyon-run: f.cfg: [keys] mute: \"Blorp\": no key has that name; using M");
}

// A binding that cannot be used takes its default only where no other
// action holds that key, else none: two actions on one key would steer both
// ways. The Options page then shows what is in force.
TEST(PlayerInputTest, AnUnusableBindingNeverTakesAKeyAnotherHolds) {
    // A key of 0 means the action ends up with no key and is shown as an empty name. A null
    // message means the binding must pass without any complaint.
    struct Case {
        const char* left;
        const char* right;
        int leftKey, rightKey;
        const char* shownLeft;
        const char* shownRight;
        const char* message;
    };
    // In the first case "Lefty" finds nothing and its default, KEY_LEFT, is held by right, so left
    // gets 0. In the second that default is free and left takes it. In the third both ask for "a":
    // left keeps it and right returns to KEY_RIGHT. The last swaps the two defaults, which is no
    // conflict, because what counts is the key an action asked for and not the one it had by
    // default.
    const Case cases[] = {
        {"Lefty", "Left", 0, KEY_LEFT, "", "Left",
         "canyon-run: f.cfg: [keys] left: \"Lefty\": no key has that name; Left is taken, so it "
         "has no key"},
        {"Lefty", "Right", KEY_LEFT, KEY_RIGHT, "Left", "Right",
         "canyon-run: f.cfg: [keys] left: \"Lefty\": no key has that name; using Left"},
        {"a", "a", KEY_A, KEY_RIGHT, "a", "Right",
         "canyon-run: f.cfg: [keys] right: \"a\": already bound to left; using Right"},
        {"Right", "Left", KEY_RIGHT, KEY_LEFT, "Right", "Left", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " / " + c.right);
        Settings s;
        s.keys[static_cast<int>(Action::Left)] = c.left;
        s.keys[static_cast<int>(Action::Right)] = c.right;
        std::vector<std::string> messages;
        const KeyBindings keys = bindKeys(s, testNamer, "f.cfg", messages);
        EXPECT_EQ(keys[static_cast<int>(Action::Left)], c.leftKey);
        EXPECT_EQ(keys[static_cast<int>(Action::Right)], c.rightKey);
        if (c.message == nullptr) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], c.message);
        }
        // This must run before the names are read: it puts the keys in force back into the
        // settings, so "Lefty" becomes "Left" or an empty name. KEY_RIGHT is shown as "Right"
        // although testNamer has no name for it.
        showKeysInForce(s, keys, testNamer);
        EXPECT_EQ(keyName(s, Action::Left), c.shownLeft);
        EXPECT_EQ(keyName(s, Action::Right), c.shownRight);
    }
}

TEST(PlayerInputTest, SticksSteerPastTheDeadZone) {
    struct Case {
        int pos;
        bool left, right;
    };
    // The limit itself steers and one step inside it does not, the same on both sides. The pairs
    // around kDeadZone catch a comparison that is off by one, and 128 and -128 are the ends of a
    // signed axis.
    const Case cases[] = {
        {0, false, false},        {kDeadZone - 1, false, false}, {-(kDeadZone - 1), false, false},
        {kDeadZone, false, true}, {-kDeadZone, true, false},     {128, false, true},
        {-128, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        JOYSTICK_INFO info = pad(1);
        info.stick[0].axis[0].pos = c.pos;
        info.stick[0].axis[1].pos = 128;  // down: never steers
        const rules::TickInput steering = gamepadSteering(info);
        EXPECT_EQ(steering.left, c.left);
        EXPECT_EQ(steering.right, c.right);
    }
}

TEST(PlayerInputTest, PadStickAndBothDirections) {
    JOYSTICK_INFO info = pad(2);
    // Stick 1 becomes a digital pad whose pos stays 0, so any steering from it has to come from d1
    // (left) or d2 (right).
    info.stick[1].flags = JOYFLAG_DIGITAL | JOYFLAG_SIGNED;
    info.stick[1].axis[0].d1 = 1;  // pad held left
    rules::TickInput steering = gamepadSteering(info);
    EXPECT_TRUE(steering.left);
    EXPECT_FALSE(steering.right);

    info.stick[0].axis[0].pos = 100;  // and the stick right
    steering = gamepadSteering(info);
    // The sticks are combined, not ranked: left from the pad and right from the analogue stick are
    // both reported. Choosing one of them is left to rules::facing, which settles on right.
    EXPECT_TRUE(steering.left);
    EXPECT_TRUE(steering.right);
    EXPECT_EQ(rules::facing(steering), rules::kFaceRight);

    info.stick[1].axis[0].d1 = 0;
    info.stick[1].axis[0].d2 = 1;
    // The analogue stick goes back to the centre, so that right can now come only from d2.
    info.stick[0].axis[0].pos = 0;
    steering = gamepadSteering(info);
    EXPECT_FALSE(steering.left);
    EXPECT_TRUE(steering.right);
}

TEST(PlayerInputTest, ThrottlesAndMissingSticksDoNotSteer) {
    JOYSTICK_INFO info = pad(2);
    // On an unsigned axis 255 would be far past the dead zone, so it is the flag that has to rule
    // this stick out. Stick 1 is signed and pushed fully left, but it has no axes, so its position
    // must not be read as steering.
    info.stick[0].flags = JOYFLAG_ANALOGUE | JOYFLAG_UNSIGNED;
    info.stick[0].axis[0].pos = 255;
    info.stick[1].num_axis = 0;
    info.stick[1].axis[0].pos = -128;
    rules::TickInput steering = gamepadSteering(info);
    EXPECT_FALSE(steering.left || steering.right);

    info = pad(0);
    info.stick[0].axis[0].pos = -128;  // beyond num_sticks
    steering = gamepadSteering(info);
    EXPECT_FALSE(steering.left || steering.right);
}

TEST(PlayerInputTest, AnyButtonCounts) {
    JOYSTICK_INFO info = pad(1);
    EXPECT_FALSE(gamepadButtonDown(info));
    // Button 3 is the last one that counts when num_buttons is 4, so a loop that stops one too
    // early fails here.
    info.button[3].b = 1;
    EXPECT_TRUE(gamepadButtonDown(info));
    info.button[3].b = 0;
    info.button[5].b = 1;  // beyond num_buttons
    EXPECT_FALSE(gamepadButtonDown(info));
}

// The library's key array is plain memory without a keyboard driver, so
// presses are made by hand.
class CommandsTest : public ::testing::Test {
protected:
    // The key array is global and outlives each test, so a key left down would be a press in the
    // next one. A new test that presses a key not in this list must add it.
    void TearDown() override {
        for (int k : {KEY_P, KEY_F11, KEY_M, KEY_ENTER, KEY_ALT, KEY_A, KEY_LEFT, KEY_RIGHT,
                      KEY_SPACE, KEY_ESC}) {
            key[k] = 0;
        }
    }
    // The test framework builds a new fixture for each test, so no press remembered by commands()
    // carries over from one to the next.
    PlayerInput input;
};

TEST_F(CommandsTest, ActOnThePressNotWhileHeld) {
    EXPECT_FALSE(input.commands().pause);
    key[KEY_P] = 1;
    EXPECT_TRUE(input.commands().pause);
    EXPECT_FALSE(input.commands().pause);
    EXPECT_FALSE(input.commands().pause);
    key[KEY_P] = 0;
    // The release has to be seen by a call of commands(). Without this one the key would look held
    // throughout, and the next press would not count.
    EXPECT_FALSE(input.commands().pause);
    key[KEY_P] = 1;
    EXPECT_TRUE(input.commands().pause);
}

TEST_F(CommandsTest, AltEnterAndF11SwitchTheScreen) {
    // Enter alone does nothing. Alt then completes the pair while Enter is already down, so the
    // edge belongs to the combination and not to the Enter key.
    key[KEY_ENTER] = 1;
    EXPECT_FALSE(input.commands().fullScreen);
    key[KEY_ALT] = 1;
    EXPECT_TRUE(input.commands().fullScreen);
    key[KEY_ENTER] = 0;
    key[KEY_ALT] = 0;
    // The result is dropped on purpose: this call lets the input see both keys up before F11 goes
    // down.
    input.commands();
    key[KEY_F11] = 1;
    const Commands c = input.commands();
    EXPECT_TRUE(c.fullScreen);
    EXPECT_FALSE(c.pause || c.mute || c.volumeDown || c.volumeUp);
}

TEST_F(CommandsTest, BoundKeysSteerAndActInsteadOfTheDefaults) {
    KeyBindings keys = defaultKeys();
    keys[static_cast<int>(Action::Left)] = KEY_A;
    // Mute takes P, which is the default of pause, and pause moves to Space, so no key is shared.
    // P must then mute and no longer pause.
    keys[static_cast<int>(Action::Mute)] = KEY_P;
    keys[static_cast<int>(Action::Pause)] = KEY_SPACE;
    input.configure(keys, true);  // no gamepad present: num_joysticks is 0
    key[KEY_LEFT] = 1;
    EXPECT_FALSE(input.read().left);
    key[KEY_A] = 1;
    EXPECT_TRUE(input.read().left);
    key[KEY_P] = 1;
    const Commands c = input.commands();
    EXPECT_TRUE(c.mute);
    EXPECT_FALSE(c.pause);
    // P is still held here, and that must not hide the new press of Space.
    key[KEY_SPACE] = 1;
    EXPECT_TRUE(input.commands().pause);
}

// Escape ends the play on every pass it is down, not once per press: the
// loop tests it before every tick and frame. No binding moves it.
TEST_F(CommandsTest, EscapeQuitsWhileHeldWhateverIsBound) {
    EXPECT_FALSE(input.commands().quit);
    key[KEY_ESC] = 1;
    for (int pass = 0; pass < 3; ++pass) {
        const Commands c = input.commands();
        EXPECT_TRUE(c.quit) << "pass " << pass;
        EXPECT_FALSE(c.pause || c.fullScreen || c.mute || c.volumeDown || c.volumeUp);
    }
    key[KEY_ESC] = 0;
    EXPECT_FALSE(input.commands().quit);

    KeyBindings keys = defaultKeys();
    keys[static_cast<int>(Action::Mute)] = KEY_A;
    input.configure(keys, false);
    // A is bound to mute now, so it must not quit, and Escape must still do so after configure has
    // replaced every binding.
    key[KEY_A] = 1;
    EXPECT_FALSE(input.commands().quit);
    key[KEY_ESC] = 1;
    EXPECT_TRUE(input.commands().quit);
}
