// One frame of an animation: which tile of the sprite's tileset to show and
// for how long. A plain value holder, owned by its Animation.
#ifndef VORN_ANIMFRAME_H
#define VORN_ANIMFRAME_H

namespace vorn {

class AnimFrame {
public:
    AnimFrame(int imageIndex, int delay);
    ~AnimFrame();
    AnimFrame(const AnimFrame&) = delete;
    AnimFrame& operator=(const AnimFrame&) = delete;

    int getImageIndex();
    int getDelay();
    // Changes this frame only; an Animation's totalDelay follows only through
    // Animation::setAnimFrameDelay.
    void setDelay(int delay);

private:
    int imageIndex;  // tile index in the owning sprite's tileset
    int delay;       // delay units the frame stays up (ticks of 1/60 s in play)
};

}  // namespace vorn

#endif
