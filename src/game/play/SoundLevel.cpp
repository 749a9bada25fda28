#include "SoundLevel.h"

#include <allegro.h>

#include "Settings.h"

void applySoundLevel(bool mute, int volume) {
    set_volume(mute ? 0 : volume * 255 / kMaxVolume, -1);
}
