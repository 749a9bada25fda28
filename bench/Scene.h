// The heaviest play scene, built from content made in code: the course seen
// from a camera off the cell grid, 59 puffs of smoke (one per tick over a
// puff's 60-tick life, the one dying this tick already gone) and 8 fires
// (a crash every 32 ticks, each fire burning 240), all eight placed on screen
// so every one of them is drawn as well as stepped.
#ifndef VORN_BENCH_SCENE_H
#define VORN_BENCH_SCENE_H

#include <allegro.h>

#include <memory>
#include <vector>

#include "Fire.h"
#include "FireParticle.h"
#include "Frame.h"
#include "Map.h"
#include "MapView.h"
#include "Particle.h"
#include "ParticleManager.h"

namespace vorn_bench {

const int kViewW = 640;
const int kViewH = 480;
const int kCameraY = 1234 + 17;  // 1251: 3 pixels into a cell row
const int kPuffs = 59;
const int kFires = 8;

// A puff that can be put back where setup left it, so that a benchmark that
// updates particles measures the same scene on every iteration.
class Puff : public vorn::Particle {
public:
    Puff(int x, int y, int age);
    void rewind();

private:
    int startX, startY, startLife;
};

class Blaze : public vorn::FireParticle {
public:
    Blaze(int x, int y, int age);
    void rewind();

private:
    int startX, startY, startLife;
};

class HeavyScene {
public:
    // The puffs share `smoke`, which must outlive the scene.
    explicit HeavyScene(BITMAP* smoke);
    void rewind();

    vorn::ParticleManager particles;  // owns every puff and blaze
    std::vector<Puff*> puffs;         // aliases into particles, oldest first
    std::vector<Blaze*> blazes;       // aliases into particles
};

// Everything the measured frames draw, and the two 640x480 32-bit memory
// bitmaps they are drawn into: the back buffer and the one standing for the
// screen. Every frame is drawn by the game's own drawFrame, then presented
// with the copy the game uses.
class Stage {
public:
    Stage();
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    bool ready();            // everything was made and the course draws
    void drawHeavyFrame();   // the heavy scene, presented
    void drawCourseFrame();  // course, craft and texts without particles, presented
    // The course 4 pixels further on than last time, as after a tick; the
    // next frame then draws the rows it brings into view.
    void scroll();
    // The course frames keep the course in the back buffer from one frame to
    // the next, as the game does. This puts the camera back where setup left
    // it, and the next frame draws the whole course: a benchmark starts here,
    // whatever the one before it drew into the back buffer.
    void rewindCourse();
    void drawCraftAndTexts();  // neither course nor particles, not presented
    void present();            // the back buffer onto the stand-in screen

    BITMAP* smoke;
    BITMAP* craft;
    BITMAP* back;
    BITMAP* front;
    std::unique_ptr<vorn::Map> course;
    std::unique_ptr<vorn::MapView> view;  // over back
    vorn::Map noCourse;                   // no cells: draws nothing
    std::unique_ptr<HeavyScene> scene;
    vorn::ParticleManager noParticles;  // always empty
    // Burning fires like the scene's, for measuring steps and draws apart.
    std::vector<std::unique_ptr<vorn::Fire>> fires;

private:
    int scrolled = 0;  // pixels past kCameraY
    Frame frameOf(vorn::Map& map, vorn::ParticleManager& particles);
};

}  // namespace vorn_bench

#endif
