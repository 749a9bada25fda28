// The music track: a 16-bar loop in A minor at 120 beats a minute (32 s),
// a bass line, a melody over a quiet arpeggio, and drums, synthesised in
// integers so it comes out the same on every run. Every note fades out
// inside its own length and the first and last moments are faded, so the
// loop's end meets its start without a click.
#pragma once

#include <cstdint>
#include <vector>

namespace content {

constexpr int kMusicRate = 22050;
constexpr int kSixteenth = 2756;  // samples: 120 beats a minute at this rate
constexpr int kMusicBars = 16;
constexpr int kMusicSamples = kMusicBars * 16 * kSixteenth;  // 32.0 s

// Mono signed 16-bit samples, to be written with wav_bytes.
std::vector<std::int16_t> make_music_samples();

}  // namespace content
