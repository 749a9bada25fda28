// The window manager's close button. The library calls back from its own
// window thread at any moment, so the callback only raises a flag; the play's
// loop and the splash read it at their next turn and end as on Escape.
#ifndef CLOSE_BUTTON_H
#define CLOSE_BUTTON_H

// Hooks the close button once the library is started; answers false where
// the platform has none to hook.
bool installCloseButton();

// Whether the close button was pressed since the program started.
bool closeRequested();

#endif
