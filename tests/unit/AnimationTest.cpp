/*
 * Checks which frame vorn::Animation picks as time passes, and how delays and the frame rate turn
 * into time. The animations read one shared timer, which the fixture lends them for the length of
 * a test. A test adds frames, moves the clock with tick() and calls update() or reset() to have a
 * frame picked. The rate values fps and fpsTime are static too, so the tests that change them put
 * back 60 and 1 at their end.
 */
#include <gtest/gtest.h>

#include "AllegroTimer.h"
#include "Animation.h"

using vorn::AllegroTimer;
using vorn::Animation;
using vorn::AnimFrame;

namespace {

// Animations read the one shared clock; each test gets its own, driven by
// hand through the counter.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override { Animation::setTimer(&clock); }
    // The clock is a member of the fixture, so the shared pointer is cleared before the fixture
    // goes away.
    void TearDown() override { Animation::setTimer(nullptr); }

    static void tick(int n) {
        for (int i = 0; i < n; ++i) AllegroTimer::increment_counter();
    }
    // The index of the current frame in the animation's list, or -1.
    static int currentIndex(Animation& animation) {
        // Image and delay must both match, because images alone can repeat when addFrames runs
        // twice on one animation. Of two frames alike in both, the first index is returned.
        for (int i = 0; i < animation.getNumFrames(); ++i) {
            if (animation.getFrameDelay() == animation.getFrameDelay(i) &&
                animation.getFrame() == animation.getFrame(i)) {
                return i;
            }
        }
        return -1;
    }
    static void addFrames(Animation& animation, std::initializer_list<int> delays) {
        // Images count up from 100 in each call, so index i of a single call shows image 100 + i.
        int image = 100;
        for (int delay : delays) animation.addFrame(new AnimFrame(image++, delay));
    }

    AllegroTimer clock;
};

}  // namespace

TEST_F(AnimationTest, WorkedTimingExample) {
    Animation animation("walk", 0);
    addFrames(animation, {10, 5, 20});
    animation.reset();
    // The delays add up to a loop of 35 ticks: index 0 covers 0 to 9, index 1 covers 10 to 14,
    // index 2 covers 15 to 34. Tick 45 is 10 into the second loop, hence index 1.
    const struct {
        int tick;
        int index;
    } cases[] = {{0, 0}, {9, 0}, {10, 1}, {14, 1}, {15, 2}, {34, 2}, {35, 0}, {45, 1}};
    int now = 0;
    for (const auto& c : cases) {
        // Only the difference is ticked, so the cases must stand in rising order.
        tick(c.tick - now);
        now = c.tick;
        animation.update();
        EXPECT_EQ(currentIndex(animation), c.index) << "tick " << c.tick;
        EXPECT_EQ(animation.getFrame(), 100 + c.index) << "tick " << c.tick;
    }
}

TEST_F(AnimationTest, NoFramesMeansNoCurrentFrame) {
    Animation animation("empty", 0);
    EXPECT_EQ(animation.getNumFrames(), 0);
    EXPECT_EQ(animation.getFrame(), -1);
    EXPECT_EQ(animation.getFrameDelay(), -1);
    tick(3);
    animation.update();
    EXPECT_EQ(animation.getFrame(), -1);
    EXPECT_EQ(animation.getFrameDelay(), -1);
}

TEST_F(AnimationTest, ZeroDelayFramesAreNeverCurrent) {
    Animation skipped("skip", 0);
    // The loop is 8 ticks long, and at tick 4 it goes from image 100 straight to 102. Sixteen
    // ticks cover two loops.
    addFrames(skipped, {4, 0, 4});
    Animation none("none", 0);
    addFrames(none, {0, 0});
    skipped.reset();
    for (int t = 0; t < 16; ++t) {
        skipped.update();
        none.update();
        EXPECT_NE(skipped.getFrame(), 101) << "tick " << t;
        EXPECT_EQ(none.getFrame(), -1);
        tick(1);
    }
}

TEST_F(AnimationTest, AddFrameDoesNotPickUntilTheNextUpdate) {
    Animation animation("late", 1);
    addFrames(animation, {5});
    EXPECT_EQ(animation.getFrame(), -1);
    animation.update();
    EXPECT_EQ(animation.getFrame(), 100);
}

