// The sound as the player sets it in play: the mute key turns it off and on,
// the volume keys step the level by kVolumeStep within 0..kMaxVolume
// (steppedLevel, as the Options page steps it) and turn a
// muted sound on again. Each change says what it changed, so that only that
// is remembered in the settings file.
#ifndef VOLUME_H
#define VOLUME_H

#include "Settings.h"

class Volume {
public:
    // What one key changed.
    struct Change {
        bool mute = false;   // muted() changed
        bool level = false;  // level() changed
    };

    Volume(bool muted, int level);  // level 0..kMaxVolume

    Change toggleMute();
    Change down();
    Change up();

    bool muted() const { return isMuted; }
    int level() const { return percent; }
    // What the library's set_volume takes: 0..255, 0 when muted.
    int libraryLevel() const;

private:
    Change set(bool mute, int newLevel);

    bool isMuted;
    int percent;  // 0..kMaxVolume
};

#endif
