// The level of this program's sound, from the player's mute and volume:
// the library's level for our voices only, never the system mixer.
#ifndef SOUND_LEVEL_H
#define SOUND_LEVEL_H

// What the library's levels take, 0..255, for a level of 0..kMaxVolume
// (Settings.h; outside that range it is kept within it).
int libraryLevel(int volume);

// volume: 0..kMaxVolume.
void applySoundLevel(bool mute, int volume);

#endif
