/*
 * Holds mute and level; each key goes through set(), which must compare before it stores. down()
 * and up() also clear the mute.
 */
#include "Volume.h"

#include "Settings.h"
#include "SoundLevel.h"

Volume::Volume(bool muted, int level) : isMuted(muted), percent(level) {}

Volume::Change Volume::toggleMute() { return set(!isMuted, percent); }

Volume::Change Volume::down() { return set(false, steppedLevel(percent, -1)); }

Volume::Change Volume::up() { return set(false, steppedLevel(percent, 1)); }

// Without the :: the member's own name would hide the free function.
int Volume::libraryLevel() const { return isMuted ? 0 : ::libraryLevel(percent); }

Volume::Change Volume::set(bool mute, int newLevel) {
    Change change;
    change.mute = mute != isMuted;
    change.level = newLevel != percent;
    isMuted = mute;
    percent = newLevel;
    return change;
}
