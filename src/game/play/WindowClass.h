// The window's class (X11's WM_CLASS), which docks and task bars match with
// the desktop entry's StartupWMClass to show the game's own icon and group
// its window with its launcher. Set before the library starts (its X11
// port makes the window then); a platform without such a class ignores it.
#ifndef WINDOW_CLASS_H
#define WINDOW_CLASS_H

const char* const kWindowClass = "canyon-run";

void setWindowClass(const char* name);

#endif
