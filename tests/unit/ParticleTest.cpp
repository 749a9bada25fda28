/*
 * Checks how smoke and fire particles move, age, draw and get freed, both alone and through
 * ParticleManager. Small subclasses expose protected state or write updates, draws and deletions
 * to a log, so a test can read the order in which the manager acted. An accepted particle belongs
 * to the manager, which deletes it in the update that ends its life or in empty(); a refused one
 * stays with the caller. The smoke picture is static state shared between particles, so the test
 * that swaps it puts the old one back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "FireParticle.h"
#include "Fixtures.h"
#include "LibrarySeams.h"
#include "Particle.h"
#include "ParticleManager.h"

using vorn::FireParticle;
using vorn::Particle;
using vorn::ParticleManager;

namespace {

// Exposes the protected motion state for inspection.
class Probe : public Particle {
public:
    Probe(int x, int y) : Particle(x, y) {}
    int px() const { return x; }
    int py() const { return y; }
    int pvx() const { return vx; }
    int pvy() const { return vy; }
    int plife() const { return life; }
};

// Exposes the position and says when it is deleted.
class ProbeFire : public FireParticle {
public:
    ProbeFire(int x, int y, bool& deleted) : FireParticle(x, y), deleted(deleted) {}
    ~ProbeFire() override { deleted = true; }
    int px() const { return x; }
    int py() const { return y; }

private:
    // A reference, so the test's flag must outlive the particle; it can then be read after the
    // manager has deleted the object.
    bool& deleted;
};

// Records its updates, draws and deletion into a shared log.
class Logged : public Particle {
public:
    Logged(std::vector<std::string>& log, std::string name, int lifeLeft)
        : Particle(0, 0), log(log), name(std::move(name)) {
        // Replaces the 60 set by the base constructor, so a test picks the update in which the
        // particle dies: 1 dies in its first, 0 is dead from the start.
        life = lifeLeft;
    }
    ~Logged() override { log.push_back("delete " + name); }
    void update() override {
        // Ages the particle before logging, so its last update is logged ahead of its deletion.
        Particle::update();
        log.push_back("update " + name);
    }
    void draw(BITMAP*) override { log.push_back("draw " + name); }

private:
    std::vector<std::string>& log;
    std::string name;
};

const int kPink = 0xFF00FF;

void saveSmoke() {
    BITMAP* smoke = create_bitmap(16, 16);
    clear_to_color(smoke, makecol(255, 0, 255));
    // Radius 6 around (8, 8) leaves the corners in the mask colour, which the drawing test relies
    // on at pixel (0, 0).
    circlefill(smoke, 8, 8, 6, makecol(200, 200, 200));
    save_bitmap("smoke.bmp", smoke, nullptr);
    destroy_bitmap(smoke);
}

class ParticleTest : public ::testing::Test {
protected:
    fixtures::ScratchDir dir;
};

}  // namespace

TEST_F(ParticleTest, VelocitiesCoverTheirRangesOnly) {
    std::map<int, int> vxSeen, vySeen;
    for (int i = 0; i < 6000; ++i) {
        Probe particle(0, 0);
        vxSeen[particle.pvx()]++;
        vySeen[particle.pvy()]++;
        EXPECT_EQ(particle.plife(), 60);
    }
    EXPECT_EQ(vxSeen.size(), 6u);
    // Six equally likely values over 6000 particles give about 1000 each, so 700 leaves ample room
    // for chance.
    for (int vx = -2; vx <= 3; ++vx) EXPECT_GT(vxSeen[vx], 700) << vx;
    EXPECT_EQ(vySeen.size(), 2u);
    // Remainders 0 and 1 both give -1 and only 2 gives -2, so the expected ratio is 2.
    const double ratio = static_cast<double>(vySeen[-1]) / vySeen[-2];
    EXPECT_GT(ratio, 1.7);
    EXPECT_LT(ratio, 2.3);
}

TEST_F(ParticleTest, ConstructionCallsRandTwice) {
    std::srand(77);
    // Declarators are initialised left to right, so r3 is the value that follows the two the
    // constructor takes. One call more or fewer there would fail the last check.
    const int r1 = std::rand(), r2 = std::rand(), r3 = std::rand();
    std::srand(77);
    Probe particle(5, 6);
    // Remainders 0 to 5 map to 3 down to -2.
    EXPECT_EQ(particle.pvx(), 3 - r1 % 6);
    EXPECT_EQ(particle.pvy(), r2 % 3 == 0 ? -1 : -(r2 % 3));
    EXPECT_EQ(std::rand(), r3);
}

TEST_F(ParticleTest, SmokeDiesInItsSixtiethUpdate) {
    Probe probe(100, 100);
    for (int i = 0; i < 59; ++i) probe.update();
    EXPECT_TRUE(probe.isAlive());
    EXPECT_EQ(probe.px(), 100 + 59 * probe.pvx());
    EXPECT_EQ(probe.py(), 100 + 59 * probe.pvy());
    probe.update();
    EXPECT_FALSE(probe.isAlive());

    // Declared before the manager, so it is destroyed after it: Logged particles keep a reference
    // to the log and write to it in their destructor.
    std::vector<std::string> log;
    ParticleManager manager;
    manager.addParticle(new Logged(log, "a", 60));
    for (int i = 0; i < 59; ++i) manager.update();
    EXPECT_EQ(log.back(), "update a");
    manager.update();
    EXPECT_EQ(log.back(), "delete a");
}

TEST_F(ParticleTest, MiddleDeathKeepsOrderAndSingleUpdates) {
    std::vector<std::string> log;
    ParticleManager manager;
    manager.addParticle(new Logged(log, "a", 5));
    manager.addParticle(new Logged(log, "b", 1));
    manager.addParticle(new Logged(log, "c", 5));
    manager.update();
    // b is deleted right after its own update, before c gets its turn; c must be neither skipped
    // nor updated twice by the removal.
    EXPECT_EQ(log, (std::vector<std::string>{"update a", "update b", "delete b", "update c"}));
    log.clear();
    manager.draw(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"draw a", "draw c"}));
    log.clear();
    manager.empty();
    EXPECT_EQ(log, (std::vector<std::string>{"delete a", "delete c"}));
}

TEST_F(ParticleTest, NullAndDeadParticlesAreRefused) {
    std::vector<std::string> log;
    ParticleManager manager;
    manager.addParticle(nullptr);
    Logged* dead = new Logged(log, "dead", 0);
    manager.addParticle(dead);
    manager.update();
    manager.draw(nullptr);
    // An update, draw or deletion of the refused particle would have left an entry here.
    EXPECT_TRUE(log.empty());
    delete dead;  // refused: still ours
    EXPECT_EQ(log, (std::vector<std::string>{"delete dead"}));
}

TEST_F(ParticleTest, EmptiedManagerWorksAsNew) {
    std::vector<std::string> log;
    ParticleManager manager;
    manager.addParticle(new Logged(log, "a", 3));
    manager.empty();
    // Drops the "delete a" entry, so whatever appears next comes from the emptied manager.
    log.clear();
    manager.draw(nullptr);
    EXPECT_TRUE(log.empty());
    manager.addParticle(new Logged(log, "b", 3));
    manager.update();
    EXPECT_EQ(log, (std::vector<std::string>{"update b"}));
}

TEST_F(ParticleTest, SmokeIsDrawnHalfTransparentAndMissingImageDrawsNothing) {
    // The image is shared and never freed: whichever an earlier test loaded
    // is put aside, so that this one starts without a picture.
    BITMAP* const earlier = Particle::image;
    Particle::image = nullptr;
    BITMAP* target = create_bitmap(64, 64);
    clear_to_color(target, makecol(0, 0, 100));
    Probe early(10, 10);  // no smoke.bmp yet: made and drawn without a picture
    EXPECT_EQ(Particle::image, nullptr);
    early.draw(target);
    // The sprite's centre (8, 8) lands at (18, 18) when drawn at (10, 10).
    EXPECT_EQ(getpixel(target, 18, 18), makecol(0, 0, 100));
    saveSmoke();
    Probe particle(10, 10);  // this construction retries the load
    ASSERT_NE(Particle::image, nullptr);
    particle.draw(target);
    const int centre = getpixel(target, 18, 18);
    // Half of 200 over red 0 gives 100, and half of 200 over blue 100 gives 150; the tolerance of
    // 2 absorbs rounding.
    EXPECT_NEAR(getr(centre), 100, 2);
    EXPECT_NEAR(getb(centre), 150, 2);
    EXPECT_EQ(getpixel(target, 10, 10), makecol(0, 0, 100));  // mask colour is see-through
    EXPECT_NE(kPink, getpixel(target, 10, 10));
    destroy_bitmap(target);
    destroy_bitmap(Particle::image);
    // Restored after the test's own picture is destroyed, so the shared pointer is not left
    // dangling for later tests.
    Particle::image = earlier;
}

TEST_F(ParticleTest, FireParticleRisesAndBurnsFor240Updates) {
    bool deleted = false;
    ParticleManager manager;
    ProbeFire* fire = new ProbeFire(296, 256, deleted);
    manager.addParticle(fire);
    for (int n = 1; n <= 239; ++n) {
        manager.update();
        ASSERT_TRUE(fire->isAlive());
        ASSERT_EQ(fire->px(), 296);
        // Four pixels up per update: 252 after the first, -700 after the 239th, so leaving the top
        // of the screen does not end its life.
        ASSERT_EQ(fire->py(), 256 - 4 * n);
    }
    EXPECT_FALSE(deleted);
    // The counter is compared by difference, since bitmaps may have been destroyed before this
    // point. From the next update on, fire points to a deleted object and must not be used.
    const long destroyedBefore = seams::destroyedBitmaps;
    manager.update();  // the 240th deletes it, fire bitmaps and all
    EXPECT_TRUE(deleted);
    EXPECT_EQ(seams::destroyedBitmaps - destroyedBefore, 2);
}

TEST_F(ParticleTest, FireParticlesBurnIndependentlyAndStepPerDraw) {
    BITMAP* left = create_bitmap(96, 96);
    BITMAP* right = create_bitmap(96, 96);
    clear_to_color(left, 0);
    clear_to_color(right, 0);
    Particle* a = new FireParticle(0, 0);
    Particle* b = new FireParticle(0, 0);
    // Drawing alone advances the fire; update() is never called here. If the two shared their
    // heat, b's single draw would show a's thirty steps as well.
    for (int i = 0; i < 30; ++i) a->draw(left);  // only a burns
    b->draw(right);
    int litLeft = 0, litRight = 0;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            litLeft += getpixel(left, x, y) != 0;
            litRight += getpixel(right, x, y) != 0;
        }
    }
    EXPECT_GT(litLeft, 10 * litRight);  // thirty steps against one
    EXPECT_GT(litRight, 0);             // the first draw already shows sparks
    delete a;                           // through the base pointer: frees the fire's bitmaps
    delete b;
    destroy_bitmap(left);
    destroy_bitmap(right);
}
