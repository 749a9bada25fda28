// The rules of play over plain values: where the craft goes with a tick's
// steering, which course cells it touches and whether one is solid, the
// crash spin, the scroll and the two ends of a play.
//
// Nothing here draws, plays a sound, reads a key or needs a window or a
// timer, so the same rules run in a Game's tick, in the course checker, in
// the replay verifier and in the tests: none of them restates a rule.
//
// A course is anything with `int getTile(int column, int row) const`, which
// answers -1 outside the course, and `int getHeight() const` in pixels.
#ifndef RULES_H
#define RULES_H

#include "MapFile.h"

namespace rules {

const int kViewW = 640;  // the view on the course, in pixels
const int kViewH = 480;
const int kCell = vorn::MapFile::kCellPixels;  // course cells are square, in pixels
const int kFirstSolid = 95;                    // cell values from here up are solid
const int kStartX = 312;                       // the craft's first x, in screen pixels
const int kCraftY = 256;                       // the craft's row, in screen pixels, for ever
const int kCraftSize = 32;                     // the craft's image, square
const int kLeftLimit = 128;                    // the craft's x stays in [kLeftLimit, kRightLimit]
const int kRightLimit = 480;
const int kSteerStep = 8;      // pixels sideways per tick of steering
const int kScrollPerTick = 4;  // pixels of course per tick
const int kSpinTicks = 32;     // ticks of spin after a crash
const int kSpinStep = 8;       // angle added per tick of spin, 256 a turn
const int kStartHealth = 10;

// One tick's steering, from whatever produced it: keys, a gamepad, a replay.
struct TickInput {
    bool left = false;
    bool right = false;

    bool operator==(const TickInput& other) const {
        return left == other.left && right == other.right;
    }
    bool operator!=(const TickInput& other) const { return !(*this == other); }
};

// The craft's steering animation; the values are Game's `direction`.
enum Facing { kFaceDown = 0, kFaceRight = 1, kFaceLeft = 2 };

enum class Outcome { Playing, Won, Lost };

// Right wins when both are held.
Facing facing(TickInput input);
// The craft's x after one tick of steering, kept within the limits.
int steer(int x, TickInput input);

bool isSolid(int tile);

// Whether the craft with its top-left corner at x touches a solid cell with
// its top edge at course pixel row mapY: the cells under the corner and the
// ones right of and below it, as far as a 32x32 craft reaches. At an x that
// is a multiple of 32 the craft covers one column only.
template <class Course>
bool touchesSolid(const Course& course, int x, int mapY) {
    const int c = x / kCell;
    const int r = mapY / kCell;
    const int columns = (x % kCell != 0) ? 2 : 1;
    for (int dc = 0; dc < columns; ++dc) {
        for (int dr = 0; dr < 2; ++dr) {
            if (isSolid(course.getTile(c + dc, r + dr))) return true;
        }
    }
    return false;
}

// Whether this tick tests the cells under the craft: never while it spins.
bool testsCollision(int spinTicks);

// What a crash costs: one health point, and a whole spin in which the craft
// cannot crash again.
void crash(int& spinTicks, int& health);

// One tick of a running spin: 0 ticks left means none runs.
void spin(int& spinTicks, int& angle);

// The scroll position after one more tick.
int scroll(int cameraY);

// The end tests, after the tick's scroll: the win before the loss, so a tick
// that meets both is won.
Outcome endOfTick(int cameraY, int courseHeight, int health);

// A whole play in plain values, for whoever runs the rules without a Game.
struct PlayState {
    int x = kStartX;    // the craft's screen x
    int cameraY = 0;    // course pixels scrolled
    int spinTicks = 0;  // 0..kSpinTicks
    int angle = 0;      // 256 a turn
    int health = kStartHealth;
    int tick = 0;  // ticks run so far
};

// A tick's rules come in two halves, split where the course is read, so
// that whoever runs many states over one course position (the checker)
// reads the course once for them all and still takes every rule from here.
//
// The first half: the steering. Then the collision test reads the course at
// the scroll position not yet advanced, if the craft is not spinning.
template <class Course>
bool steerAndTest(PlayState& state, TickInput input, const Course& course) {
    state.x = steer(state.x, input);
    return testsCollision(state.spinTicks) &&
           touchesSolid(course, state.x, kCraftY + state.cameraY);
}

// The second half, given whether the test found a crash: the crash, the
// spin, the scroll, the end tests.
Outcome endTick(PlayState& state, bool crashes, int courseHeight);

// One tick's rules in the order a Game's tick runs them: steering, the
// collision test at the scroll position not yet advanced, the spin, the
// scroll, the end tests. Sets *crashed (if given) to whether the craft
// crashed in this tick.
template <class Course>
Outcome step(PlayState& state, TickInput input, const Course& course, bool* crashed = nullptr) {
    const bool crashes = steerAndTest(state, input, course);
    if (crashed != nullptr) *crashed = crashes;
    return endTick(state, crashes, course.getHeight());
}

}  // namespace rules

#endif
