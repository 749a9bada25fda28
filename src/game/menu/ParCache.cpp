#include "ParCache.h"

#include <algorithm>

#include "CourseCells.h"
#include "CourseCheck.h"

namespace menu {

ParCache::~ParCache() {
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
        waiting.clear();
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
}

void ParCache::request(std::uint32_t hash, const std::string& path) {
    {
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
        if (!worker.joinable()) worker = std::thread(&ParCache::work, this);
    }
    wake.notify_all();
}

int ParCache::par(std::uint32_t hash) const {
    std::lock_guard<std::mutex> hold(lock);
    const auto found = pars.find(hash);
    return found == pars.end() ? kPending : found->second;
}

bool ParCache::stopAsked() const {
    std::lock_guard<std::mutex> hold(lock);
    return stopping;
}

void ParCache::work() {
    for (;;) {
        std::pair<std::uint32_t, std::string> job;
        {
            std::unique_lock<std::mutex> hold(lock);
            wake.wait(hold, [this] { return stopping || !waiting.empty(); });
            if (stopping) return;
            job = waiting.front();
            waiting.pop_front();
        }
        rules::CourseCells cells;
        std::string error;
        int result = kUnfinishable;
        if (cells.load(job.second, &error)) {
            const check::Result checked = check::checkCourse(cells, [this] { return stopAsked(); });
            if (checked.stopped) return;
            if (checked.finishable) result = static_cast<int>(checked.crashes.size());
        }
        std::lock_guard<std::mutex> hold(lock);
        pars[job.first] = result;
    }
}

}  // namespace menu
