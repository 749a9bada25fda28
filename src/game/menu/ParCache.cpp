#include "ParCache.h"

#include <algorithm>

#include "CourseCells.h"
#include "CourseCheck.h"

namespace menu {

void ParCache::request(std::uint32_t hash, const std::string& path) {
    std::lock_guard<std::mutex> hold(lock);
    if (!pars.emplace(hash, kPending).second) {
        // Still waiting: it goes to the front.
        for (auto job = waiting.begin(); job != waiting.end(); ++job) {
            if (job->first != hash) continue;
            std::rotate(waiting.begin(), job, job + 1);
            break;
        }
        return;
    }
    waiting.emplace_front(hash, path);
    thread.runNext([this](const check::StopAsked& stopAsked) { checkFirstWaiting(stopAsked); });
}

void ParCache::know(std::uint32_t hash, int fewestCrashes) {
    std::lock_guard<std::mutex> hold(lock);
    pars[hash] = fewestCrashes;
}

int ParCache::par(std::uint32_t hash) const {
    std::lock_guard<std::mutex> hold(lock);
    const auto found = pars.find(hash);
    return found == pars.end() ? kPending : found->second;
}

// Each job takes the course first in line when it runs, not the one it was
// posted for: the line is reordered as the player looks at other courses.
void ParCache::checkFirstWaiting(const check::StopAsked& stopAsked) {
    std::pair<std::uint32_t, std::string> job;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (waiting.empty()) return;
        job = waiting.front();
        waiting.pop_front();
    }
    rules::CourseCells cells;
    std::string error;
    int result = kUnfinishable;
    if (cells.loadWhole(job.second, &error)) {
        const check::Result checked = check::checkCourse(cells, stopAsked);
        if (checked.stopped) return;
        if (checked.finishable) result = static_cast<int>(checked.crashes.size());
    }
    std::lock_guard<std::mutex> hold(lock);
    pars[job.first] = result;
}

}  // namespace menu
