// The picture shaken for a moment after a crash, when the settings ask for
// it: a few pixels this way and that for kTicks logic ticks, less and less,
// from a fixed pattern (the C library's random numbers belong to the
// particles). The shaken picture stays inside its own edges: what the shift
// uncovers repeats the picture's edge, and nothing is drawn past it.
//
// Owns the shaken copy it presents in place of the picture.
#ifndef SCREEN_SHAKE_H
#define SCREEN_SHAKE_H

#include <allegro.h>

struct ShakeOffset {
    int dx = 0;  // picture pixels, -kMaxPixels..kMaxPixels
    int dy = 0;
};

class ScreenShake {
public:
    static constexpr int kTicks = 16;     // a shake lasts this many logic ticks
    static constexpr int kMaxPixels = 4;  // and moves the picture at most this far

    ScreenShake() = default;
    ~ScreenShake();
    ScreenShake(const ScreenShake&) = delete;
    ScreenShake& operator=(const ScreenShake&) = delete;

    void crashed() { ticksLeft = kTicks; }
    void tick() { ticksLeft = ticksLeft > 0 ? ticksLeft - 1 : 0; }
    bool shaking() const { return ticksLeft > 0; }
    ShakeOffset offset() const { return offsetAt(ticksLeft); }
    // What to show for picture now: picture itself when still, else the
    // shaken copy (owned; picture when it cannot be made).
    BITMAP* shown(BITMAP* picture);

    // The offset with ticksLeft of a shake to go: none at 0.
    static ShakeOffset offsetAt(int ticksLeft);

private:
    int ticksLeft = 0;
    BITMAP* copy = nullptr;  // owned; the picture's size
};

#endif
