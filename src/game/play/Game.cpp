#include "Game.h"

#include <chrono>
#include <cstdio>

#include "AllegroTimer.h"
#include "Animation.h"
#include "ContentCheck.h"
#include "FireParticle.h"
#include "Particle.h"
#include "Program.h"
#include "Screen.h"

using rules::kViewH;
using rules::kViewW;

namespace {

const std::uint64_t kTickNs = 1000000000u / 60u;

std::uint64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Game::Game() : Game("test.map") {}

Game::Game(const std::string& coursePath)
    : buffer(nullptr),
      player("player.xml"),
      crashSound(nullptr),
      hudFont(nullptr),
      map(coursePath),
      input(&playerInput),
      paused(false),
      pauseShown(false),
      pauseOnFocusLoss(false),
      sound(false, kMaxVolume),
      maxFps(0),
      nextFrameNs(0),
      settingsFile(nullptr),
      tickRunNs(0),
      ticks(0),
      lastOutcome(Outcome::Playing) {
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
    crashSound = vorn::ContentCheck::checked_load_sample("crash.wav");
    hudFont = vorn::ContentCheck::checked_load_font("galtfont.pcx");
}

Game::~Game() {
    if (buffer != nullptr) destroy_bitmap(buffer);
    if (crashSound != nullptr) destroy_sample(crashSound);
    if (hudFont != nullptr) destroy_font(hudFont);
    stopWatchingFocus();
}

// Paused or between capped frames, the loop sleeps instead of spinning.
void Game::startGame() {
    logicTimer.reset();
    nextFrameNs = nowNs();
    for (;;) {
        const Commands command = playerInput.commands();
        if (command.quit || input->finished()) return;
        if (!handleCommands(command)) return;
        if (paused) {
            showPaused();
            playerInput.poll();
            rest(10);
        } else if (logicTimer.logic()) {
            tickRunNs = nowNs();
            const Outcome outcome = runTick();
            if (outcome == Outcome::Won) return showBanner("YOU WIN!", 0);
            if (outcome == Outcome::Lost) return showBanner("YOU LOSE!", 255);
        } else if (frameDue()) {
            drawGame();
            logicTimer.updateFPS(1);
        } else {
            restUntilDue();
        }
    }
}

Game::Outcome Game::runTick() {
    updateGame();
    logicTimer.doLogic();
    particleManager.update();
    cameraY = rules::scroll(cameraY);
    ticks += 1;
    lastOutcome = rules::endOfTick(cameraY, map.getHeight(), health);
    return lastOutcome;
}

PlayEnd Game::getPlayEnd() const { return playEnd(lastOutcome, ticks, health); }

void Game::setInput(InputSource* source) { input = source != nullptr ? source : &playerInput; }

void Game::configure(const Settings& settings, const KeyBindings& keys, SettingsFile* file) {
    playerInput.configure(keys, true);
    pauseOnFocusLoss = settings.pauseOnFocusLoss;
    maxFps = settings.maxFps;
    settingsFile = file;
    sound = Volume(settings.mute, settings.volume);
    // Full sound is the library's own level: nothing to set then.
    if (sound.muted() || sound.level() != kMaxVolume) applyVolume();
    if (pauseOnFocusLoss) watchFocus();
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
    if (!rules::testsCollision(spinTicks)) return;
    if (rules::touchesSolid(map, player.getX(), player.getY() + cameraY)) crash();
}

void Game::crash() {
    rules::crash(spinTicks, health);
    particleManager.addParticle(new vorn::FireParticle(player.getX() - 16, player.getY()));
    // Pan 128 is the centre: the craft is in the middle of the picture, and
    // the library's pan 0 would put the crash in the left speaker alone.
    if (crashSound != nullptr) play_sample(crashSound, 255, 128, 1000, 0);
}

void Game::spin() { rules::spin(spinTicks, angle); }

// The craft's image is asked for only when the craft is drawn, over the
// course and the particles (asking reads the animation clock), and the
// frame counter only when the texts are.
void Game::drawGame() {
    if (buffer == nullptr) return;
    Frame frame = currentFrame();
    drawGround(buffer, frame);
    frame.craft = player.getImage();
    drawCraft(buffer, frame);
    frame.fps = logicTimer.lastFPS();
    drawTexts(buffer, frame);
    blit(buffer, screen, 0, 0, 0, 0, buffer->w, buffer->h);
}

Frame Game::currentFrame() {
    Frame frame{};
    frame.map = &map;
    frame.particles = &particleManager;
    frame.craft = nullptr;
    frame.craftX = player.getX();
    frame.craftY = player.getY();
    frame.craftAngle = angle;
    frame.health = health;
    frame.fps = 0;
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

bool Game::handleCommands(const Commands& command) {
    if (pauseOnFocusLoss && focusPause.shouldPause(windowLostFocus(), nowNs())) setPaused(true);
    if (command.pause) setPaused(!paused);
    if (command.fullScreen && !switchScreen()) return false;
    if (command.mute) changeSound(sound.toggleMute());
    if (command.volumeDown) changeSound(sound.down());
    if (command.volumeUp) changeSound(sound.up());
    return true;
}

// Both clocks stop: the ticks due when pausing are due again on resuming, no
// more, and the craft's animation goes on from the frame it showed.
void Game::setPaused(bool on) {
    if (on == paused) return;
    paused = on;
    pauseShown = false;
    vorn::STimer* clock = vorn::Animation::timer;
    if (on) {
        logicTimer.pause();
        if (clock != nullptr) clock->pause();
    } else {
        logicTimer.unPause();
        if (clock != nullptr) clock->unPause();
        nextFrameNs = nowNs();
    }
}

// The last frame drawn, with the word over it; shown once, not redrawn, so
// nothing in it moves and no fire burns on.
void Game::showPaused() {
    if (pauseShown || buffer == nullptr || screen == nullptr) return;
    blit(buffer, screen, 0, 0, 0, 0, buffer->w, buffer->h);
    const FONT* text = textFont();
    textout_centre_ex(screen, text, "PAUSED", SCREEN_W / 2, SCREEN_H / 2 - text_height(text) / 2,
                      makecol(255, 255, 255), -1);
    pauseShown = true;
}

bool Game::switchScreen() {
    if (!toggleScreen()) {
        complain("no screen could be set; the play ends");
        return false;
    }
    pauseShown = false;
    if (pauseOnFocusLoss) watchFocus();
    std::string message;
    if (settingsFile != nullptr) {
        remember(settingsFile->rememberFullscreen(is_windowed_mode() == 0, message), message);
    }
    return true;
}

void Game::changeSound(Volume::Change change) {
    applyVolume();
    if (settingsFile == nullptr) return;
    std::string message;
    if (change.mute) remember(settingsFile->rememberMute(sound.muted(), message), message);
    if (change.level) remember(settingsFile->rememberVolume(sound.level(), message), message);
}

// The library's level for this program's sound only, never the system mixer.
void Game::applyVolume() { set_volume(sound.libraryLevel(), -1); }

// Uncapped, every pass that runs no tick draws. Capped, frames are due at
// fixed steps of steady time; after a stall the steps start again from now
// rather than catching up with a burst.
bool Game::frameDue() {
    if (maxFps <= 0) return true;
    const std::uint64_t now = nowNs();
    if (now < nextFrameNs) return false;
    const std::uint64_t step = 1000000000u / static_cast<std::uint64_t>(maxFps);
    nextFrameNs = nextFrameNs + step > now ? nextFrameNs + step : now + step;
    return true;
}

// Until the next capped frame or the tick expected next (one tick after the
// last one ran; a late guess only makes that tick run a little late, never
// lost), whichever comes first; at least 1 ms, at most one tick.
void Game::restUntilDue() {
    const std::uint64_t now = nowNs();
    std::uint64_t wake = tickRunNs + kTickNs;
    if (nextFrameNs < wake) wake = nextFrameNs;
    std::uint64_t ms = wake > now ? (wake - now + 999999u) / 1000000u : 1u;
    if (ms > kTickNs / 1000000u) ms = kTickNs / 1000000u;
    rest(static_cast<unsigned int>(ms));
}

void Game::remember(bool saved, const std::string& message) {
    if (!saved) std::fprintf(stderr, "%s\n", message.c_str());
}
