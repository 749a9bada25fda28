/*
 * Builds the scene the frame benchmarks draw and returns it to a known state between measurements.
 * The course is written to a temporary directory and loaded back from there, while HeavyScene
 * fills a particle manager with puffs and blazes of staggered ages. Stage holds both: frameOf
 * picks a map and particles, drawFrame renders them into back, and present copies back to front.
 * Setup can leave null pointers behind, so ready must return true before anything is drawn.
 */
#include "Scene.h"

#include <cstdlib>

#include "Content.h"

namespace vorn_bench {

namespace {
const int kCraftX = 312;
const int kCraftY = 256;
const int kSpinAngle = 96;  // a craft midway through its crash spin
const int kFireWarmUp = 120;

// Every cell has a tile, so the whole view is drawn.
int courseCell(int column, int row) { return (column * 7 + row * 13) % 100; }

std::unique_ptr<vorn::Map> loadCourse() {
    vorn_content::TempDir dir;
    if (!dir.ok()) return nullptr;
    if (!vorn_content::writeCourse(dir.path(), "course.map", "tiles.bmp", 20, 200, courseCell)) {
        return nullptr;
    }
    // Declared after dir and so destroyed before it: the process is back in its old directory when
    // the temporary one is removed.
    vorn_content::WorkingDirectory inside(dir.path());
    auto course = std::make_unique<vorn::Map>("course.map");
    course->moveCamera(0, kCameraY);
    return course;
}

void bury(BITMAP*& bitmap) {
    if (bitmap != nullptr) destroy_bitmap(bitmap);
    bitmap = nullptr;
}
}  // namespace

// Ages the puff through real updates, so position and life match that age. this-> is needed
// because the parameters hide the members.
Puff::Puff(int x, int y, int age) : Particle(x, y) {
    for (int tick = 0; tick < age; ++tick) Particle::update();
    startX = this->x, startY = this->y, startLife = life;
}

void Puff::rewind() { x = startX, y = startY, life = startLife; }

Blaze::Blaze(int x, int y, int age) : FireParticle(x, y) {
    // Only the life is shortened, so the blaze stays at the place it was given.
    life -= age;
    // A fresh fire is cold and draws almost nothing; burn it in first.
    BITMAP* scratch = create_bitmap(96, 96);
    for (int step = 0; step < kFireWarmUp; ++step) FireParticle::draw(scratch);
    if (scratch != nullptr) destroy_bitmap(scratch);
    startX = this->x, startY = this->y, startLife = life;
}

// The flames themselves are not reset, so the fire stays burnt in.
void Blaze::rewind() { x = startX, y = startY, life = startLife; }

HeavyScene::HeavyScene(BITMAP* smoke) {
    vorn::Particle::image = smoke;
    // A fixed seed, so that whatever draws from rand gets the same numbers on every run.
    std::srand(2024);
    for (int k = 0; k < kFires; ++k) {
        blazes.push_back(new Blaze(112 + 48 * k, kCraftY - 28 * k, 32 * k));
        particles.addParticle(blazes.back());
    }
    // Ages run from 58 down to 0, which puts the oldest puff first.
    for (int age = kPuffs - 1; age >= 0; --age) {
        puffs.push_back(new Puff(kCraftX + 8, kCraftY, age));
        particles.addParticle(puffs.back());
    }
}

void HeavyScene::rewind() {
    for (Puff* puff : puffs) puff->rewind();
    for (Blaze* blaze : blazes) blaze->rewind();
}

Stage::Stage()
    : smoke(vorn_content::makeSmoke()),
      craft(vorn_content::makeCraft()),
      back(create_bitmap_ex(32, kViewW, kViewH)),
      front(create_bitmap_ex(32, kViewW, kViewH)),
      course(loadCourse()),
      noCourse("") {
    if (smoke != nullptr) scene = std::make_unique<HeavyScene>(smoke);
    if (back != nullptr) view = std::make_unique<vorn::MapView>(back);
    if (back != nullptr) clear_bitmap(back);
    if (front != nullptr) clear_bitmap(front);
    for (int k = 0; k < kFires; ++k) {
        fires.push_back(std::make_unique<vorn::Fire>(96, 96, 0, 255, nullptr));
        for (int step = 0; step < kFireWarmUp; ++step) fires.back()->update_fire();
    }
}

Stage::~Stage() {
    // The view works on back and the puffs share smoke, so both users go before the bitmaps. The
    // shared image pointer is cleared so that it does not outlive smoke.
    view.reset();
    scene.reset();
    fires.clear();
    vorn::Particle::image = nullptr;
    bury(smoke);
    bury(craft);
    bury(back);
    bury(front);
}

bool Stage::ready() {
    if (!smoke || !craft || !back || !front || !course || !scene) return false;
    clear_bitmap(back);
    course->drawMap(back, 0, 0, kViewW, kViewH);
    rewindCourse();
    // back was cleared to 0, so a non-zero pixel in two opposite corners shows that the course
    // covered the view.
    return getpixel(back, 0, 0) != 0 && getpixel(back, kViewW - 1, kViewH - 1) != 0;
}

void Stage::drawHeavyFrame() {
    drawFrame(back, frameOf(*course, scene->particles));
    present();
}

void Stage::drawCourseFrame() {
    drawFrame(back, frameOf(*course, noParticles));
    present();
}

// Over 4000 pixels of the 200-row course, then back to the start: one
// frame in a thousand draws the whole course.
void Stage::scroll() {
    // 4 divides 4000, so the offset returns to exactly 0 after 1000 calls. Its largest value,
    // 3996, puts the bottom of the view at 1251 + 3996 + 480 = 5727, inside the 6400 pixels of the
    // course.
    scrolled = (scrolled + 4) % 4000;
    course->moveCamera(0, kCameraY + scrolled);
}

void Stage::rewindCourse() {
    scrolled = 0;
    if (course != nullptr) course->moveCamera(0, kCameraY);
    if (view != nullptr) view->forget();
}

void Stage::drawCraftAndTexts() { drawFrame(back, frameOf(noCourse, noParticles)); }

void Stage::present() { blit(back, front, 0, 0, 0, 0, back->w, back->h); }

// A craft midway through its crash spin, 3 health points, 60 frames a second.
Frame Stage::frameOf(vorn::Map& map, vorn::ParticleManager& particles) {
    Frame frame{};
    frame.map = &map;
    frame.particles = &particles;
    frame.craft = craft;
    frame.craftX = kCraftX;
    frame.craftY = kCraftY;
    frame.craftAngle = kSpinAngle;
    frame.health = 3;
    frame.fps = 60;
    frame.font = font;
    // The view tracks only the real course; noCourse is drawn without one.
    frame.view = &map == course.get() ? view.get() : nullptr;
    return frame;
}

}  // namespace vorn_bench
