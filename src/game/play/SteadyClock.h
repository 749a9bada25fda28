// The time that paces loops: the steady clock, which no change of the
// wall clock moves, in nanoseconds.
#ifndef STEADY_CLOCK_H
#define STEADY_CLOCK_H

#include <chrono>
#include <cstdint>

inline std::uint64_t steadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

#endif
