#include "SoundLevel.h"

#include <allegro.h>

#include "Volume.h"

void applySoundLevel(bool mute, int volume) { set_volume(Volume(mute, volume).libraryLevel(), -1); }
