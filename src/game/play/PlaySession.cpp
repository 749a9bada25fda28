/*
 * Sets up one play from a request, runs it to its end and copies out what the caller needs before
 * the Game is destroyed. A second function merges the settings changed in play into the settings
 * file.
 */
#include "PlaySession.h"

#include <memory>

#include "AllegroTimer.h"
#include "Animation.h"
#include "Game.h"
#include "Ghost.h"
#include "Music.h"
#include "Program.h"
#include "Replay.h"
#include "ReplayInput.h"
#include "Splash.h"

PlayResult runPlay(const PlayRequest& request, Screen& display, Music* music) {
    PlayResult result;
    {
        Game game(request.course);
        game.configure(request.settings, request.keys);
        game.setScreen(&display);
        game.setMusic(music);
        game.setPractice(request.practice);
        // The restart key is given only when the player steers, not when a run is played back.
        if (request.frontEnd) game.setFrontEnd(request.playback == nullptr);
        std::unique_ptr<Ghost> ghost;
        if (request.ghost != nullptr) ghost = std::make_unique<Ghost>(*request.ghost);
        game.setGhost(ghost.get());
        ReplayInput playback(request.playback != nullptr ? *request.playback
                                                         : std::vector<rules::TickInput>());
        if (request.playback != nullptr) game.setInput(&playback);
        // Wraps whatever steers at this point, so it has to come after the playback is set; a
        // recorded playback then passes through it too. Without recording it gets a limit of 0 and
        // is not put in the play's path.
        RecordingInput recorder(game.getInput(), request.record ? replay::kMaxTicks : 0);
        if (request.record) game.setInput(&recorder);
        if (request.splash) showSplash(display);
        // A track already running from before only takes the new volume here and does not start
        // over.
        if (music != nullptr && request.settings.music) music->play(request.settings.musicVolume);
        game.startGame();
        result.end = game.getPlayEnd();
        result.ticks = recorder.ticks();
        result.settings = game.playedSettings();
        result.changed = game.changedSettings();
        result.restart = game.restartAsked();
    }
    // A play ended while paused leaves the craft's clock stopped.
    if (vorn::Animation::timer != nullptr) vorn::Animation::timer->unPause();
    return result;
}

bool rememberChanges(SettingsFile& file, const PlayResult& result) {
    if (result.changed.empty()) return true;
    // Starts from what the file holds and copies over only the changed rows, so settings that
    // differed just for this play are not written.
    Settings saved = file.saved();
    for (int row : result.changed) copySetting(settingRows()[row], result.settings, saved);
    std::string message;
    if (file.remember(saved, message)) return true;
    say({message});
    return false;
}
