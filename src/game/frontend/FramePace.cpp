/*
 * Moves a steady-clock deadline on by one frame per call and sleeps until it.
 */
#include "FramePace.h"

#include <allegro.h>

#include "SteadyClock.h"

namespace {

const std::uint64_t kFrameNs = 1000000000u / 60u;  // at most 60 frames a second

}  // namespace

FramePace::FramePace() : nextFrameNs(steadyNowNs()) {}

void FramePace::restart() { nextFrameNs = steadyNowNs(); }

void FramePace::rest() {
    const std::uint64_t now = steadyNowNs();
    // Stepping from the old deadline, not from now, keeps the rounded-up sleeps from adding up.
    nextFrameNs += kFrameNs;
    // Also keeps the unsigned subtraction below from wrapping.
    if (nextFrameNs <= now) {
        nextFrameNs = now;
        ::rest(1);
        return;
    }
    ::rest(static_cast<unsigned int>((nextFrameNs - now + 999999u) / 1000000u));
}
