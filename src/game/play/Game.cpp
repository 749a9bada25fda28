#include "Game.h"

#include <algorithm>
#include <cstdio>

#include "AllegroTimer.h"
#include "Animation.h"
#include "ContentCheck.h"
#include "ContentFiles.h"
#include "FireParticle.h"
#include "Ghost.h"
#include "Music.h"
#include "Particle.h"
#include "Program.h"
#include "Screen.h"
#include "SoundLevel.h"
#include "SteadyClock.h"

using rules::kViewH;
using rules::kViewW;

namespace {

const std::uint64_t kTickNs = 1000000000u / 60u;
const std::uint64_t kNoteNs = 1000000000u;  // how long a key's note stays
const int kNoteY = 40;                      // the note's top row in the picture
int kNoteColour() { return makecol(255, 220, 0); }

}  // namespace

Game::Game() : Game(kDefaultCourse) {}

Game::Game(const std::string& coursePath)
    : buffer(nullptr),
      player(kCraftFile),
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
      tickRunNs(0),
      ticks(0),
      lastOutcome(Outcome::Playing),
      display(&plainScreen),
      music(nullptr),
      ghost(nullptr),
      practice(false),
      noteUntilNs(0),
      noteOnPause(false),
      resumeHint("press P to go on"),
      restartable(false),
      restartWanted(false),
      shakeWanted(false) {
    vorn::GameTimer::install_counter();
    buffer = create_bitmap(kViewW, kViewH);
    // Black where nothing has drawn yet, rather than whatever memory held.
    if (buffer != nullptr) clear_bitmap(buffer);
    if (buffer != nullptr) courseView = std::make_unique<vorn::MapView>(buffer);
    player.setAnimation(kCraftAnimations[rules::kFaceDown]);
    player.setX(rules::kStartX);
    player.setY(rules::kCraftY);
    cameraX = 0;
    cameraY = 0;
    direction = 0;
    spinTicks = 0;
    health = rules::kStartHealth;
    angle = 0;
    crashSound = vorn::ContentCheck::checked_load_sample(kCrashSoundFile);
    hudFont = vorn::ContentCheck::checked_load_font(kFontFile);
}

Game::~Game() {
    courseView.reset();
    if (buffer != nullptr) destroy_bitmap(buffer);
    if (crashSound != nullptr) destroy_sample(crashSound);
    if (hudFont != nullptr) destroy_font(hudFont);
    stopWatchingFocus();
}

