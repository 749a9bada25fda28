/*
 * The arithmetic behind a tick, as small functions over plain values that endTick chains in a
 * fixed order: crash, spin, scroll, end tests.
 */
#include "Rules.h"

namespace rules {

Facing facing(TickInput input) {
    if (input.right) return kFaceRight;
    if (input.left) return kFaceLeft;
    return kFaceDown;
}

int steer(int x, TickInput input) {
    switch (facing(input)) {
        case kFaceRight:
            x += kSteerStep;
            return x > kRightLimit - 1 ? kRightLimit : x;
        case kFaceLeft:
            x -= kSteerStep;
            return x <= kLeftLimit ? kLeftLimit : x;
        case kFaceDown:
            break;
    }
    return x;
}

bool isSolid(int tile) { return tile >= kFirstSolid; }

bool testsCollision(int spinTicks) { return spinTicks == 0; }

void crash(int& spinTicks, int& health) {
    // The same tick's spin() already takes one off, so a crash in tick 100 leaves 31, and tick 132
    // is the next to test for collision.
    spinTicks = kSpinTicks;
    health -= 1;
}

void spin(int& spinTicks, int& angle) {
    if (spinTicks == 0) return;
    spinTicks -= 1;
    angle += kSpinStep;
    // A whole spin adds 32 x 8 = 256, one full turn, so the craft is upright again and the angle
    // never accumulates.
    if (spinTicks == 0) angle = 0;
}

int scroll(int cameraY) { return cameraY + kScrollPerTick; }

Outcome endOfTick(int cameraY, int courseHeight, int health) {
    if (cameraY >= courseHeight - kViewH) return Outcome::Won;
    if (health == 0) return Outcome::Lost;
    return Outcome::Playing;
}

Outcome endTick(PlayState& state, bool crashes, int courseHeight) {
    if (crashes) crash(state.spinTicks, state.health);
    spin(state.spinTicks, state.angle);
    state.cameraY = scroll(state.cameraY);
    state.tick += 1;
    return endOfTick(state.cameraY, courseHeight, state.health);
}

}  // namespace rules
