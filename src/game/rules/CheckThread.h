// A thread of its own for course checks, so that a screen keeps answering
// while the checker works (a tenth of a second for a long course, a second
// for the longest). Jobs run one at a time, newest first; each is handed a
// StopAsked that turns true when the job is no longer wanted, so that a
// check in hand ends at its next tick rather than running to its end.
//
// Owns its worker thread, started by the first job. The destructor drops the
// jobs waiting, stops the one in hand at its next tick and joins: quitting
// never waits on a course being checked.
#ifndef CHECK_THREAD_H
#define CHECK_THREAD_H

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "CourseCheck.h"

namespace check {

class CheckThread {
public:
    // Runs on the worker thread. stopAsked may be called from there only.
    using Job = std::function<void(const StopAsked& stopAsked)>;

    CheckThread() = default;
    ~CheckThread();
    CheckThread(const CheckThread&) = delete;
    CheckThread& operator=(const CheckThread&) = delete;

    // job runs after the one in hand, ahead of those waiting.
    void runNext(Job job);
    // The jobs waiting are dropped and the one in hand is asked to stop:
    // job is the one wanted now.
    void runInstead(Job job);

private:
    void start(Job job, bool instead);
    void work();

    std::mutex lock;
    std::condition_variable wake;
    std::deque<Job> waiting;
    // Counts runInstead calls: a job whose count is no longer the current one
    // has been superseded.
    std::uint64_t generation = 0;
    bool stopping = false;
    std::thread worker;  // started by the first job
};

}  // namespace check

#endif
