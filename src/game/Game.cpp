#include "Game.h"

#include <cstdio>

#include "FireParticle.h"
#include "Particle.h"

namespace {
const int kStartX = 312;
const int kCraftY = 256;
const int kLeftLimit = 128;
const int kRightLimit = 480;
const int kSteerStep = 8;
const int kViewW = 640;
const int kViewH = 480;
const int kCell = 32;
}  // namespace

Game::Game()
    : buffer(nullptr),
      player("player.xml"),
      crashSound(nullptr),
      hudFont(nullptr),
      map("test.map") {
    vorn::GameTimer::install_counter();
    buffer = create_bitmap(kViewW, kViewH);
    // Black where nothing has drawn yet, rather than whatever memory held.
    if (buffer != nullptr) clear_bitmap(buffer);
    player.setAnimation("Down");
    player.setX(kStartX);
    player.setY(kCraftY);
    cameraX = 0;
    cameraY = 0;
    direction = 0;
    spinTicks = 0;
    health = 10;
    angle = 0;
    crashSound = load_sample("crash.wav");
    hudFont = load_font("galtfont.pcx", nullptr, nullptr);
}

Game::~Game() {
    if (buffer != nullptr) destroy_bitmap(buffer);
    if (crashSound != nullptr) destroy_sample(crashSound);
    if (hudFont != nullptr) destroy_font(hudFont);
}

void Game::startGame() {
    logicTimer.reset();
    for (;;) {
        if (key[KEY_ESC]) return;
        if (logicTimer.logic()) {
            const Outcome outcome = runTick();
            if (outcome == Outcome::Won) return showBanner("YOU WIN!", 0);
            if (outcome == Outcome::Lost) return showBanner("YOU LOSE!", 255);
        } else {
            drawGame();
            logicTimer.updateFPS(1);
        }
    }
}

Game::Outcome Game::runTick() {
    updateGame();
    logicTimer.doLogic();
    particleManager.update();
    cameraY += kScrollPerTick;
    if (cameraY >= map.getHeight() - kViewH) return Outcome::Won;
    if (health == 0) return Outcome::Lost;
    return Outcome::Playing;
}

void Game::updateGame() {
    steer();
    addSmoke();
    map.moveCamera(cameraX, cameraY);
    testCollision();
    spin();
}

// An animation is selected only when the direction changes: selecting
// restarts the shared animation clock.
void Game::steer() {
    if (key[KEY_RIGHT]) {
        face(1, "Right");
        player.setX(player.getX() + kSteerStep);
        if (player.getX() > kRightLimit - 1) player.setX(kRightLimit);
    } else if (key[KEY_LEFT]) {
        face(2, "Left");
        player.setX(player.getX() - kSteerStep);
        if (player.getX() <= kLeftLimit) player.setX(kLeftLimit);
    } else {
        face(0, "Down");
    }
}

void Game::face(int newDirection, const char* animation) {
    if (direction == newDirection) return;
    player.setAnimation(animation);
    direction = newDirection;
}

void Game::addSmoke() {
    particleManager.addParticle(new vorn::Particle(player.getX() + 8, player.getY()));
}

bool Game::touchesSolid(const vorn::Map& map, int x, int mapY) {
    const int c = x / kCell;
    const int r = mapY / kCell;
    const int columns = (x % kCell != 0) ? 2 : 1;
    for (int dc = 0; dc < columns; ++dc) {
        for (int dr = 0; dr < 2; ++dr) {
            if (map.getTile(c + dc, r + dr) > kSolidAbove) return true;
        }
    }
    return false;
}

void Game::testCollision() {
    if (spinTicks != 0) return;
    if (touchesSolid(map, player.getX(), player.getY() + cameraY)) crash();
}

void Game::crash() {
    spinTicks = kSpinTicks;
    health -= 1;
    particleManager.addParticle(new vorn::FireParticle(player.getX() - 16, player.getY()));
    // Pan 128 is the centre: the craft is in the middle of the picture, and
    // the library's pan 0 would put the crash in the left speaker alone.
    if (crashSound != nullptr) play_sample(crashSound, 255, 128, 1000, 0);
}

void Game::spin() {
    if (spinTicks == 0) return;
    spinTicks -= 1;
    angle += 8;
    if (spinTicks == 0) angle = 0;
}

void Game::drawGame() {
    if (buffer == nullptr) return;
    drawFrame(buffer, currentFrame());
    blit(buffer, screen, 0, 0, 0, 0, buffer->w, buffer->h);
}

Frame Game::currentFrame() {
    Frame frame{};
    frame.map = &map;
    frame.particles = &particleManager;
    frame.craft = player.getImage();
    frame.craftX = player.getX();
    frame.craftY = player.getY();
    frame.craftAngle = angle;
    frame.health = health;
    frame.fps = logicTimer.lastFPS();
    frame.font = textFont();
    return frame;
}

// Written straight onto the screen, over the last frame shown.
void Game::showBanner(const char* text, int green_blue) {
    if (screen != nullptr) {
        textout_centre_ex(screen, textFont(), text, SCREEN_W / 2, SCREEN_H / 2,
                          makecol(255, green_blue, green_blue), -1);
    }
    rest(2000);
}

// Without our own font the texts still show, in the library's built-in one.
const FONT* Game::textFont() const { return hudFont != nullptr ? hudFont : font; }
