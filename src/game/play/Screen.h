// The screen the game's 640x480 picture is shown on: a window of one to
// four times its size, or full screen, either at the desktop's own size
// (the picture at the largest whole scale that fits, centred on black) or
// as a 640x480 mode switch. The game always draws its 640x480 back buffer;
// only the copy to the screen changes with the scale.
//
// set_gfx_mode destroys the old screen (and any video bitmap); the game
// draws into memory bitmaps only, which survive a switch, so after one the
// next frame simply shows on the new screen.
//
// Owns the scaled picture (and the picture with a caption) it copies
// through; main owns the Screen and lends it to the Game.
#ifndef CANYON_SCREEN_H
#define CANYON_SCREEN_H

#include <allegro.h>

#include <string>
#include <vector>

// Room a window leaves on the desktop for a title bar, borders and panels.
const int kDesktopRoomW = 40;
const int kDesktopRoomH = 80;

// How the picture sits on one screen mode.
struct Placement {
    int width;  // the mode to ask for, in screen pixels
    int height;
    int scale;  // each picture pixel a scale x scale block, >= 1
    int x;      // the picture's top-left corner on the screen
    int y;
    bool fullscreen;

    // The screen's point (px, py) as a point of the picture, which the
    // screen may show scaled and off its corner.
    void toPicture(int& px, int& py) const {
        px = (px - x) / scale;
        py = (py - y) / scale;
    }
};

// The window's scale for the setting (1..kMaxScale, or kAutoScale): the
// setting, but never larger than the largest whose window, with room for a
// title bar and panel, fits the desktop, which auto takes; with the
// desktop's size unknown (0 x 0) the setting as it is, auto 1.
int windowScale(int setting, int desktopW, int desktopH);

// Where the picture goes: a window at scale; full screen at the desktop's
// size with the largest scale that fits (desktop), or at 640x480 (a mode
// switch, or a desktop of unknown size).
Placement placementFor(bool fullscreen, bool desktopFullscreen, int scale, int desktopW,
                       int desktopH);

// One line of text over the picture: its top edge at picture row y.
struct Caption {
    std::string text;
    int y;
    int colour;
};

class Screen {
public:
    Screen();  // the plain game's: a 640x480 window, full screen a mode switch
    // scaleSetting as in windowScale; desktopFullscreen as [display]
    // fullscreen_mode says.
    Screen(int scaleSetting, bool desktopFullscreen);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Opens the screen as asked. Full screen that cannot be set is said on
    // stderr and a window opened instead; so is a scaled window, and a
    // 640x480 one opened instead. False when no screen opened at all (there
    // is then no screen).
    bool open(bool fullscreen);

    // Switches between the window and full screen, the window keeping its
    // scale. When the other cannot be set, the one before is opened again
    // (and that said on stderr). False when neither opened: there is no
    // screen any more.
    bool toggle();

    // The whole picture (640x480, 32-bit) onto the screen as placed.
    void present(BITMAP* picture);

    // The picture (null: what the screen shows) with text centred on it,
    // its top edge at picture row y, in colour: the banner and the pause.
    // The text scales and sits with the picture however the screen places
    // it; when memory for a copy runs out on a scaled screen, the picture
    // is shown without it.
    void presentCaption(BITMAP* picture, const FONT* font, const char* text, int y, int colour);
    // The same with several lines at once.
    void presentCaptions(BITMAP* picture, const FONT* font, const std::vector<Caption>& lines);

    const Placement& placement() const { return placed; }

private:
    bool setMode(bool fullscreen);
    bool plain() const { return placed.scale == 1 && placed.x == 0 && placed.y == 0; }
    BITMAP* scaledPicture();
    BITMAP* captionPicture();  // the caption's bitmap, made when first needed
    BITMAP* captioned(BITMAP* picture);
    BITMAP* shownPicture();  // what the screen shows, read back at 640x480

    int scaleSetting;
    bool desktopFullscreen;
    bool measured;  // the desktop's size has been asked for
    int desktopW;   // 0 when unknown
    int desktopH;
    Placement placed;  // of the screen open now
    BITMAP* scaled;    // owned; the picture at the screen's scale, made when first needed
    BITMAP* caption;   // owned; a picture with a caption over it, made when first needed
};

#endif
