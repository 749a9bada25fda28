// The music track: one sample ("music.wav" in the content folder), looped
// on a voice of its own at its own volume. The title and the play share one
// Music, so the track runs on from the one into the other without a break.
//
// The file is read through the content check like every sound: missing or
// refused (one line on stderr, said by the check), there is no music and
// every call does nothing. Muting and the overall volume are the library's
// level for all of the program's sound (set_volume), so M silences the music
// with everything else; pausing the play pauses the track where it is.
//
// Owns the sample and its voice; needs the sound system installed before it
// is built, and is destroyed before the sound system is removed.
#ifndef CANYON_MUSIC_H
#define CANYON_MUSIC_H

#include <allegro.h>

#include "ContentFiles.h"

class Music {
public:
    // Loads the track; nothing plays yet.
    explicit Music(const char* file = kMusicFile);
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    bool loaded() const { return sample != nullptr; }
    bool playing() const { return voice >= 0 && !paused; }

    // Starts the loop from its beginning at volume (0..100), or, if it is
    // already running, only sets the volume.
    void play(int volume);
    void setVolume(int volume);  // 0..100
    // Holds the track where it is (true) or goes on from there (false).
    void pause(bool on);
    void stop();

private:
    SAMPLE* sample;  // owned; null: no music
    int voice;       // owned voice playing the sample, -1 when none
    bool paused;
};

#endif
