#include "Screen.h"

#include <cstdio>
#include <string>

#include "Program.h"
#include "Rules.h"
#include "ScaledBlit.h"
#include "Settings.h"

using rules::kViewH;
using rules::kViewW;

namespace {

// The largest whole scale at which the picture fits w x h, at least 1.
int fittingScale(int w, int h) {
    int scale = 1;
    while (scale < kMaxScale && kViewW * (scale + 1) <= w && kViewH * (scale + 1) <= h) ++scale;
    return scale;
}

void destroy(BITMAP*& bitmap) {
    if (bitmap != nullptr) destroy_bitmap(bitmap);
    bitmap = nullptr;
}

void writeCaptions(BITMAP* picture, const FONT* font, const std::vector<Caption>& lines) {
    for (const Caption& line : lines) {
        textout_centre_ex(picture, font, line.text.c_str(), kViewW / 2, line.y, line.colour, -1);
    }
}

}  // namespace

int windowScale(int setting, int desktopW, int desktopH) {
    if (desktopW <= 0 || desktopH <= 0) return setting == kAutoScale ? 1 : setting;
    const int fits = fittingScale(desktopW - kDesktopRoomW, desktopH - kDesktopRoomH);
    return setting == kAutoScale || setting > fits ? fits : setting;
}

Placement placementFor(bool fullscreen, bool desktopFullscreen, int scale, int desktopW,
                       int desktopH) {
    if (!fullscreen) return Placement{kViewW * scale, kViewH * scale, scale, 0, 0, false};
    if (!desktopFullscreen || desktopW < kViewW || desktopH < kViewH) {
        return Placement{kViewW, kViewH, 1, 0, 0, true};
    }
    const int fit = fittingScale(desktopW, desktopH);
    return Placement{
        desktopW, desktopH, fit, (desktopW - kViewW * fit) / 2, (desktopH - kViewH * fit) / 2,
        true};
}

Screen::Screen() : Screen(1, false) {}

Screen::Screen(int scaleSetting, bool desktopFullscreen)
    : scaleSetting(scaleSetting),
      desktopFullscreen(desktopFullscreen),
      measured(false),
      desktopW(0),
      desktopH(0),
      placed{kViewW, kViewH, 1, 0, 0, false},
      scaled(nullptr),
      caption(nullptr) {}

Screen::~Screen() {
    destroy(scaled);
    destroy(caption);
}

bool Screen::setMode(bool fullscreen) {
    // Asked once, before any mode is set: in full screen the answer could
    // be the mode rather than the desktop.
    // The plain game's window (scale 1, a mode switch) needs no measure.
    if (!measured && (scaleSetting != 1 || desktopFullscreen)) {
        if (get_desktop_resolution(&desktopW, &desktopH) != 0) desktopW = desktopH = 0;
        measured = true;
        const int scale = windowScale(scaleSetting, desktopW, desktopH);
        if (scaleSetting != kAutoScale && scale < scaleSetting) {
            complain("a window " + std::to_string(scaleSetting) +
                     " times 640x480 does not fit the " + std::to_string(desktopW) + "x" +
                     std::to_string(desktopH) + " desktop; using " + std::to_string(scale) +
                     " times");
        }
    }
    Placement want =
        placementFor(fullscreen, desktopFullscreen, windowScale(scaleSetting, desktopW, desktopH),
                     desktopW, desktopH);
    const int card = fullscreen ? GFX_AUTODETECT_FULLSCREEN : GFX_AUTODETECT_WINDOWED;
    if (set_gfx_mode(card, want.width, want.height, 0, 0) != 0) {
        // A window too big for the display still leaves the plain one.
        if (fullscreen || want.scale == 1) return false;
        std::fprintf(stderr, "canyon-run: cannot open a %dx%d window (%s); opening %dx%d\n",
                     want.width, want.height, allegro_error, kViewW, kViewH);
        want = placementFor(false, desktopFullscreen, 1, desktopW, desktopH);
        if (set_gfx_mode(card, want.width, want.height, 0, 0) != 0) return false;
    }
    placed = want;
    if (scaled != nullptr && scaled->w != kViewW * placed.scale) destroy(scaled);
    // Black around a picture that does not fill the screen.
    if (!plain()) clear_to_color(screen, makecol(0, 0, 0));
    return true;
}

