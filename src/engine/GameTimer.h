// The fixed-rate logic timer: tells the main loop when a logic tick is due
// (60 a second, driven by its own library timer interrupt) and counts the
// frames drawn in each one-second window.
//
// Counters are unsigned 32-bit and compared through differences, so the
// protocol keeps working across the wrap at 2^32.
#ifndef VORN_GAMETIMER_H
#define VORN_GAMETIMER_H

#include <atomic>
#include <cstdint>

namespace vorn {

class GameTimer {
public:
    // Ticks of 1/60 s, written only by the interrupt callback (and by tests
    // that drive time by hand). Independent of AllegroTimer's counter.
    static std::atomic<std::uint32_t> counter;
    static bool installed_counter;

    static void increment_counter();
    static bool install_counter();  // returns installed_counter
    static bool installed_counter_status();

    GameTimer();  // all zero; installs nothing
    ~GameTimer();
    GameTimer(const GameTimer&) = delete;
    GameTimer& operator=(const GameTimer&) = delete;

    void reset();  // no tick due from now; opens a new frame-count window
    void pause();
    void unPause();
    bool logic();    // a logic tick is due
    void doLogic();  // one due tick has been run
    void updateFPS(int frames);
    int lastFPS();  // frames in the last closed window; 0 before the first

private:
    std::uint32_t logicTicks;   // how far the logic has run, on counter's scale
    std::uint32_t pausedTicks;  // due ticks remembered by pause()
    bool paused;
    std::uint32_t fpsStart;  // counter when the current window opened
    int frameCount;          // frames in the current window
    int lastFps;             // frames in the last closed window
};

}  // namespace vorn

#endif
