/*
 * Loops one sample on a voice that play allocates and stop gives back. The voice number carries
 * the state: while it is negative there is nothing to set, hold or stop.
 */
#include "Music.h"

#include "ContentCheck.h"
#include "Settings.h"
#include "SoundLevel.h"

namespace {

const int kCentre = 128;  // pan: both speakers alike

}  // namespace

Music::Music(const char* file)
    : sample(vorn::ContentCheck::checked_load_sample(file)), voice(-1), paused(false) {}

Music::~Music() {
    // The voice goes first, since it plays from the sample's memory.
    stop();
    if (sample != nullptr) destroy_sample(sample);
}

void Music::play(int volume) {
    if (sample == nullptr) return;
    if (voice < 0) {
        voice = allocate_voice(sample);
        // With no voice free the track stays silent, and a later play tries again.
        if (voice < 0) return;
        voice_set_playmode(voice, PLAYMODE_LOOP);
        voice_set_pan(voice, kCentre);
        voice_set_volume(voice, libraryLevel(volume));
        // A track paused before it had a voice waits for pause(false) to start it.
        if (!paused) voice_start(voice);
        return;
    }
    setVolume(volume);
}

void Music::setVolume(int volume) {
    if (voice >= 0) voice_set_volume(voice, libraryLevel(volume));
}

void Music::pause(bool on) {
    if (on == paused) return;
    paused = on;
    if (voice < 0) return;
    if (on) {
        voice_stop(voice);
    } else {
        voice_start(voice);
    }
}

void Music::stop() {
    if (voice < 0) return;
    deallocate_voice(voice);
    voice = -1;
}