// Paused or between capped frames, the loop sleeps instead of spinning.
void Game::startGame() {
    logicTimer.reset();
    nextFrameNs = steadyNowNs();
    // A key still held from before the play (the restart key, say) is no
    // press in it.
    if (restartable) playerInput.commands();
    for (;;) {
        const Commands command = playerInput.commands();
        if (command.quit || input->finished()) return;
        if (restartable && command.restart) {
            restartWanted = true;
            return;
        }
        if (!handleCommands(command)) return;
        if (paused) {
            showPaused();
            playerInput.poll();
            rest(10);
        } else if (logicTimer.logic()) {
            tickRunNs = steadyNowNs();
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
    shake.tick();
    if (ghost != nullptr) ghost->step(map);
    logicTimer.doLogic();
    particleManager.update();
    cameraY = rules::scroll(cameraY);
    ticks += 1;
    lastOutcome = rules::endOfTick(cameraY, map.getHeight(), health);
    return lastOutcome;
}

PlayEnd Game::getPlayEnd() const { return playEnd(lastOutcome, ticks, health); }

void Game::setScreen(Screen* shown) { display = shown != nullptr ? shown : &plainScreen; }

void Game::setInput(InputSource* source) { input = source != nullptr ? source : &playerInput; }

void Game::configure(const Settings& settings, const KeyBindings& keys) {
    playerInput.configure(keys, true);
    pauseOnFocusLoss = settings.pauseOnFocusLoss;
    maxFps = settings.maxFps;
    inPlay = settings;
    changed.clear();
    sound = Volume(settings.mute, settings.volume);
    // Full sound is the library's own level: nothing to set then.
    if (sound.muted() || sound.level() != kMaxVolume) applyVolume();
    if (pauseOnFocusLoss) watchFocus();
    const char* pauseKey = scancode_to_name(keys[static_cast<int>(Action::Pause)]);
    if (pauseKey != nullptr) resumeHint = std::string("press ") + pauseKey + " to go on";
    const char* restartKey = scancode_to_name(keys[static_cast<int>(Action::Restart)]);
    restartKeyName = restartKey != nullptr ? restartKey : "";
    shakeWanted = settings.screenShake;
}

void Game::setFrontEnd(bool canRestart) {
    look = std::make_unique<PlayLook>();
    restartable = canRestart;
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
    const rules::TickInput steering = input->read();
    const rules::Facing facing = rules::facing(steering);
    face(facing, kCraftAnimations[facing]);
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
    const int healthBefore = health;
    rules::crash(spinTicks, health);
    if (practice) health = healthBefore;
    if (shakeWanted) shake.crashed();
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
    drawGhost(buffer, frame);
    frame.craft = player.getImage();
    drawCraft(buffer, frame);
    frame.fps = logicTimer.lastFPS();
    drawTexts(buffer, frame);
    if (look != nullptr) look->drawHud(buffer, frame, progress(), spinTicks);
    if (noteShowing()) drawNote(buffer, frame);
    display->present(shakeWanted ? shake.shown(buffer) : buffer);
}

// Only after one of the player's keys: without one, the frame is the play's alone.
void Game::showNote(const std::string& text) {
    note = text;
    noteUntilNs = steadyNowNs() + kNoteNs;
    pauseShown = false;
}

bool Game::noteShowing() const { return !note.empty() && steadyNowNs() < noteUntilNs; }

// Yellow, near the top: apart from the white texts of the play.
void Game::drawNote(BITMAP* target, const Frame& frame) {
    drawText(target, frame, note.c_str(), target->w / 2, kNoteY, kNoteColour(), true);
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
    frame.view = courseView.get();
    if (ghost != nullptr) {
        frame.ghost = ghost->image();
        frame.ghostX = ghost->state().x;
        frame.ghostAngle = ghost->state().angle;
    }
    return frame;
}

// Written straight onto the screen, over the last frame shown; in the
// front end on a panel of its own.
void Game::showBanner(const char* text, int green_blue) {
    if (look != nullptr && buffer != nullptr) {
        display->present(look->withPanel(buffer, textFont(), text, {}));
    } else {
        display->presentCaption(buffer, textFont(), text, kViewH / 2,
                                makecol(255, green_blue, green_blue));
    }
    rest(2000);
}

// How much of the course lies behind, in thousandths: the scroll to the win.
int Game::progress() const {
    const int range = map.getHeight() - kViewH;
    return range > 0 ? static_cast<int>(std::min<long>(1000, cameraY * 1000L / range)) : 1000;
}

// Without our own font the texts still show, in the library's built-in one.
const FONT* Game::textFont() const { return hudFont != nullptr ? hudFont : font; }

bool Game::handleCommands(const Commands& command) {
    const bool focusGone = focusPause.shouldPause(windowLostFocus(), steadyNowNs());
    if (pauseOnFocusLoss && focusGone) setPaused(true);
    if (command.pause) setPaused(!paused);
    if (command.fullScreen && !switchScreen()) return false;
    if (command.mute) {
        changeSound(sound.toggleMute());
        showNote(sound.muted() ? "Sound off" : "Sound on");
    }
    if (command.volumeDown) changeSound(sound.down());
    if (command.volumeUp) changeSound(sound.up());
    if (command.volumeDown || command.volumeUp) showNote("Volume " + std::to_string(sound.level()));
    // The note goes from the paused picture when its time is up.
    if (paused && noteOnPause && !noteShowing()) pauseShown = false;
    return true;
}

// Both clocks stop: the ticks due when pausing are due again on resuming, no
// more, and the craft's animation goes on from the frame it showed.
void Game::setPaused(bool on) {
    if (on == paused) return;
    paused = on;
    pauseShown = false;
    if (music != nullptr) music->pause(on);
    vorn::STimer* clock = vorn::Animation::timer;
    if (on) {
        logicTimer.pause();
        if (clock != nullptr) clock->pause();
    } else {
        logicTimer.unPause();
        if (clock != nullptr) clock->unPause();
        nextFrameNs = steadyNowNs();
    }
}

// The last frame drawn, with the word over it; shown once, not redrawn, so
// nothing in it moves and no fire burns on.
void Game::showPaused() {
    if (pauseShown || buffer == nullptr || screen == nullptr) return;
    const FONT* text = textFont();
    if (look != nullptr) {
        noteOnPause = noteShowing();
        const bool canRestart = restartable && !restartKeyName.empty();
        std::vector<std::string> lines = {
            resumeHint,
            canRestart ? "Esc: quit   " + restartKeyName + ": start again" : "Esc: quit"};
        if (noteOnPause) lines.push_back(note);
        display->present(look->withPanel(buffer, text, "PAUSED", lines));
        pauseShown = true;
        return;
    }
    const int white = makecol(255, 255, 255);
    std::vector<Caption> lines = {{"PAUSED", kViewH / 2 - text_height(text) / 2, white},
                                  {resumeHint, kViewH / 2 + text_height(text), white}};
    noteOnPause = noteShowing();
    if (noteOnPause) lines.push_back({note, kNoteY, kNoteColour()});
    display->presentCaptions(buffer, text, lines);
    pauseShown = true;
}

bool Game::switchScreen() {
    if (!display->toggle()) {
        complain("no screen could be set; the play ends");
        return false;
    }
    pauseShown = false;
    // The switch takes the focus away and gives it to the new screen: that is
    // no loss of the player's.
    focusPause.screenSwitched(steadyNowNs());
    if (pauseOnFocusLoss) watchFocus();
    showNote(is_windowed_mode() ? "Window" : "Full screen");
    inPlay.fullscreen = display->placement().fullscreen;
    noteChange(settingRow(&Settings::fullscreen));
    return true;
}

void Game::changeSound(Volume::Change change) {
    applyVolume();
    inPlay.mute = sound.muted();
    inPlay.volume = sound.level();
    if (change.mute) noteChange(settingRow(&Settings::mute));
    if (change.level) noteChange(settingRow(&Settings::volume));
}

void Game::noteChange(const SettingRow& row) {
    const int index = rowIndex(row);
    for (int already : changed) {
        if (already == index) return;
    }
    changed.push_back(index);
}

void Game::applyVolume() { applySoundLevel(sound.muted(), sound.level()); }

// Uncapped, every pass that runs no tick draws. Capped, frames are due at
// fixed steps of steady time; after a stall the steps start again from now
// rather than catching up with a burst.
bool Game::frameDue() {
    if (maxFps <= 0) return true;
    const std::uint64_t now = steadyNowNs();
    if (now < nextFrameNs) return false;
    const std::uint64_t step = 1000000000u / static_cast<std::uint64_t>(maxFps);
    nextFrameNs = nextFrameNs + step > now ? nextFrameNs + step : now + step;
    return true;
}

// Until the next capped frame or the tick expected next (one tick after the
// last one ran; a late guess only makes that tick run a little late, never
// lost), whichever comes first; at least 1 ms, at most one tick.
void Game::restUntilDue() {
    const std::uint64_t now = steadyNowNs();
    std::uint64_t wake = tickRunNs + kTickNs;
    if (nextFrameNs < wake) wake = nextFrameNs;
    std::uint64_t ms = wake > now ? (wake - now + 999999u) / 1000000u : 1u;
    if (ms > kTickNs / 1000000u) ms = kTickNs / 1000000u;
    rest(static_cast<unsigned int>(ms));
}
