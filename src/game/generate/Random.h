// The generator's own random numbers, so that one seed gives the same course
// on every machine and with every build: SplitMix64, with ranges taken by
// rejection in integers. The C library's rand() and the standard library's
// distributions are never used, because their results may differ between
// library versions.
#ifndef GENERATE_RANDOM_H
#define GENERATE_RANDOM_H

#include <cstdint>

namespace generate {

class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    std::uint64_t next();
    // 0 <= answer < count; count >= 1 (a smaller count answers 0).
    int below(int count);
    // low <= answer <= high; high < low answers low.
    int between(int low, int high);
    // True `times` in `outOf` on the average.
    bool chance(int times, int outOf);
    // One of the values of a non-empty array.
    template <class T, int N>
    T pick(const T (&values)[N]) {
        return values[below(N)];
    }

private:
    std::uint64_t state;
};

// A seed for a stream of its own, from a seed and a number that tells the
// streams apart: equal inputs give equal seeds, any change gives another.
std::uint64_t deriveSeed(std::uint64_t seed, std::uint64_t stream);

}  // namespace generate

#endif
