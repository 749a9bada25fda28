/*
 * Turns the shared clock's reading into a current frame. update() asks the clock for the time
 * folded into one loop, scales it down to delay units and lets setFrame() walk the frames to the
 * one covering that position. The frame queries without an index answer from that stored result,
 * so they change only after another update.
 */
#include "Animation.h"

#include <cstdint>

#include "AllegroTimer.h"

namespace vorn {

STimer* Animation::timer = nullptr;
int Animation::fps = 60;
int Animation::fpsTime = 1;

namespace {
// Delays come from content files; a wrapping sum keeps hostile values from
// being undefined behaviour while staying exact for every sane file.
int addWrapping(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
}  // namespace

void Animation::setTimer(STimer* clock) { timer = clock; }

int Animation::getFPS() { return fps; }

int Animation::setFPS(int rate) {
    if (rate <= 0 || rate > 100) return 1;
    fps = rate;
    // The accepted range keeps this between 10,000,000 and 1,000,000,000: it fits an int and is
    // never a zero divisor in update().
    fpsTime = 1000000000 / rate;
    return 0;
}

Animation::Animation(std::string name, int delayType)
    : name(std::move(name)),
      currentFrame(nullptr),
      delayType(delayType),
      position(0),
      totalDelay(0) {
    // No frames exist yet, so currentFrame stays null until an update after addFrame.
    reset();
}

Animation::~Animation() {
    for (AnimFrame* frame : animFrames) delete frame;
}

std::string Animation::getName() { return name; }

void Animation::setName(std::string name) { this->name = std::move(name); }

int Animation::getDelayType() { return delayType; }

std::vector<AnimFrame*>* Animation::getAnimFrames() { return &animFrames; }

int Animation::getNumFrames() { return static_cast<int>(animFrames.size()); }

void Animation::addFrame(AnimFrame* frame) {
    if (frame == nullptr) return;
    animFrames.push_back(frame);
    totalDelay = addWrapping(totalDelay, frame->getDelay());
}

void Animation::setAnimFrameDelay(int index, int delay) {
    AnimFrame* frame = getAnimFrame(index);
    if (frame == nullptr) return;
    // The old delay must come off before setDelay overwrites it: with delays 10 and 20, setting
    // the second to 5 gives 30 - 20 + 5 = 15.
    totalDelay = addWrapping(totalDelay, -frame->getDelay());
    frame->setDelay(delay);
    totalDelay = addWrapping(totalDelay, delay);
}

AnimFrame* Animation::getAnimFrame(int index) {
    if (index < 0 || index >= getNumFrames()) return nullptr;
    return animFrames[static_cast<std::size_t>(index)];
}

int Animation::getFrame(int index) {
    AnimFrame* frame = getAnimFrame(index);
    return frame ? frame->getImageIndex() : -1;
}

int Animation::getFrameDelay(int index) {
    AnimFrame* frame = getAnimFrame(index);
    return frame ? frame->getDelay() : -1;
}

int Animation::getFrame() { return currentFrame ? currentFrame->getImageIndex() : -1; }

int Animation::getFrameDelay() { return currentFrame ? currentFrame->getDelay() : -1; }

void Animation::reset() {
    if (delayType == 0 && timer) timer->reset();
    update();
}

void Animation::update() {
    // Widened: after setFPS the loop length overflows 32 bits for long loops.
    const long long loopLength = static_cast<long long>(totalDelay) * fpsTime;
    const long elapsed = timer ? timer->getTime(static_cast<long>(loopLength), 0) : 0;
    position = static_cast<int>(elapsed / fpsTime);
    setFrame();
}

void Animation::setFrame() {
    currentFrame = nullptr;
    long long runningSum = 0;  // wide, so no set of delays can overflow it
    for (AnimFrame* frame : animFrames) {
        runningSum += frame->getDelay();
        // Strictly less, so each frame ends where the next begins: with delays 10 and 20, position
        // 9 picks the first and 10 the second. A frame with delay 0 is never picked.
        if (position < runningSum) {
            currentFrame = frame;
            return;
        }
    }
}

}  // namespace vorn
