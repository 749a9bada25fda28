// Keys whose presses are not for the screen now showing: those down when a
// play ended, and the one whose press brought this screen up. A held key
// repeats into the keyboard buffer; its presses are dropped until it is let
// go, so that Escape held on the options does not go on to quit from the
// title.
//
// When a key went up is taken from the keyboard's hook, which notes every
// press and release as it happens, not from the looks at the key states: a
// look can come long after the release (the front end reads the course list
// again after the editor, a play's result is written out), and a press made
// soon after that look is the player's next one, not the held key's. The
// window system repeats a key as a release and a press together, and a look
// can fall between the two: a key counts as let go only once it is seen up
// and went up kLetGoNs or more before.
//
// Plain values over the key states and a clock the caller reads. Owns
// nothing.
#ifndef HELD_KEYS_H
#define HELD_KEYS_H

#include <atomic>
#include <cstdint>

namespace menu {

// What each key last did and when, noted from any thread.
class KeyChanges {
public:
    static constexpr int kKeys = 127;  // the library's scancodes, 0 .. kKeys - 1

    struct Change {
        bool seen = false;  // false: no press or release of the key noted yet
        bool down = false;
        std::uint64_t atNs = 0;  // steady-clock time
    };

    KeyChanges() = default;
    KeyChanges(const KeyChanges&) = delete;
    KeyChanges& operator=(const KeyChanges&) = delete;

    // scancode went down, or up when it carries the release bit 0x80, at
    // nowNs. Safe on the library's input thread; a code out of range is
    // ignored.
    void note(int scancode, std::uint64_t nowNs);
    Change last(int code) const;

private:
    // (atNs << 1) | down, or 0: never changed.
    std::atomic<std::uint64_t> changes[kKeys] = {};
};

class HeldKeys {
public:
    static constexpr int kKeys = KeyChanges::kKeys;
    // Longer than a repeat's release lasts, shorter than a hand lets a key
    // go before pressing it again.
    static constexpr std::uint64_t kLetGoNs = 30000000u;

    HeldKeys() = default;
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

    // Every key down in down[0 .. kKeys - 1] is held, and no other.
    void holdDown(const volatile char* down);
    // scancode is held, as if down (a scancode out of range is ignored).
    void hold(int scancode);
    // Once a frame, before its presses are read: lets go of each held key
    // that is up and went up kLetGoNs or more before nowNs (steady-clock
    // time). A key of which no change was noted is let go once seen up.
    void look(const volatile char* down, const KeyChanges& changes, std::uint64_t nowNs);
    // Whether a press of scancode is the held key's and to be dropped.
    bool drops(int scancode) const;

private:
    bool held[kKeys] = {};
};

}  // namespace menu

#endif
