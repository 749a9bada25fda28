// Integer-only randomness: every picture and sound must come out byte-identical on each run and on
// each machine, so nothing here touches floating point or the C library's rand().
#pragma once

#include <cstdint>

namespace content {

// Mixes a position and a seed into 32 well-scrambled bits.
std::uint32_t hash3(int x, int y, std::uint32_t seed);

// Small xorshift generator for sequences (sound samples, scattered details).
class Rng {
public:
    explicit Rng(std::uint32_t seed);
    Rng(const Rng&) = delete;
    Rng& operator=(const Rng&) = delete;

    std::uint32_t next();
    // Uniform in [low, high], both inclusive.
    int range(int low, int high);

private:
    std::uint32_t state_;
};

// Two seeds for tile textures: lattice points on the tile's border use edge_seed, the rest
// inner_seed. Variants of one terrain share edge_seed, so any two of them meet without a seam.
struct NoiseSeeds {
    std::uint32_t edge_seed;
    std::uint32_t inner_seed;
};

// Smooth value noise in 0..255 that repeats every 32 pixels; cell (a divisor of 32) is the
// feature size.
int tile_noise(int x, int y, int cell, NoiseSeeds seeds);

// Three octaves of tile_noise, in 0..255.
int ground_noise(int x, int y, NoiseSeeds seeds);

// One-dimensional smooth noise in -amplitude..amplitude repeating every 32 pixels.
int wobble(int x, int amplitude, std::uint32_t seed);

}  // namespace content
