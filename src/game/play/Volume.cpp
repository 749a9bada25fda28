#include "Volume.h"

#include "Settings.h"

Volume::Volume(bool muted, int level) : isMuted(muted), percent(level) {}

Volume::Change Volume::toggleMute() { return set(!isMuted, percent); }

Volume::Change Volume::down() { return set(false, percent > kStep ? percent - kStep : 0); }

Volume::Change Volume::up() {
    return set(false, percent + kStep < kMaxVolume ? percent + kStep : kMaxVolume);
}

int Volume::libraryLevel() const { return isMuted ? 0 : percent * 255 / kMaxVolume; }

Volume::Change Volume::set(bool mute, int newLevel) {
    Change change;
    change.mute = mute != isMuted;
    change.level = newLevel != percent;
    isMuted = mute;
    percent = newLevel;
    return change;
}
