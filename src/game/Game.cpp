#include "Game.h"

#include <cstdio>

#include "CloseButton.h"
#include "FireParticle.h"
#include "Particle.h"

using rules::kViewH;
using rules::kViewW;

Game::Game() : Game("test.map") {}

Game::Game(const std::string& coursePath)
    : buffer(nullptr),
      player("player.xml"),
      crashSound(nullptr),
      hudFont(nullptr),
      map(coursePath),
      input(&keyboard),
      ticks(0),
      outcome(Outcome::Playing) {
    vorn::GameTimer::install_counter();
    buffer = create_bitmap(kViewW, kViewH);
    // Black where nothing has drawn yet, rather than whatever memory held.
    if (buffer != nullptr) clear_bitmap(buffer);
    player.setAnimation("Down");
    player.setX(rules::kStartX);
    player.setY(rules::kCraftY);
    cameraX = 0;
    cameraY = 0;
    direction = 0;
    spinTicks = 0;
    health = rules::kStartHealth;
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
        if (key[KEY_ESC] || closeRequested() || input->finished()) return;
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
    cameraY += rules::kScrollPerTick;
    ticks += 1;
    outcome = rules::endOfTick(cameraY, map.getHeight(), health);
    return outcome;
}

PlayEnd Game::getPlayEnd() const {
    PlayEnd end;
    end.kind = outcome == Outcome::Won    ? EndKind::Won
               : outcome == Outcome::Lost ? EndKind::Lost
                                          : EndKind::Quit;
    end.tick = ticks;
    end.health = health;
    return end;
}

void Game::setInput(InputSource* source) { input = source != nullptr ? source : &keyboard; }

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
    static const char* const kAnimations[] = {"Down", "Right", "Left"};
    const rules::TickInput steering = input->read();
    const rules::Facing facing = rules::facing(steering);
    face(facing, kAnimations[facing]);
    player.setX(rules::steer(player.getX(), steering));
}

void Game::face(int newDirection, const char* animation) {
    if (direction == newDirection) return;
    player.setAnimation(animation);
    direction = newDirection;
}

void Game::addSmoke() {
    particleManager.addParticle(new vorn::Particle(player.getX() + 8, player.getY()));
}

void Game::testCollision() {
    if (spinTicks != 0) return;
    if (rules::touchesSolid(map, player.getX(), player.getY() + cameraY)) crash();
}

void Game::crash() {
    spinTicks = rules::kSpinTicks;
    health -= 1;
    particleManager.addParticle(new vorn::FireParticle(player.getX() - 16, player.getY()));
    // Pan 128 is the centre: the craft is in the middle of the picture, and
    // the library's pan 0 would put the crash in the left speaker alone.
    if (crashSound != nullptr) play_sample(crashSound, 255, 128, 1000, 0);
}

void Game::spin() { rules::spin(spinTicks, angle); }

void Game::drawGame() {
    if (buffer == nullptr) return;
    map.drawMap(buffer, 0, 0, kViewW, kViewH);
    particleManager.draw(buffer);
    drawCraft();
    drawTexts();
    blit(buffer, screen, 0, 0, 0, 0, buffer->w, buffer->h);
}

void Game::drawCraft() {
    BITMAP* image = player.getImage();
    if (image == nullptr) return;
    if (angle != 0) {
        rotate_sprite(buffer, image, player.getX(), player.getY(), itofix(angle));
    } else {
        draw_sprite(buffer, image, player.getX(), player.getY());
    }
}

// Formatted here rather than by the library's printf, which allocates on
// every call: a frame allocates nothing.
void Game::drawTexts() {
    const int white = makecol(255, 255, 255);
    char text[32];
    std::snprintf(text, sizeof text, "Health: %d%%", health * 10);
    textout_ex(buffer, textFont(), text, 0, 0, white, -1);
    std::snprintf(text, sizeof text, "FPS: %d", logicTimer.lastFPS());
    textout_ex(buffer, textFont(), text, buffer->w - 150, 0, white, -1);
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
