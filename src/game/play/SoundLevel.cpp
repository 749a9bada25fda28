/*
 * Limits a volume to its range, then scales it to Allegro's 0..255; -1 leaves the MIDI volume
 * unchanged.
 */
#include "SoundLevel.h"

#include <allegro.h>

#include "Settings.h"
#include "Volume.h"

int libraryLevel(int volume) {
    if (volume < 0) volume = 0;
    if (volume > kMaxVolume) volume = kMaxVolume;
    return volume * 255 / kMaxVolume;
}

void applySoundLevel(bool mute, int volume) { set_volume(Volume(mute, volume).libraryLevel(), -1); }
