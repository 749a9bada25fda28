// Opening the game's 640x480 screen, in a window or full screen, at start
// and when the player switches in play.
//
// set_gfx_mode destroys the old screen (and any video bitmap); the game
// draws into memory bitmaps only, which survive a switch, so after one the
// next frame simply shows on the new screen.
#ifndef CANYON_SCREEN_H
#define CANYON_SCREEN_H

// Opens the screen as asked. Full screen that cannot be set is said on
// stderr and a window opened instead. False when no screen opened at all
// (there is then no screen).
bool openScreen(bool fullscreen);

// Switches between window and full screen. When the other mode cannot be
// set, the one before is opened again (and that said on stderr). False when
// neither opened: there is no screen any more.
bool toggleScreen();

#endif
