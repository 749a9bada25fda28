// Sound building blocks in integers (16.16 fixed point), shared by every
// sound the generator makes, so each comes out byte-identical on any run and
// any machine.
#pragma once

#include <cstdint>

namespace content {

constexpr std::int64_t kOne = 65536;  // 1.0 in 16.16

// Exponential decay: multiplying by this each sample halves a value after about `samples`.
std::int64_t decay_factor(int samples);

class LowPass {
public:
    LowPass() = default;
    LowPass(const LowPass&) = delete;
    LowPass& operator=(const LowPass&) = delete;

    // coefficient: 0..65536, bigger lets more treble through.
    std::int64_t step(std::int64_t input, std::int64_t coefficient) {
        state_ += (input - state_) * coefficient / kOne;
        return state_;
    }

private:
    std::int64_t state_ = 0;
};

// Rounds off peaks instead of clipping them hard.
std::int16_t soft_clip(std::int64_t value);

}  // namespace content
