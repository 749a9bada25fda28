// The editor's verdict as the player sees it: from a change to the course to
// the checker's verdict on it, on a 255-row course, through the worker the
// editor uses (its thread, its hand-over). The target is 0.3 s of wall time
// on a quiet machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "Verdict.h"

namespace {

// 255 rows of canyon with a wall every sixth row, its three-cell gap
// wandering from side to side, and one wall closed whole: a course that
// makes the checker work (every run must steer, and crash once).
vorn::MapContents hardCourse() {
    vorn::MapContents course;
    course.width = 20;
    course.height = 255;
    course.sheetName = "tiles.bmp";
    for (int row = 0; row < course.height; ++row) {
        for (int column = 0; column < course.width; ++column) {
            const bool side = column < 4 || column > 15;
            const bool wall = row >= 12 && row % 6 == 0;
            const int gap = 4 + (row * 7) % 10;
            const bool inGap = column >= gap && column < gap + 3 && row != 120;
            course.cells.push_back(side || (wall && !inGap) ? 97 : 0);
        }
    }
    return course;
}

void waitFor(const editor::VerdictWorker& worker, int revision) {
    while (worker.latestRevision() != revision) std::this_thread::yield();
}

// One cell painted and cleared by turns: every iteration is a change whose
// verdict is waited for.
void verdictAfterChange(benchmark::State& state) {
    vorn::MapContents course = hardCourse();
    editor::VerdictWorker worker;
    int revision = 0;
    const std::size_t cell = static_cast<std::size_t>(40) * course.width + 5;
    for (auto _ : state) {
        course.cells[cell] = course.cells[cell] == 0 ? 95 : 0;
        worker.ask(course, ++revision);
        waitFor(worker, revision);
    }
    benchmark::DoNotOptimize(worker.latest().par);
}

// Changes coming faster than checks: a change while the last one's check is
// in hand stops that check; the time is from the last change to its verdict.
void verdictAfterQuickChanges(benchmark::State& state) {
    vorn::MapContents course = hardCourse();
    editor::VerdictWorker worker;
    int revision = 0;
    const std::size_t cell = static_cast<std::size_t>(40) * course.width + 5;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            course.cells[cell] = course.cells[cell] == 0 ? 95 : 0;
            worker.ask(course, ++revision);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        waitFor(worker, revision);
    }
}

BENCHMARK(verdictAfterChange)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(verdictAfterQuickChanges)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
