#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FireParticle.h"
#include "Fixtures.h"
#include "Frame.h"
#include "Map.h"
#include "MapView.h"
#include "Particle.h"
#include "ParticleManager.h"

namespace {

// A shape on the mask colour, so that what lies under it shows around it;
// a box reaches into the image's corners, which a turn carries furthest.
BITMAP* makeShape(int w, int h, int colour, bool box = false) {
    BITMAP* image = create_bitmap(w, h);
    clear_to_color(image, makecol(255, 0, 255));
    if (box) {
        rectfill(image, 0, 1, w - 1, h - 2, colour);
    } else {
        ellipsefill(image, w / 2, h / 2, w / 2 - 2, h / 3, colour);
    }
    return image;
}

std::uint64_t fingerprint(BITMAP* bitmap) {
    std::uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < bitmap->h; ++y) {
        for (int x = 0; x < bitmap->w * 4; ++x)
            hash = (hash ^ bitmap->line[y][x]) * 1099511628211ull;
    }
    return hash;
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::saveSheet("tiles.bmp", 32, 32, 10, 10);
        std::vector<int> cells;
        for (int k = 0; k < 20 * 80; ++k) cells.push_back((k * 7 + k / 20 * 3) % 100);
        fixtures::writeFile("course.map", fixtures::mapBytes(20, 80, "tiles.bmp", cells));
        savedSmoke = vorn::Particle::image;
        vorn::Particle::image = smoke;
    }
    void TearDown() override {
        vorn::Particle::image = savedSmoke;
        for (BITMAP* image : {smoke, craft, ghost}) destroy_bitmap(image);
    }

    // A play of frames as the game draws them: the course scrolling 4 pixels
    // on most frames, a puff of smoke a tick, a crash now and then, the craft
    // and the ghost turning and moving, the counter's width changing. The
    // picture of every frame, as drawn with or without a view.
    std::vector<std::uint64_t> play(bool withView) {
        std::srand(99);
        vorn::Map map("course.map");
        vorn::ParticleManager particles;
        BITMAP* buffer = create_bitmap(640, 480);
        clear_bitmap(buffer);
        std::vector<std::uint64_t> pictures;
        {
            vorn::MapView view(buffer);
            int cameraY = 0;
            for (int frame = 0; frame < 240; ++frame) {
                const bool tick = frame % 4 != 3;
                if (tick) {
                    particles.addParticle(new vorn::Particle(300 + frame % 40, 256));
                    if (frame % 50 == 10) particles.addParticle(new vorn::FireParticle(280, 256));
                    particles.update();
                    cameraY += 4;
                }
                map.moveCamera(0, cameraY);
                Frame shown = frameAt(frame, map, particles);
                shown.view = withView ? &view : nullptr;
                drawFrame(buffer, shown);
                pictures.push_back(fingerprint(buffer));
            }
        }
        destroy_bitmap(buffer);
        return pictures;
    }

    Frame frameAt(int frame, vorn::Map& map, vorn::ParticleManager& particles) {
        Frame shown{};
        shown.map = &map;
        shown.particles = &particles;
        shown.craft = craft;
        shown.craftX = 128 + (frame * 8) % 352;
        shown.craftY = 256;
        shown.craftAngle = (frame / 60) % 2 == 1 ? (frame * 8) % 256 : 0;
        shown.health = 10 - frame / 30;
        shown.fps = frame % 3 == 0 ? 7 : 1234;
        shown.font = font;
        shown.ghost = frame > 100 ? ghost : nullptr;
        shown.ghostX = 480 - (frame * 4) % 352;
        shown.ghostAngle = frame % 2 == 0 ? 0 : 64;
        return shown;
    }

    fixtures::ScratchDir dir;
    BITMAP* smoke = makeShape(16, 16, makecol(200, 200, 200));
    BITMAP* craft = makeShape(32, 32, makecol(30, 200, 60), true);
    BITMAP* ghost = makeShape(32, 32, makecol(230, 230, 255));
    BITMAP* savedSmoke = nullptr;
};

}  // namespace

// Keeping the course between frames changes no pixel of any frame: every
// step reports what it draws over the course.
TEST_F(FrameTest, AKeptCourseGivesTheSamePicturesAsOneDrawnAfresh) {
    const std::vector<std::uint64_t> afresh = play(false);
    const std::vector<std::uint64_t> kept = play(true);
    ASSERT_EQ(kept.size(), afresh.size());
    for (std::size_t frame = 0; frame < kept.size(); ++frame) {
        ASSERT_EQ(kept[frame], afresh[frame]) << "frame " << frame;
    }
}