bool Screen::open(bool fullscreen) {
    if (!fullscreen) return setMode(false);
    if (setMode(true)) return true;
    complain(std::string("cannot set full screen (") + allegro_error + "); playing in a window");
    return setMode(false);
}

bool Screen::toggle() {
    const bool wasFullscreen = placed.fullscreen;
    if (setMode(!wasFullscreen)) return true;
    complain(std::string("cannot switch to ") + (wasFullscreen ? "a window" : "full screen") +
             " (" + allegro_error + "); staying " +
             (wasFullscreen ? "full screen" : "in a window"));
    return setMode(wasFullscreen);
}

BITMAP* Screen::scaledPicture() {
    if (scaled == nullptr)
        scaled = create_bitmap_ex(32, kViewW * placed.scale, kViewH * placed.scale);
    return scaled;
}

// A whole-factor copy into memory first, then one plain copy to the
// screen: the screen is no memory bitmap, so the fast copy cannot write it.
void Screen::present(BITMAP* picture) {
    if (picture == nullptr || screen == nullptr) return;
    if (placed.scale == 1) {
        blit(picture, screen, 0, 0, placed.x, placed.y, picture->w, picture->h);
        return;
    }
    BITMAP* big = scaledPicture();
    if (big == nullptr) {
        stretch_blit(picture, screen, 0, 0, picture->w, picture->h, placed.x, placed.y,
                     picture->w * placed.scale, picture->h * placed.scale);
        return;
    }
    vorn::ScaledBlit::draw(picture, big, 0, 0, placed.scale);
    blit(big, screen, 0, 0, placed.x, placed.y, big->w, big->h);
}

BITMAP* Screen::captionPicture() {
    if (caption == nullptr) caption = create_bitmap_ex(32, kViewW, kViewH);
    return caption;
}

BITMAP* Screen::captioned(BITMAP* picture) {
    BITMAP* copy = captionPicture();
    if (copy != nullptr) blit(picture, copy, 0, 0, 0, 0, kViewW, kViewH);
    return copy;
}

// A scaled screen shows each picture pixel as a whole block, so one pixel of
// each block gives the picture back as it was.
BITMAP* Screen::shownPicture() {
    BITMAP* copy = captionPicture();
    if (copy == nullptr) return nullptr;
    if (placed.scale == 1) {
        blit(screen, copy, placed.x, placed.y, 0, 0, kViewW, kViewH);
        return copy;
    }
    BITMAP* big = scaledPicture();
    if (big == nullptr) return nullptr;
    blit(screen, big, placed.x, placed.y, 0, 0, big->w, big->h);
    stretch_blit(big, copy, 0, 0, big->w, big->h, 0, 0, kViewW, kViewH);
    return copy;
}

// On the plain screen the text goes straight onto it, over the picture; on
// a scaled or placed one it is written into a copy of the picture (or of
// what the screen shows), which is then shown like any frame, so it scales
// with it.
void Screen::presentCaption(BITMAP* picture, const FONT* font, const char* text, int y,
                            int colour) {
    presentCaptions(picture, font, {Caption{text, y, colour}});
}

void Screen::presentCaptions(BITMAP* picture, const FONT* font, const std::vector<Caption>& lines) {
    if (screen == nullptr) return;
    if (plain()) {
        if (picture != nullptr) present(picture);
        writeCaptions(screen, font, lines);
        return;
    }
    BITMAP* copy = picture != nullptr ? captioned(picture) : shownPicture();
    if (copy == nullptr) {
        if (picture != nullptr) present(picture);
        return;
    }
    writeCaptions(copy, font, lines);
    present(copy);
}
