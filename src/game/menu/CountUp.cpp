/*
 * Turns a clock reading into the figure to show, from a start time and a flag.
 */
#include "CountUp.h"

namespace menu {

void CountUp::start(std::uint64_t nowNs) {
    counting = true;
    startNs = nowNs;
}

bool CountUp::done(std::uint64_t nowNs) const {
    // A clock earlier than the start counts as finished, so the unsigned subtraction cannot wrap.
    return !counting || nowNs < startNs || nowNs - startNs >= kDurationNs;
}

// Eased out: t (0..1) becomes 1 - (1 - t)^2, in thousandths.
int CountUp::shown(int target, std::uint64_t nowNs) const {
    if (done(nowNs) || target <= 0) return target;
    const std::uint64_t t = (nowNs - startNs) * 1000u / kDurationNs;  // 0..999
    const std::uint64_t left = 1000u - t;
    // Half way, t = 500 gives 1000 - 250 = 750, so a target of 200 shows 150.
    const std::uint64_t eased = 1000u - left * left / 1000u;
    return static_cast<int>(static_cast<std::uint64_t>(target) * eased / 1000u);
}

}  // namespace menu
