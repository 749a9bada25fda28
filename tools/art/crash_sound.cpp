// A crash is a low thump (the hit) under a burst of dark, crunchy noise (the wreck) that settles
// into scattered debris clicks. Filters are one-pole low-passes in 16.16 fixed point.
#include "crash_sound.h"

#include <algorithm>

#include "noise.h"
#include "synth.h"

namespace content {
namespace {

// A falling sine from the "magic circle" oscillator, which needs no sin().
class Thump {
public:
    Thump() = default;
    Thump(const Thump&) = delete;
    Thump& operator=(const Thump&) = delete;

    std::int64_t step() {
        sine_ += rate_ * cosine_ / kOne;
        cosine_ -= rate_ * sine_ / kOne;
        rate_ = std::max<std::int64_t>(rate_ * 65530 / kOne, kLowest);
        level_ = level_ * decay_factor(1400) / kOne;
        return cosine_ * level_ / kOne;
    }

private:
    // 2 pi f / rate in 16.16: about 150 Hz falling to 45 Hz.
    static constexpr std::int64_t kLowest = 840;
    std::int64_t rate_ = 2800;
    std::int64_t sine_ = 0;
    std::int64_t cosine_ = 20000;
    std::int64_t level_ = kOne;
};

class Crash {
public:
    Crash() = default;
    Crash(const Crash&) = delete;
    Crash& operator=(const Crash&) = delete;

    std::int64_t step(int n) {
        const std::int64_t white = rng_.range(-24000, 24000);
        // The filter closes over time: the first crunch is bright, the settling rubble dull.
        const std::int64_t open = std::max<std::int64_t>(26000 - n * 2, 3500);
        const std::int64_t crunch = second_.step(first_.step(white, open), open);
        body_ = body_ * decay_factor(2600) / kOne;
        click_ = click_ * decay_factor(90) / kOne;
        return crunch * body_ / kOne * 3 / 2 + white * click_ / kOne / 2 + debris(n);
    }

private:
    // Sparse clicks, rarer as the wreck settles.
    std::int64_t debris(int n) {
        const int chance = std::max(60 - n / 150, 4);
        if (rng_.range(0, 999) < chance) spark_ = rng_.range(-9000, 9000);
        spark_ = spark_ * 60000 / kOne;
        return grit_.step(spark_, 30000);
    }

    Rng rng_{0xC0FFEEu};
    LowPass first_;
    LowPass second_;
    LowPass grit_;
    std::int64_t body_ = kOne;
    std::int64_t click_ = kOne;
    std::int64_t spark_ = 0;
};

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFu));
    }
}

void put_tag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::int16_t> make_crash_samples() {
    constexpr int kAttack = 44;  // 2 ms
    constexpr int kFade = 1300;  // the last 60 ms ease out to silence
    Thump thump;
    Crash crash;
    std::vector<std::int16_t> samples;
    samples.reserve(kCrashSamples);
    for (int n = 0; n < kCrashSamples; ++n) {
        std::int64_t value = thump.step() * 3 / 4 + crash.step(n);
        if (n < kAttack) value = value * n / kAttack;
        const int left = kCrashSamples - n;
        if (left < kFade) value = value * left / kFade;
        samples.push_back(soft_clip(value));
    }
    return samples;
}

std::vector<std::uint8_t> wav_bytes(const std::vector<std::int16_t>& samples, int rate) {
    const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + data_size);  // the 44-byte header, then the samples
    put_tag(out, "RIFF");
    put32(out, 36 + data_size);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(rate));
    put32(out, static_cast<std::uint32_t>(rate) * 2);  // bytes per second
    put16(out, 2);                                     // bytes per sample frame
    put16(out, 16);
    put_tag(out, "data");
    put32(out, data_size);
    for (std::int16_t sample : samples) put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

}  // namespace content
