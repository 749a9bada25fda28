// The results' figures counting up from nothing to what the run made, all
// of them together, quickly at first and settling at the end, in
// kDurationNs; a key finishes the count at once. Plain values over a clock
// the caller reads, so that every step is tested without a window.
//
// Owns nothing.
#ifndef COUNT_UP_H
#define COUNT_UP_H

#include <cstdint>

namespace menu {

class CountUp {
public:
    static constexpr std::uint64_t kDurationNs = 700000000u;  // under a second

    CountUp() = default;  // finished: every figure shown whole
    CountUp(const CountUp&) = delete;
    CountUp& operator=(const CountUp&) = delete;

    // Counts from nothing again, starting at nowNs (steady-clock time).
    void start(std::uint64_t nowNs);
    void finish() { counting = false; }
    bool done(std::uint64_t nowNs) const;
    // What a figure whose whole is target (>= 0) shows at nowNs: 0 at the
    // start, rising, target from kDurationNs on and once finished.
    int shown(int target, std::uint64_t nowNs) const;

private:
    bool counting = false;
    std::uint64_t startNs = 0;
};

}  // namespace menu

#endif
