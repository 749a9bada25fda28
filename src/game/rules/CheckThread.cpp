/*
 * Runs queued jobs one at a time on a worker that sleeps until there is work or a stop. The queue,
 * generation and stopping are shared between threads and used under lock, while a job runs with it
 * released so that callers can queue more.
 */
#include "CheckThread.h"

#include <utility>

namespace check {

CheckThread::~CheckThread() {
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
        waiting.clear();
    }
    wake.notify_all();
    // Joined after the lock is released, since work() needs it to see stopping and leave.
    if (worker.joinable()) worker.join();
}

void CheckThread::runNext(Job job) { start(std::move(job), false); }

void CheckThread::runInstead(Job job) { start(std::move(job), true); }

void CheckThread::start(Job job, bool instead) {
    {
        std::lock_guard<std::mutex> hold(lock);
        if (instead) {
            waiting.clear();
            generation += 1;
        }
        waiting.push_front(std::move(job));
        if (!worker.joinable()) worker = std::thread(&CheckThread::work, this);
    }
    wake.notify_all();
}

void CheckThread::work() {
    for (;;) {
        Job job;
        std::uint64_t asOf = 0;
        {
            std::unique_lock<std::mutex> hold(lock);
            wake.wait(hold, [this] { return stopping || !waiting.empty(); });
            if (stopping) return;
            job = std::move(waiting.front());
            waiting.pop_front();
            asOf = generation;
        }
        // A job taken at generation 3 is told to stop once runInstead makes it 4.
        job([this, asOf] {
            std::lock_guard<std::mutex> hold(lock);
            return stopping || generation != asOf;
        });
    }
}

}  // namespace check
