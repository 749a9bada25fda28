/*
 * Steps a 64-bit state by a fixed constant and mixes each step into an answer. Ranges and chances
 * all draw through below(), so the order of calls decides every later result.
 */
#include "Random.h"

namespace generate {

namespace {

std::uint64_t splitMix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

const std::uint64_t kGolden = 0x9e3779b97f4a7c15ull;

}  // namespace

std::uint64_t Random::next() {
    state += kGolden;
    return splitMix(state);
}

int Random::below(int count) {
    if (count <= 1) return 0;
    // For count 3 the threshold is 1, so only the value 0 is drawn again. A count of 1 has already
    // returned, leaving the state untouched.
    const std::uint64_t n = static_cast<std::uint64_t>(count);
    // 2^64 mod n: the values under it would make the low answers likelier.
    const std::uint64_t threshold = (0 - n) % n;
    for (;;) {
        const std::uint64_t value = next();
        if (value >= threshold) return static_cast<int>(value % n);
    }
}

int Random::between(int low, int high) { return high <= low ? low : low + below(high - low + 1); }

bool Random::chance(int times, int outOf) { return below(outOf) < times; }

std::uint64_t deriveSeed(std::uint64_t seed, std::uint64_t stream) {
    return splitMix(splitMix(seed + kGolden) ^ (stream * kGolden + 0x632be59bd9b4e019ull));
}

}  // namespace generate
