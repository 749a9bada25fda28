#include "Screen.h"

#include <allegro.h>

#include <cstdio>

#include "Rules.h"

namespace {

bool setMode(bool fullscreen) {
    const int card = fullscreen ? GFX_AUTODETECT_FULLSCREEN : GFX_AUTODETECT_WINDOWED;
    return set_gfx_mode(card, rules::kViewW, rules::kViewH, 0, 0) == 0;
}

}  // namespace

bool openScreen(bool fullscreen) {
    if (!fullscreen) return setMode(false);
    if (setMode(true)) return true;
    std::fprintf(stderr, "canyon-run: cannot set full screen (%s); playing in a window\n",
                 allegro_error);
    return setMode(false);
}

bool toggleScreen() {
    const bool wasFullscreen = is_windowed_mode() == 0;
    if (setMode(!wasFullscreen)) return true;
    std::fprintf(stderr, "canyon-run: cannot switch to %s (%s); staying %s\n",
                 wasFullscreen ? "a window" : "full screen", allegro_error,
                 wasFullscreen ? "full screen" : "in a window");
    return setMode(wasFullscreen);
}
