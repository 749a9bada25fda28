// The level of this program's sound, from the player's mute and volume:
// the library's level for our voices only, never the system mixer.
#ifndef SOUND_LEVEL_H
#define SOUND_LEVEL_H

// volume: 0..kMaxVolume (Settings.h).
void applySoundLevel(bool mute, int volume);

#endif