TEST_F(AnimationTest, SetAnimFrameDelayKeepsTheTotal) {
    Animation animation("walk", 0);
    addFrames(animation, {10, 5, 20});
    // The loop grows from 35 to 45 ticks, so the frames now end at 10, 25 and 45, and tick 45
    // starts over.
    animation.setAnimFrameDelay(1, 15);
    EXPECT_EQ(animation.getFrameDelay(1), 15);
    animation.reset();
    for (int t = 0; t < 50; ++t) {
        animation.update();
        const int expected = t < 10 ? 0 : t < 25 ? 1 : t < 45 ? 2 : 0;
        EXPECT_EQ(currentIndex(animation), expected) << "tick " << t;
        tick(1);
    }
}

TEST_F(AnimationTest, ResetOfDelayTypeZeroRestartsEveryAnimationOnTheClock) {
    Animation walk("walk", 0);
    addFrames(walk, {3, 3});
    Animation run("run", 7);
    addFrames(run, {2, 2, 2});
    walk.reset();
    // Tick 4 of run's 6-tick loop lies in its third frame, which covers ticks 4 and 5.
    tick(4);
    run.update();
    EXPECT_EQ(run.getFrame(), 102);
    walk.reset();  // type 0: the shared clock starts again
    run.update();
    EXPECT_EQ(run.getFrame(), 100);
    tick(5);
    run.reset();  // other type: only re-reads the clock
    walk.update();
    EXPECT_EQ(run.getFrame(), 102);
    EXPECT_EQ(walk.getFrame(), 101);
}

TEST_F(AnimationTest, SetFpsLimits) {
    const struct {
        int rate;
        int result;
        int fps;
        int fpsTime;
    } cases[] = {{0, 1, 60, 1},
                 {101, 1, 60, 1},
                 {-5, 1, 60, 1},
                 {100, 0, 100, 10000000},
                 {1, 0, 1, 1000000000}};
    for (const auto& c : cases) {
        // Known values are set first, so a refused rate can be seen to leave both untouched.
        Animation::fps = 60;
        Animation::fpsTime = 1;
        EXPECT_EQ(Animation::setFPS(c.rate), c.result) << c.rate;
        EXPECT_EQ(Animation::getFPS(), c.fps) << c.rate;
        EXPECT_EQ(Animation::fpsTime, c.fpsTime) << c.rate;
    }
    Animation::fps = 60;
    Animation::fpsTime = 1;
}

TEST_F(AnimationTest, LongLoopAfterSetFpsDoesNotOverflow) {
    Animation::setFPS(60);  // one delay unit is now 16666666 clock units
    Animation animation("long", 0);
    // 300 delay units times 16666666 make 4999999800 clock units, above 4294967296.
    addFrames(animation, {100, 100, 100});  // a loop longer than 2^32 units
    animation.reset();
    tick(5);
    animation.update();
    EXPECT_EQ(animation.getFrame(), 100);
    Animation::fps = 60;
    Animation::fpsTime = 1;
}

// A sprite file may ask for a delay whose loop, at a custom rate, is a
// multiple of 2^32 clock units: in 32 bits that is a loop of 0, time 0.
TEST_F(AnimationTest, LoopThatWrapsToZeroReadsTimeZero) {
    Animation::setFPS(1);  // one delay unit is 10^9 clock units
    Animation animation("wrapped", 0);
    addFrames(animation, {-8388608});  // times 10^9 is 1953125 * 2^32
    animation.reset();
    tick(3);
    animation.update();
    EXPECT_EQ(animation.getFrame(), -1);
    addFrames(animation, {8388609});  // the loop is now 10^9 units long
    tick(5);
    animation.update();
    // Both frames show image 100 here, so it is the delay that tells currentIndex them apart.
    EXPECT_EQ(currentIndex(animation), 1);
    Animation::fps = 60;
    Animation::fpsTime = 1;
}

TEST_F(AnimationTest, IndexQueriesOutsideTheListAnswerNothing) {
    Animation animation("walk", 0);
    addFrames(animation, {1});
    EXPECT_EQ(animation.getAnimFrame(1), nullptr);
    EXPECT_EQ(animation.getFrame(-1), -1);
    EXPECT_EQ(animation.getFrameDelay(5), -1);
}
