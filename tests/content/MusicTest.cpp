// music.wav loops for the whole play: it must load with load_sample, be a
// small mono track of 30 to 60 s, play on without silent gaps or flattened
// peaks, carry a beat, and meet its own start without a click where it
// loops.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "ContentFiles.h"

namespace content_test {
namespace {

class Music : public SoundTest {
protected:
    Music() : SoundTest("music.wav") {}
};

TEST_F(Music, IsASmallMonoLoopOf30To60Seconds) {
    EXPECT_FALSE(sample_->stereo);
    const double seconds = double(sample_->len) / sample_->freq;
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 60.0);
    EXPECT_LT(std::filesystem::file_size(data_path("music.wav")), 2u * 1024 * 1024);
}

// A jump between the last sample and the first is heard as a click at every
// turn of the loop; so is a jump at either end on its own.
TEST_F(Music, MeetsItsOwnStartWithoutAClick) {
    const int first = signal_.front();
    const int last = signal_.back();
    EXPECT_LT(std::abs(last - first), 64);
    EXPECT_LT(std::abs(first), 64);
    // The loop ends as its last sounds die away, not cut off in the middle of one.
    const int edge = samples_in_ms(2);
    const int tail = static_cast<int>(signal_.size()) - edge;
    EXPECT_LT(rms(tail, edge), rms(tail - sample_->freq, sample_->freq) / 3);
}

TEST_F(Music, PlaysThroughWithoutGapsOrFlattenedPeaks) {
    const int window = samples_in_ms(250);
    for (int start = 0; start + window <= static_cast<int>(signal_.size()); start += window) {
        EXPECT_GT(rms(start, window), 1500) << "quiet at " << start;
    }
    int at_limit = 0;
    for (int value : signal_) at_limit += value >= 32767 || value <= -32768;
    EXPECT_EQ(at_limit, 0);
}

// The drums give every beat a loud onset: the first 30 ms of a beat are
// louder than the 30 ms just before it, beat after beat.
TEST_F(Music, CarriesABeat) {
    const int beat = samples_in_ms(500);
    const int span = samples_in_ms(30);
    int accented = 0;
    int beats = 0;
    for (int at = beat; at + span <= static_cast<int>(signal_.size()); at += beat) {
        ++beats;
        accented += rms(at, span) > 1.3 * rms(at - span, span);
    }
    EXPECT_GT(accented, beats * 9 / 10);
}

}  // namespace
}  // namespace content_test
