/*
 * Checks two clocks, AllegroTimer for animations and GameTimer for game logic and frame counts.
 * Each class has one static counter that its objects share, and each object measures from its own
 * mark in that counter. The tests step the counters by hand in place of an interrupt. Counters,
 * install flags and the faked install answer outlive a test, so a test must set or reset what it
 * relies on.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "AllegroTimer.h"
#include "Animation.h"
#include "GameTimer.h"
#include "LibrarySeams.h"

using vorn::AllegroTimer;
using vorn::GameTimer;

namespace {

void tickAnimationClock(int n) {
    for (int i = 0; i < n; ++i) AllegroTimer::increment_counter();
}

void tickLogicClock(int n) {
    for (int i = 0; i < n; ++i) GameTimer::increment_counter();
}

// Takes the due ticks one at a time, as a game loop would. The limit of 1000 ends the loop if
// logic never turns false.
int dueTicks(GameTimer& timer) {
    int due = 0;
    while (timer.logic() && due < 1000) {
        timer.doLogic();
        ++due;
    }
    return due;
}

}  // namespace

TEST(AllegroTimerTest, GetTimeFoldsIntoThePeriodAndZeroPeriodIsZero) {
    AllegroTimer clock;
    clock.reset();
    EXPECT_EQ(clock.getTime(0, 0), 0);
    for (int tick = 0; tick < 40; ++tick) {
        // The time starts over at each full period: tick 6 reads 6, tick 7 reads 0 and tick 39
        // reads 4.
        EXPECT_EQ(clock.getTime(7, 0), tick % 7);
        EXPECT_EQ(clock.getTime(0, 0), 0);
        tickAnimationClock(1);
    }
}

// Periods past 32 bits are taken whole; negative ones as their 32-bit value,
// which a long loop of negative delays can wrap to 0: no period, time 0.
TEST(AllegroTimerTest, PeriodsPastThirtyTwoBits) {
    // For -(1L << 32) + 7 the low 32 bits are 7, so 1000 ticks read 1000 % 7 = 6. For -1 they are
    // 4294967295, longer than the time passed, so it reads 1000. The shifts need a 64-bit long.
    const struct {
        long period;
        long expected;
    } cases[] = {{1L << 32, 1000},       {(1L << 32) + 7, 1000},      {-(1L << 32), 0},
                 {-(1953125L << 32), 0}, {-(1L << 32) + 7, 1000 % 7}, {-1, 1000},
                 {-4294966296L, 0}};  // 32-bit value 1000: exactly one period
    AllegroTimer clock;
    clock.reset();
    tickAnimationClock(1000);
    for (const auto& c : cases) EXPECT_EQ(clock.getTime(c.period, 0), c.expected) << c.period;
}

TEST(AllegroTimerTest, TimeSinceRestartsFromNow) {
    AllegroTimer clock;
    tickAnimationClock(5);
    // A new clock counts from its construction, so no reset is needed, and each timeSince moves
    // the mark to now.
    EXPECT_EQ(clock.timeSince(0), 5);
    EXPECT_EQ(clock.timeSince(0), 0);
    tickAnimationClock(3);
    EXPECT_EQ(clock.timeSince(0), 3);
}

TEST(AllegroTimerTest, PauseRemembersAndUnpauseDropsTheTicksBetween) {
    AllegroTimer clock;
    clock.reset();
    tickAnimationClock(10);
    clock.pause();
    tickAnimationClock(4);
    // Readings ignore the paused flag.
    EXPECT_EQ(clock.getTime(1000, 0), 14);
    clock.pause();  // a second pause changes nothing
    tickAnimationClock(6);
    clock.unPause();
    // Ten ticks came after the first pause and all are dropped. Had the second pause moved the
    // remembered time, this would read 14.
    EXPECT_EQ(clock.getTime(1000, 0), 10);
    clock.unPause();  // without a pause: nothing
    tickAnimationClock(1);
    EXPECT_EQ(clock.getTime(1000, 0), 11);
}

TEST(AllegroTimerTest, SecondClockSharesTheCounterAndInstallsNothingNew) {
    // Earlier clocks may have left the flag set, which would keep the constructor below from
    // installing anything.
    AllegroTimer::installed_counter = false;
    seams::installs = 0;
    AllegroTimer first;
    EXPECT_EQ(seams::installs, 1);
    EXPECT_TRUE(AllegroTimer::installed_counter_status());
    AllegroTimer second;
    EXPECT_EQ(seams::installs, 1);
    first.reset();
    second.reset();
    tickAnimationClock(9);
    EXPECT_EQ(first.getTime(100, 0), 9);
    EXPECT_EQ(second.getTime(100, 0), 9);
}

TEST(AllegroTimerTest, FailedInstallIsTriedAgainByTheNextClock) {
    AllegroTimer::installed_counter = false;
    seams::installs = 0;
    seams::installAnswer = -1;
    AllegroTimer first;
    EXPECT_FALSE(AllegroTimer::installed_counter_status());
    // Also leaves installs succeeding for the tests that follow.
    seams::installAnswer = 0;
    AllegroTimer second;
    EXPECT_EQ(seams::installs, 2);
    EXPECT_TRUE(AllegroTimer::installed_counter_status());
}

TEST(GameTimerTest, InstallAnswersWhetherTheInterruptIsIn) {
    // The failure comes first so that the loop ends with the answer back at 0 for later tests.
    for (int answer : {-1, 0}) {
        seams::installAnswer = answer;
        EXPECT_EQ(GameTimer::install_counter(), answer == 0) << answer;
        EXPECT_EQ(GameTimer::installed_counter_status(), answer == 0) << answer;
    }
}

TEST(AllegroTimerTest, ElapsedTimeStaysRightAcrossTheWrap) {
    // Must be set before the clock is built, as the clock takes its mark from it. Unsigned
    // subtraction then gives 3 - 0xFFFFFFFE = 5.
    AllegroTimer::counter = 0xFFFFFFFEu;
    AllegroTimer clock;
    tickAnimationClock(5);  // wraps to 3
    EXPECT_EQ(AllegroTimer::counter.load(), 3u);
    EXPECT_EQ(clock.getTime(1000, 0), 5);
    EXPECT_EQ(clock.timeSince(0), 5);
}

TEST(AnimationClockSlotTest, SetTimerStoresTheClock) {
    vorn::STimer* before = vorn::Animation::timer;
    AllegroTimer clock;
    vorn::Animation::setTimer(&clock);
    EXPECT_EQ(vorn::Animation::timer, &clock);
    // The slot would otherwise point at a local clock that is about to go.
    vorn::Animation::setTimer(before);
}

TEST(GameTimerTest, NothingDueAfterResetThenExactlyTheTicksThatCame) {
    GameTimer timer;
    tickLogicClock(3);
    timer.reset();
    EXPECT_FALSE(timer.logic());
    for (int n : {1, 4, 17}) {
        tickLogicClock(n);
        EXPECT_EQ(dueTicks(timer), n);
        EXPECT_FALSE(timer.logic());
    }
}

TEST(GameTimerTest, PauseKeepsTheDueTicksAndUnpauseDropsTheRest) {
    GameTimer timer;
    timer.reset();
    tickLogicClock(2);
    timer.pause();
    tickLogicClock(5);
    EXPECT_TRUE(timer.logic());  // readings ignore the paused flag
    timer.unPause();
    // The two ticks due before the pause are still owed; the five that came during it are not.
    EXPECT_EQ(dueTicks(timer), 2);
}

TEST(GameTimerTest, FrameWindowClosesAtSixtyTicksCountingTheClosingCall) {
    GameTimer timer;
    timer.reset();
    EXPECT_EQ(timer.lastFPS(), 0);
    timer.updateFPS(10);
    tickLogicClock(59);
    timer.updateFPS(5);
    EXPECT_EQ(timer.lastFPS(), 0);  // 59 ticks: still open
    tickLogicClock(1);
    timer.updateFPS(3);  // closes the window and counts its own frames
    // All three calls count: 10 + 5 + 3 = 18.
    EXPECT_EQ(timer.lastFPS(), 18);
    // A window left open for long reports its frames unscaled.
    timer.updateFPS(7);
    tickLogicClock(300);
    // Scaled to sixty ticks, 7 frames in 300 would give about 1.
    EXPECT_EQ(timer.lastFPS(), 7);  // reading closes it
}

TEST(GameTimerTest, LogicStaysRightAcrossTheWrap) {
    GameTimer::counter = 0xFFFFFFFDu;
    GameTimer timer;
    timer.reset();
    EXPECT_FALSE(timer.logic());
    tickLogicClock(6);
    EXPECT_EQ(dueTicks(timer), 6);
    timer.updateFPS(2);
    tickLogicClock(60);
    // The frame window opened before the wrap and is 66 ticks old here, so it closes with its 2
    // frames.
    EXPECT_EQ(timer.lastFPS(), 2);
}
