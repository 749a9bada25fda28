#include "Screen.h"

#include <allegro.h>

#include <string>

#include "Program.h"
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
    complain(std::string("cannot set full screen (") + allegro_error + "); playing in a window");
    return setMode(false);
}

bool toggleScreen() {
    const bool wasFullscreen = is_windowed_mode() == 0;
    if (setMode(!wasFullscreen)) return true;
    complain(std::string("cannot switch to ") + (wasFullscreen ? "a window" : "full screen") +
             " (" + allegro_error + "); staying " +
             (wasFullscreen ? "full screen" : "in a window"));
    return setMode(wasFullscreen);
}
