// The crash sound, synthesised in integers so it comes out the same on every run.
#pragma once

#include <cstdint>
#include <vector>

namespace content {

constexpr int kCrashRate = 22050;
constexpr int kCrashSamples = kCrashRate * 6 / 10;  // 0.6 s

// Mono signed 16-bit samples.
std::vector<std::int16_t> make_crash_samples();

// A RIFF/WAVE file: PCM, mono, 16-bit, at rate.
std::vector<std::uint8_t> wav_bytes(const std::vector<std::int16_t>& samples, int rate);

}  // namespace content
