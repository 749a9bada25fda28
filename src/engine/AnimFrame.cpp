/*
 * Stores a tile index and a delay, which Animation reads back to sum its loop and pick frames.
 */
#include "AnimFrame.h"

namespace vorn {

AnimFrame::AnimFrame(int imageIndex, int delay) : imageIndex(imageIndex), delay(delay) {}

AnimFrame::~AnimFrame() {}

int AnimFrame::getImageIndex() { return imageIndex; }

int AnimFrame::getDelay() { return delay; }

void AnimFrame::setDelay(int delay) { this->delay = delay; }

}  // namespace vorn
