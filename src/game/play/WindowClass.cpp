#include "WindowClass.h"

#include <allegro.h>

// The X11 port's header brings Xlib's macros (None, Screen, Bool...), which
// clash with the game's own names: it stays in this file alone.
#ifdef ALLEGRO_WITH_XWINDOWS
#include <xalleg.h>
#endif

void setWindowClass(const char* name) {
#ifdef ALLEGRO_WITH_XWINDOWS
    xwin_set_window_name(name, name);
#else
    (void)name;
#endif
}
