/*
 * Runs the course checker and turns its result into a verdict, either at once for the caller or on
 * a worker's thread. A worker's finished check replaces the stored verdict under the lock, and
 * readers get copies of what is stored.
 */
#include "Verdict.h"

#include <chrono>

#include "CourseCells.h"
#include "Rules.h"

namespace editor {

std::string verdictWords(const Verdict& verdict) {
    if (verdict.finishable) return "finishable, par " + std::to_string(verdict.par);
    return "not finishable: no way past row " + std::to_string(verdict.stuckRow);
}

namespace {

// Replays the plan's steering from the start position; each entry is the x after that tick's
// input, so the start itself is not in the route.
std::vector<int> routeOf(const std::vector<rules::TickInput>& plan) {
    std::vector<int> route;
    route.reserve(plan.size());
    int x = rules::kStartX;
    for (const rules::TickInput& input : plan) {
        x = rules::steer(x, input);
        route.push_back(x);
    }
    return route;
}

}  // namespace

Verdict judge(const vorn::MapContents& course, int revision, const check::StopAsked& stopAsked,
              bool* stopped) {
    const auto began = std::chrono::steady_clock::now();
    rules::CourseCells cells;
    cells.set(course.width, course.height, course.cells);
    const check::Result result = check::checkCourse(cells, stopAsked);
    if (stopped != nullptr) *stopped = result.stopped;
    Verdict verdict;
    verdict.revision = revision;
    verdict.finishable = result.finishable;
    verdict.par = static_cast<int>(result.crashes.size());
    verdict.stuckRow = result.stuckRow;
    verdict.route = routeOf(result.plan);
    verdict.crashes = result.crashes;
    verdict.narrowest = result.narrowest;
    verdict.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return verdict;
}

void VerdictWorker::ask(const vorn::MapContents& course, int revision) {
    // Course and revision are captured by copy, since the caller may go on editing while the check
    // runs.
    thread.runInstead([this, course, revision](const check::StopAsked& stopAsked) {
        bool stopped = false;
        Verdict verdict = judge(course, revision, stopAsked, &stopped);
        // A check cut short leaves the earlier verdict standing.
        if (stopped) return;
        // Taken only to store the verdict, so readers do not wait out a check.
        std::lock_guard<std::mutex> hold(lock);
        last = std::move(verdict);
    });
}

Verdict VerdictWorker::latest() const {
    std::lock_guard<std::mutex> hold(lock);
    return last;
}

int VerdictWorker::latestRevision() const {
    std::lock_guard<std::mutex> hold(lock);
    return last.revision;
}

}  // namespace editor
