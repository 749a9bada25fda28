// The results' count: from nothing to the whole within the time it is
// given, never past the whole nor back down, and whole at once when the
// player asks.
#include <gtest/gtest.h>

#include "CountUp.h"

using menu::CountUp;

namespace {

const std::uint64_t kStart = 5000000000u;  // any steady-clock time

}  // namespace

TEST(CountUp, RisesFromNothingToTheWholeWithinItsTime) {
    CountUp count;
    count.start(kStart);
    EXPECT_EQ(count.shown(1880, kStart), 0);
    EXPECT_FALSE(count.done(kStart));
    int last = 0;
    for (std::uint64_t at = kStart; at <= kStart + CountUp::kDurationNs; at += 1000000u) {
        const int shown = count.shown(1880, at);
        EXPECT_GE(shown, last) << at - kStart << " ns in";
        EXPECT_LE(shown, 1880);
        last = shown;
    }
    EXPECT_EQ(count.shown(1880, kStart + CountUp::kDurationNs), 1880);
    EXPECT_TRUE(count.done(kStart + CountUp::kDurationNs));
    EXPECT_LT(CountUp::kDurationNs, 1000000000u) << "the count takes under a second";
    // Halfway it is well on its way: quick at first, settling at the end.
    EXPECT_GT(count.shown(100, kStart + CountUp::kDurationNs / 2), 60);
    EXPECT_LT(count.shown(100, kStart + CountUp::kDurationNs / 2), 100);
}

TEST(CountUp, AKeyShowsTheWholeAtOnce) {
    CountUp count;
    count.start(kStart);
    count.finish();
    EXPECT_TRUE(count.done(kStart));
    EXPECT_EQ(count.shown(9, kStart), 9);
}

TEST(CountUp, NothingCountedAndNothingToCountShowWhole) {
    const CountUp never;
    EXPECT_TRUE(never.done(kStart));
    EXPECT_EQ(never.shown(10, 0), 10);
    CountUp count;
    count.start(kStart);
    EXPECT_EQ(count.shown(0, kStart + 1000u), 0);
    // A clock read before the start (never steady, but harmless) shows the whole.
    EXPECT_EQ(count.shown(10, kStart - 1u), 10);
}
