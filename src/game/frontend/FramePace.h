// The pace of a screen that waits on the player: at most 60 frames a
// second, sleeping in between rather than spinning. After a stall (a play,
// a slow frame) the frames start again from now rather than catching up.
#ifndef FRAME_PACE_H
#define FRAME_PACE_H

#include <cstdint>

class FramePace {
public:
    FramePace();
    FramePace(const FramePace&) = delete;
    FramePace& operator=(const FramePace&) = delete;

    // Sleeps to the next frame.
    void rest();
    // The next frame is due now: after something that took the screen away.
    void restart();

private:
    std::uint64_t nextFrameNs;  // steady-clock time of the next frame
};

#endif
