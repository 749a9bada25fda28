// Four voices mixed into one 32-bit buffer, then softly clipped to 16 bits:
// drums from bar 1 (kick, snare, hi-hat), a bass line of eighths on each
// chord's root, a triangle arpeggio of sixteenths over the chord tones, and
// from bar 5 a pulse-wave melody. Notes are MIDI numbers; pitches come from
// a 32-bit phase accumulator, so no floating point is involved.
#include "music.h"

#include <array>

#include "noise.h"
#include "synth.h"

namespace content {
namespace {

using Mix = std::vector<std::int64_t>;

constexpr int kBar = 16 * kSixteenth;
constexpr int kRest = -1;

// 2^(k/12) in 16.16, for the semitones of an octave.
constexpr std::array<std::int64_t, 12> kSemitone = {65536, 69433, 73562,  77936,  82570,  87480,
                                                    92682, 98193, 104032, 110218, 116772, 123715};

// Phase step per sample of a note, the phase running 2^32 a period.
std::int64_t phase_step(int midi) {
    const std::int64_t a4 = (std::int64_t{440} << 32) / kMusicRate;  // MIDI 69
    const int from_a4 = midi - 69;
    const int octave = (from_a4 + 120) / 12 - 10;
    const std::int64_t step = a4 * kSemitone[static_cast<std::size_t>((from_a4 + 120) % 12)] / kOne;
    return octave >= 0 ? step << octave : step >> -octave;
}

// -32768..32767 over a period, starting at 0 and rising.
std::int64_t triangle(std::uint32_t phase) {
    const std::int64_t t = static_cast<std::int64_t>((phase + 0x40000000u) >> 16);  // 0..65535
    return t < 32768 ? t * 2 - 32768 : (65535 - t) * 2 - 32768;
}

std::int64_t pulse(std::uint32_t phase, std::uint32_t duty) {
    return phase < duty ? 32767 : -32767;
}

// A level that rises over `attack` samples, then falls by `decay` each
// sample (16.16), and is brought down to 0 over the note's last `release`.
std::int64_t envelope(int n, int length, int attack, std::int64_t& level, std::int64_t decay,
                      int release) {
    std::int64_t value = level;
    level = level * decay / kOne;
    if (n < attack) value = value * n / attack;
    const int left = length - n;
    if (left < release) value = value * left / release;
    return value;
}

struct Chord {
    int root;                  // the bass's root, MIDI
    std::array<int, 3> tones;  // the arpeggio's, MIDI
};

const Chord kAm{45, {57, 60, 64}};
const Chord kF{41, {53, 57, 60}};
const Chord kC{48, {55, 60, 64}};
const Chord kG{43, {55, 59, 62}};
const Chord kEm{40, {52, 55, 59}};
const Chord kE{40, {52, 56, 59}};

const std::array<const Chord*, kMusicBars> kChords = {&kAm, &kF, &kC,  &kG,  &kAm, &kF, &kC,  &kG,
                                                      &kF,  &kG, &kEm, &kAm, &kF,  &kG, &kAm, &kE};

struct Note {
    int midi;  // kRest: silence
    int sixteenths;
};

// From bar 5: four phrases of four bars, each bar adding up to 16.
const Note kMelody[] = {
    {69, 4}, {72, 2},    {76, 4}, {74, 2},    {72, 4},           // Am
    {69, 6}, {67, 2},    {65, 4}, {69, 4},                       // F
    {67, 4}, {72, 2},    {76, 4}, {79, 2},    {76, 4},           // C
    {74, 6}, {71, 2},    {67, 4}, {kRest, 4},                    // G
    {72, 4}, {69, 2},    {72, 2}, {77, 6},    {76, 2},           // F
    {74, 4}, {71, 2},    {74, 2}, {79, 6},    {77, 2},           // G
    {76, 4}, {74, 2},    {71, 2}, {67, 4},    {71, 4},           // Em
    {69, 8}, {kRest, 4}, {64, 4},                                // Am
    {65, 2}, {69, 2},    {72, 4}, {81, 4},    {79, 2}, {77, 2},  // F
    {79, 4}, {74, 4},    {71, 4}, {74, 4},                       // G
    {72, 2}, {71, 2},    {69, 4}, {76, 6},    {72, 2},           // Am
    {71, 4}, {68, 4},    {64, 4}, {kRest, 4},                    // E
};
constexpr int kMelodyFromBar = 4;

void bass_note(Mix& mix, int start, int length, int midi) {
    const std::int64_t step = phase_step(midi);
    std::uint32_t phase = 0;
    std::int64_t level = 7600;
    LowPass tone;
    for (int n = 0; n < length; ++n) {
        const std::int64_t raw = triangle(phase) + pulse(phase, 0x80000000u) / 3;
        const std::int64_t shaped = tone.step(raw, 14000);
        mix[static_cast<std::size_t>(start + n)] +=
            shaped * envelope(n, length, 60, level, decay_factor(9000), 400) / 32768;
        phase += static_cast<std::uint32_t>(step);
    }
}

void lead_note(Mix& mix, int start, int length, int midi) {
    const std::int64_t step = phase_step(midi);
    std::uint32_t phase = 0;
    std::int64_t level = 4200;
    LowPass tone;
    for (int n = 0; n < length; ++n) {
        // A slow vibrato once the note has sounded a moment: 5 Hz, a sixth of a semitone.
        const std::int64_t wobble =
            n > 3000 ? triangle(static_cast<std::uint32_t>(n) * 974000u) : 0;
        const std::int64_t shaped = tone.step(pulse(phase, 0x40000000u), 20000);
        mix[static_cast<std::size_t>(start + n)] +=
            shaped * envelope(n, length, 120, level, decay_factor(30000), 900) / 32768;
        phase += static_cast<std::uint32_t>(step + step * wobble / 32768 / 100);
    }
}

void arp_note(Mix& mix, int start, int length, int midi) {
    const std::int64_t step = phase_step(midi);
    std::uint32_t phase = 0;
    std::int64_t level = 2000;
    for (int n = 0; n < length; ++n) {
        mix[static_cast<std::size_t>(start + n)] +=
            triangle(phase) * envelope(n, length, 30, level, decay_factor(1200), 200) / 32768;
        phase += static_cast<std::uint32_t>(step);
    }
}

// A sine-like thump falling from about 150 Hz to 45 Hz.
void kick(Mix& mix, int start) {
    constexpr int kLength = 5000;
    std::int64_t step = phase_step(50);          // about 147 Hz
    const std::int64_t lowest = phase_step(29);  // about 44 Hz
    std::uint32_t phase = 0;
    std::int64_t level = 15000;
    for (int n = 0; n < kLength; ++n) {
        mix[static_cast<std::size_t>(start + n)] +=
            triangle(phase) * envelope(n, kLength, 20, level, decay_factor(1500), 600) / 32768;
        phase += static_cast<std::uint32_t>(step);
        step = step * 65500 / kOne;
        if (step < lowest) step = lowest;
    }
}

void snare(Mix& mix, int start, Rng& rng, std::int64_t loudness) {
    constexpr int kLength = 4000;
    const std::int64_t step = phase_step(54);  // a body of about 185 Hz
    std::uint32_t phase = 0;
    std::int64_t rattle = loudness;
    std::int64_t body = loudness * 2 / 3;
    LowPass dark;
    for (int n = 0; n < kLength; ++n) {
        const std::int64_t noise = dark.step(rng.range(-32767, 32767), 36000);
        mix[static_cast<std::size_t>(start + n)] +=
            noise * envelope(n, kLength, 10, rattle, decay_factor(900), 500) / 32768 +
            triangle(phase) * envelope(n, kLength, 10, body, decay_factor(400), 500) / 32768;
        phase += static_cast<std::uint32_t>(step);
    }
}

// Noise with its lows taken out: a short, bright tick.
void hat(Mix& mix, int start, Rng& rng, std::int64_t loudness) {
    constexpr int kLength = 1400;
    std::int64_t level = loudness;
    LowPass lows;
    for (int n = 0; n < kLength; ++n) {
        const std::int64_t noise = rng.range(-32767, 32767);
        const std::int64_t bright = noise - lows.step(noise, 24000);
        mix[static_cast<std::size_t>(start + n)] +=
            bright * envelope(n, kLength, 8, level, decay_factor(260), 300) / 32768;
    }
}

void drums(Mix& mix) {
    Rng rng(0x5EED0DDu);
    for (int bar = 0; bar < kMusicBars; ++bar) {
        const int at = bar * kBar;
        const bool fill = bar == kMusicBars - 1;
        for (int s = 0; s < 16; ++s) {
            const int start = at + s * kSixteenth;
            if (s == 0 || s == 8 || (s == 10 && bar % 2 == 1)) kick(mix, start);
            if (s == 4 || s == 12) snare(mix, start, rng, 7000);
            if (fill && (s == 13 || s == 14)) snare(mix, start, rng, 3000 + 1500 * (s - 12));
            if (s % 2 == 0) hat(mix, start, rng, s % 4 == 0 ? 2600 : 1600);
        }
    }
}

// Eighths on the root, with its octave and fifth: R R 8ve R 5th R 8ve 5th.
void bass(Mix& mix) {
    constexpr std::array<int, 8> kPattern = {0, 0, 12, 0, 7, 0, 12, 7};
    for (int bar = 0; bar < kMusicBars; ++bar) {
        for (int e = 0; e < 8; ++e) {
            const int start = bar * kBar + e * 2 * kSixteenth;
            bass_note(mix, start, 2 * kSixteenth,
                      kChords[static_cast<std::size_t>(bar)]->root +
                          kPattern[static_cast<std::size_t>(e)]);
        }
    }
}

// Up and down the chord: 1 2 3 2, an octave up every other beat.
void arpeggio(Mix& mix) {
    constexpr std::array<int, 4> kOrder = {0, 1, 2, 1};
    for (int bar = 0; bar < kMusicBars; ++bar) {
        const Chord& chord = *kChords[static_cast<std::size_t>(bar)];
        for (int s = 0; s < 16; ++s) {
            const int tone =
                chord.tones[static_cast<std::size_t>(kOrder[static_cast<std::size_t>(s % 4)])];
            arp_note(mix, bar * kBar + s * kSixteenth, kSixteenth, tone + ((s / 4) % 2) * 12);
        }
    }
}

void melody(Mix& mix) {
    int at = kMelodyFromBar * kBar;
    for (const Note& note : kMelody) {
        const int length = note.sixteenths * kSixteenth;
        if (note.midi != kRest) lead_note(mix, at, length, note.midi);
        at += length;
    }
}

}  // namespace

std::vector<std::int16_t> make_music_samples() {
    // Every sound ends inside the loop: nothing is cut off at its end.
    Mix mix(static_cast<std::size_t>(kMusicSamples), 0);
    drums(mix);
    bass(mix);
    arpeggio(mix);
    melody(mix);
    constexpr int kEdge = 88;  // 4 ms faded at both ends: the loop's seam
    std::vector<std::int16_t> samples;
    samples.reserve(kMusicSamples);
    for (int n = 0; n < kMusicSamples; ++n) {
        std::int64_t value = mix[static_cast<std::size_t>(n)];
        if (n < kEdge) value = value * n / kEdge;
        const int left = kMusicSamples - 1 - n;
        if (left < kEdge) value = value * left / kEdge;
        samples.push_back(soft_clip(value));
    }
    return samples;
}

}  // namespace content
