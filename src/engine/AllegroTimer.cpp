#include "AllegroTimer.h"

#include <allegro.h>

namespace vorn {

std::atomic<std::uint32_t> AllegroTimer::counter{0};
bool AllegroTimer::installed_counter = false;

void AllegroTimer::increment_counter() { counter.fetch_add(1, std::memory_order_relaxed); }

bool AllegroTimer::install_counter() {
    installed_counter = true;
    if (install_int_ex(increment_counter, BPS_TO_TIMER(60)) != 0) installed_counter = false;
    return installed_counter;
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
    if (period == 0) return 0;
    const std::uint32_t elapsed = counter.load(std::memory_order_relaxed) - startTicks;
    // A period past 32 bits (a long loop after a custom animation rate) is
    // taken whole: the elapsed count is then already inside it.
    if (period > 0) {
        return static_cast<long>(elapsed % static_cast<std::uint64_t>(period));
    }
    return static_cast<long>(elapsed % static_cast<std::uint32_t>(period));
}

long AllegroTimer::timeSince(int) {
    const std::uint32_t now = counter.load(std::memory_order_relaxed);
    const std::uint32_t elapsed = now - startTicks;
    startTicks = now;
    return static_cast<long>(elapsed);
}

}  // namespace vorn
