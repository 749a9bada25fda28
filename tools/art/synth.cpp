/*
 * Integer-only envelope and peak-rounding arithmetic for the sound code.
 */
#include "synth.h"

#include <algorithm>

namespace content {

// `samples` must not be zero; above 45426 the quotient is 0, so nothing decays.
std::int64_t decay_factor(int samples) {
    // 1 - ln2 / samples, good enough for envelopes.
    return kOne - 45426 / samples;
}

std::int16_t soft_clip(std::int64_t value) {
    // 30000 becomes 22000 + 8000 / 4 = 24000.
    constexpr std::int64_t kKnee = 22000;
    const std::int64_t magnitude = value < 0 ? -value : value;
    const std::int64_t soft = magnitude <= kKnee ? magnitude : kKnee + (magnitude - kKnee) / 4;
    const std::int64_t limited = std::min<std::int64_t>(soft, 32767);
    return static_cast<std::int16_t>(value < 0 ? -limited : limited);
}

}  // namespace content
