#include "AllegroTimer.h"

#include "TickInterrupt.h"

namespace vorn {

std::atomic<std::uint32_t> AllegroTimer::counter{0};
bool AllegroTimer::installed_counter = false;

void AllegroTimer::increment_counter() { counter.fetch_add(1, std::memory_order_relaxed); }

bool AllegroTimer::install_counter() {
    return installTickInterrupt(increment_counter, installed_counter);
}

bool AllegroTimer::installed_counter_status() { return installed_counter; }

AllegroTimer::AllegroTimer() : startTicks(0), pausedTicks(0), paused(false) {
    if (!installed_counter) install_counter();
    startTicks = counter.load(std::memory_order_relaxed);
}

AllegroTimer::~AllegroTimer() {}

void AllegroTimer::reset() { startTicks = counter.load(std::memory_order_relaxed); }

void AllegroTimer::pause() {
    if (paused) return;
    paused = true;
    pausedTicks = counter.load(std::memory_order_relaxed) - startTicks;
}

void AllegroTimer::unPause() {
    if (!paused) return;
    paused = false;
    startTicks = counter.load(std::memory_order_relaxed) - pausedTicks;
}

long AllegroTimer::getTime(long period, int) {
    const std::uint32_t elapsed = counter.load(std::memory_order_relaxed) - startTicks;
    // A period past 32 bits (a long loop after a custom animation rate) is
    // taken whole: the elapsed count is then already inside it. A negative
    // one is taken as its 32-bit unsigned value, which can wrap to 0 (a
    // sprite file may ask for such a loop): that reads as no period at all.
    const std::uint64_t divisor =
        period > 0 ? static_cast<std::uint64_t>(period) : static_cast<std::uint32_t>(period);
    if (divisor == 0) return 0;
    return static_cast<long>(elapsed % divisor);
}

long AllegroTimer::timeSince(int) {
    const std::uint32_t now = counter.load(std::memory_order_relaxed);
    const std::uint32_t elapsed = now - startTicks;
    startTicks = now;
    return static_cast<long>(elapsed);
}

}  // namespace vorn
