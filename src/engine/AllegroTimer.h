// The animation clock: a tick counter driven by a 60 Hz library timer
// interrupt, read through the STimer interface so that animations never know
// which clock they run on.
//
// Every AllegroTimer shares one class-wide counter and one interrupt; objects
// only remember where their own zero lies. All elapsed-time arithmetic is
// unsigned 32-bit, so readings stay right when the counter wraps at 2^32.
#ifndef VORN_ALLEGROTIMER_H
#define VORN_ALLEGROTIMER_H

#include <atomic>
#include <cstdint>

namespace vorn {

// The clock interface. The int parameters carry nothing; callers pass 0.
class STimer {
public:
    STimer() = default;
    virtual ~STimer() {}
    STimer(const STimer&) = delete;
    STimer& operator=(const STimer&) = delete;

    virtual void reset() = 0;
    virtual void pause() = 0;
    virtual void unPause() = 0;
    // Ticks since the last reset folded into 0..period-1. A negative period
    // counts as its unsigned 32-bit value; 0 when that (or period) is 0.
    virtual long getTime(long period, int) = 0;
    // Ticks since the last reset (or timeSince), then restarts from now.
    virtual long timeSince(int) = 0;
};

class AllegroTimer : public STimer {
public:
    // Ticks of 1/60 s since the interrupt was installed. Written only by the
    // interrupt callback (and by tests that drive time by hand); relaxed
    // atomics give indivisible reads of the current value without locks.
    static std::atomic<std::uint32_t> counter;
    static bool installed_counter;  // true once the interrupt is installed

    static void increment_counter();
    static bool install_counter();  // returns installed_counter
    static bool installed_counter_status();

    AllegroTimer();  // installs the interrupt if no clock has yet
    ~AllegroTimer() override;

    void reset() override;
    // pause/unPause only move the zero point; no reading looks at `paused`.
    void pause() override;
    void unPause() override;
    long getTime(long period, int) override;
    long timeSince(int) override;

private:
    std::uint32_t startTicks;   // counter value that reads as elapsed 0
    std::uint32_t pausedTicks;  // elapsed ticks remembered by pause()
    bool paused;
};

}  // namespace vorn

#endif
