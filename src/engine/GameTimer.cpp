/*
 * Measures time as the distance between a shared tick counter, which a timer interrupt advances,
 * and each timer's own position on it. A loop asks logic() and calls doLogic() for each tick it
 * runs, until the distance is zero. The counter is atomic because the interrupt callback may write
 * it while other code reads.
 */
#include "GameTimer.h"

#include "TickInterrupt.h"

namespace vorn {

std::atomic<std::uint32_t> GameTimer::counter{0};
bool GameTimer::installed_counter = false;

namespace {
std::uint32_t now() { return GameTimer::counter.load(std::memory_order_relaxed); }
}  // namespace

void GameTimer::increment_counter() { counter.fetch_add(1, std::memory_order_relaxed); }

bool GameTimer::install_counter() {
    return installTickInterrupt(increment_counter, installed_counter);
}

bool GameTimer::installed_counter_status() { return installed_counter; }

GameTimer::GameTimer()
    : logicTicks(0), pausedTicks(0), paused(false), fpsStart(0), frameCount(0), lastFps(0) {}

GameTimer::~GameTimer() {}

void GameTimer::reset() {
    logicTicks = now();
    fpsStart = logicTicks;
}

void GameTimer::pause() {
    if (paused) return;
    paused = true;
    pausedTicks = now() - logicTicks;
}

void GameTimer::unPause() {
    if (!paused) return;
    paused = false;
    // Paused at counter 100 with the logic at 97, 3 ticks are kept; resumed at 500, the logic
    // moves to 497 and the same 3 are due.
    logicTicks = now() - pausedTicks;
}

// "logicTicks < counter" as a wrap-safe difference: the logic never runs
// ahead of the counter, so a non-zero distance means ticks are due.
bool GameTimer::logic() {
    const std::uint32_t due = now() - logicTicks;
    return due != 0 && due < 0x80000000u;
}

void GameTimer::doLogic() { logicTicks += 1; }

void GameTimer::updateFPS(int frames) {
    const std::uint32_t current = now();
    frameCount += frames;
    if (current - fpsStart >= 60) {
        lastFps = frameCount;
        fpsStart = current;
        frameCount = 0;
    }
}

int GameTimer::lastFPS() {
    // Adds no frames, but lets an overdue window close first.
    updateFPS(0);
    return lastFps;
}

}  // namespace vorn
