// Keys whose presses are not for the screen now showing: those down when a
// play ended, and the one whose press brought this screen up. A held key
// repeats into the keyboard buffer; its presses are dropped until it is let
// go, so that Escape held on the options does not go on to quit from the
// title. The window system repeats a key as a release and a press together,
// and a look at the keys can fall between the two: a key counts as let go
// only once it has been seen up for kLetGoNs in every look since.
//
// Plain values over the key states and a clock the caller reads. Owns
// nothing.
#ifndef HELD_KEYS_H
#define HELD_KEYS_H

#include <cstdint>

namespace menu {

class HeldKeys {
public:
    static constexpr int kKeys = 127;  // the library's scancodes, 0 .. kKeys - 1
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
    // Once a frame, before its presses are read: lets go of what has been
    // up for kLetGoNs by nowNs (steady-clock time).
    void look(const volatile char* down, std::uint64_t nowNs);
    // Whether a press of scancode is the held key's and to be dropped.
    bool drops(int scancode) const;

private:
    bool held[kKeys] = {};
    // When a held key was first seen up in the looks since; 0: seen down.
    std::uint64_t upSinceNs[kKeys] = {};
};

}  // namespace menu

#endif
