// A named, endlessly looping sequence of frames. Animations keep no time of
// their own: each update reads the one shared animation clock
// (Animation::timer) and folds the time since its last reset into the loop.
// That is why resetting a delay-type-0 animation restarts every animation on
// the clock at once.
//
// Owns its frames. The clock is not owned: main installs it once, before any
// animation is built, and it lives for the whole process.
#ifndef VORN_ANIMATION_H
#define VORN_ANIMATION_H

#include <string>
#include <vector>

#include "AnimFrame.h"

namespace vorn {

class STimer;

class Animation {
public:
    static STimer* timer;  // the animation clock; not owned; null until set
    static int fps;        // nominal animation rate reported by getFPS
    static int fpsTime;    // clock units per delay unit; 1 unless setFPS ran

    static void setTimer(STimer* clock);
    static int getFPS();
    // 0 when accepted (1..100), 1 when refused; sets fpsTime = 1e9 / rate.
    static int setFPS(int rate);

    // delayType 0: reset() restarts the shared clock. Needs the clock set.
    Animation(std::string name, int delayType);
    ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    std::string getName();
    // A sprite keeps an animation under the name it had when filed.
    void setName(std::string name);
    int getDelayType();
    std::vector<AnimFrame*>* getAnimFrames();
    int getNumFrames();

    // Takes ownership; does not re-pick the current frame. Null is ignored.
    void addFrame(AnimFrame* frame);
    void setAnimFrameDelay(int index, int delay);

    // Index-taking queries expect 0 <= index < getNumFrames(); outside that
    // they answer null / -1.
    AnimFrame* getAnimFrame(int index);
    int getFrame(int index);
    int getFrameDelay(int index);
    // What the last update found: -1 when no frame is current.
    int getFrame();
    int getFrameDelay();

    void reset();
    void update();
    void setFrame();

private:
    std::string name;
    AnimFrame* currentFrame;  // alias into animFrames, or null
    int delayType;
    int position;                        // place inside the loop at the last update, in delay units
    std::vector<AnimFrame*> animFrames;  // owned, in play order
    int totalDelay;                      // sum of the frames' delays (wraps, never traps)
};

}  // namespace vorn

#endif
