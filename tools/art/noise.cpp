/*
 * Hashes integers into repeatable randomness. tile_noise hashes the lattice corners around a pixel
 * and blends them with eased weights, and ground_noise and wobble build on it. Rng instead steps
 * through a sequence, so the order of draws decides what each caller gets.
 */
#include "noise.h"

namespace content {
namespace {

constexpr int kPeriod = 32;

// Smoothstep on a 0..256 scale, kept in integers.
int ease(int t, int span) {
    // For t = 4 of span 8, w is 128 and so is the result.
    const int w = t * 256 / span;
    return w * w * (3 * 256 - 2 * w) / (256 * 256);
}

int lerp(int a, int b, int t256) { return a + (b - a) * t256 / 256; }

int lattice(int i, int j, int count, NoiseSeeds seeds) {
    // The corner past the last cell wraps to 0, so the noise repeats and opposite borders share
    // their values.
    const int wi = i % count;
    const int wj = j % count;
    const bool on_edge = wi == 0 || wj == 0;
    return static_cast<int>(hash3(wi, wj, on_edge ? seeds.edge_seed : seeds.inner_seed) & 255u);
}

}  // namespace

std::uint32_t hash3(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h ^ (h >> 15)) * 0xC2B2AE3Du;
    h ^= static_cast<std::uint32_t>(y) * 0x27D4EB2Fu;
    h = (h ^ (h >> 13)) * 0x165667B1u;
    return h ^ (h >> 16);
}

// Xorshift can never leave state 0, so a zero seed is replaced.
Rng::Rng(std::uint32_t seed) : state_(seed == 0 ? 0x1234567u : seed) {}

std::uint32_t Rng::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

int Rng::range(int low, int high) {
    const auto span = static_cast<std::uint32_t>(high - low + 1);
    return low + static_cast<int>(next() % span);
}

int tile_noise(int x, int y, int cell, NoiseSeeds seeds) {
    const int count = kPeriod / cell;
    // The second modulo brings negatives into range: x = -1 becomes 31.
    const int wx = ((x % kPeriod) + kPeriod) % kPeriod;
    const int wy = ((y % kPeriod) + kPeriod) % kPeriod;
    const int i = wx / cell;
    const int j = wy / cell;
    const int tx = ease(wx % cell, cell);
    const int ty = ease(wy % cell, cell);
    const int top = lerp(lattice(i, j, count, seeds), lattice(i + 1, j, count, seeds), tx);
    const int bottom =
        lerp(lattice(i, j + 1, count, seeds), lattice(i + 1, j + 1, count, seeds), tx);
    return lerp(top, bottom, ty);
}

int ground_noise(int x, int y, NoiseSeeds seeds) {
    const int coarse = tile_noise(x, y, 16, seeds);
    // Both seeds shift by the same step, so tiles sharing edge_seed still match at the border in
    // each octave.
    const int middle = tile_noise(x, y, 8, {seeds.edge_seed + 1, seeds.inner_seed + 1});
    const int fine = tile_noise(x, y, 4, {seeds.edge_seed + 2, seeds.inner_seed + 2});
    return (4 * coarse + 2 * middle + fine) / 7;
}

int wobble(int x, int amplitude, std::uint32_t seed) {
    // Row 0 is all border and y = 0 gives the row below no weight, so one seed is enough.
    const int value = tile_noise(x, 0, 8, {seed, seed});
    return (value - 128) * amplitude / 128;
}

}  // namespace content
