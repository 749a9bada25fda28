// crash.wav must load with load_sample and sound like a crash: short, a hard hit that dies
// away, and dark (rumble and crunch) rather than a hiss.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ContentFiles.h"

namespace content_test {
namespace {

class CrashSound : public SoundTest {
protected:
    CrashSound() : SoundTest("crash.wav") {}
};

TEST_F(CrashSound, IsA16BitSampleShorterThanASecond) {
    EXPECT_EQ(sample_->freq, 22050);
    EXPECT_FALSE(sample_->stereo);
    const double seconds = double(sample_->len) / sample_->freq;
    EXPECT_LT(seconds, 1.0);
    EXPECT_GT(seconds, 0.3);
}

TEST_F(CrashSound, StartsLoudAndEndsQuiet) {
    const int window = samples_in_ms(50);
    const double start = rms(0, window);
    const double end = rms(static_cast<int>(signal_.size()) - window, window);
    EXPECT_GT(start, 4000);
    EXPECT_GT(start, 20 * end);
}

TEST_F(CrashSound, DiesAwayWithoutComingBack) {
    const int window = samples_in_ms(100);
    double previous = rms(samples_in_ms(50), window);
    for (int start = samples_in_ms(150); start + window <= static_cast<int>(signal_.size());
         start += window) {
        const double level = rms(start, window);
        EXPECT_LT(level, previous * 1.1) << "at " << start;
        previous = level;
    }
}

// White noise crosses zero about every other sample; a low-passed crash far less often.
TEST_F(CrashSound, IsDarkRatherThanHiss) {
    const int span = samples_in_ms(300);
    int crossings = 0;
    for (int i = 1; i < span; ++i) crossings += (signal_[i - 1] < 0) != (signal_[i] < 0);
    EXPECT_LT(double(crossings) / span, 0.12);
}

TEST_F(CrashSound, IsNotClippedFlat) {
    int at_limit = 0;
    for (int value : signal_) at_limit += value >= 32767 || value <= -32768;
    EXPECT_LT(at_limit, static_cast<int>(signal_.size()) / 1000);
}

}  // namespace
}  // namespace content_test
