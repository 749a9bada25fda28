/*
 * Draws the health pips and the course bar straight into the frame's buffer, and puts panels on a
 * separate copy so that the picture passed in stays as it was.
 */
#include "PlayLook.h"

#include <algorithm>

#include "ContentCheck.h"
#include "ContentFiles.h"
#include "Rules.h"

namespace {

const int kPipW = 7;
const int kPipH = 10;
const int kPipPitch = 9;
const int kTop = 2;
const int kFlashTicks = 4;  // the lost pip flashes on and off this many ticks each

// Worked out at each call because makecol depends on the colour depth in force.
int rim() { return makecol(8, 4, 16); }

}  // namespace

PlayLook::PlayLook()
    : headingFont(vorn::ContentCheck::checked_load_font(kHeadingFontFile)), copy(nullptr) {}

PlayLook::~PlayLook() {
    if (copy != nullptr) destroy_bitmap(copy);
    if (headingFont != nullptr) destroy_font(headingFont);
}

void PlayLook::drawHud(BITMAP* buffer, const Frame& frame, int done, int spinTicks) {
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
    const int lit = makecol(110, 232, 130);
    const int empty = makecol(64, 48, 92);
    // On in the odd groups of four ticks: 31 to 28 gives 7, on; 27 to 24 gives 6, off. The last
    // three ticks give 0, so the flash ends dark.
    const bool flashOn = spinTicks > 0 && (spinTicks / kFlashTicks) % 2 == 1;
    for (int i = 0; i < rules::kStartHealth; ++i) {
        const int x = kPipsX + i * kPipPitch;
        int colour = i < frame.health ? lit : empty;
        // The first empty pip is the one just lost. At full health no pip has this index, so
        // nothing flashes.
        if (i == frame.health && flashOn) colour = makecol(255, 70, 70);
        rectfill(buffer, x, kTop, x + kPipW - 1, kTop + kPipH - 1, rim());
        rectfill(buffer, x + 1, kTop + 1, x + kPipW - 2, kTop + kPipH - 2, colour);
    }
    // Clamped to 0..1000 thousandths, so the bar cannot leave its frame; 500 fills 80 of 160
    // pixels.
    const int filled = kBarW * std::max(0, std::min(done, 1000)) / 1000;
    rectfill(buffer, kBarX, kTop, kBarX + kBarW - 1, kTop + kPipH - 1, rim());
    rectfill(buffer, kBarX + 1, kTop + 1, kBarX + kBarW - 2, kTop + kPipH - 2, makecol(44, 30, 70));
    // The fill lies inside a one-pixel rim: at 3 it is one pixel wide, while at 2 its right edge
    // would fall left of its left edge.
    if (filled > 2) {
        rectfill(buffer, kBarX + 1, kTop + 1, kBarX + filled - 2, kTop + kPipH - 2,
                 makecol(255, 204, 0));
    }
    if (frame.view != nullptr) {
        frame.view->cover(kPipsX, kTop, rules::kStartHealth * kPipPitch, kPipH);
        frame.view->cover(kBarX, kTop, kBarW, kPipH);
    }
}

BITMAP* PlayLook::withPanel(BITMAP* picture, const FONT* textFont, const std::string& heading,
                            const std::vector<std::string>& lines) {
    // Made once at the first picture's size and kept, so later pictures should be no larger.
    if (copy == nullptr) copy = create_bitmap(picture->w, picture->h);
    if (copy == nullptr) return picture;
    blit(picture, copy, 0, 0, 0, 0, picture->w, picture->h);
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
    const FONT* big = headingFont != nullptr ? headingFont : textFont;
    const int lineH = text_height(textFont) + 4;
    // With 8-pixel fonts and two lines this is 8 + 16 + 24 + 12 = 60, which puts top at 210 in a
    // 480-pixel picture.
    const int height = text_height(big) + 16 + static_cast<int>(lines.size()) * lineH + 12;
    const int top = picture->h / 2 - height / 2;
    const int x0 = picture->w / 2 - 170;
    const int x1 = picture->w / 2 + 169;
    const int y1 = top + height - 1;
    rectfill(copy, x0, top, x1, y1, makecol(18, 10, 36));
    rect(copy, x0, top, x1, y1, rim());
    rect(copy, x0 + 1, top + 1, x1 - 1, y1 - 1, makecol(255, 204, 0));
    rect(copy, x0 + 2, top + 2, x1 - 2, y1 - 2, makecol(255, 204, 0));
    const int centre = picture->w / 2;
    // Colour -1 makes Allegro draw a font in its own colours; the fallback text font gets a plain
    // yellow instead.
    const int headingColour = headingFont != nullptr ? -1 : makecol(255, 204, 0);
    textout_centre_ex(copy, big, heading.c_str(), centre, top + 10, headingColour, -1);
    int y = top + 10 + text_height(big) + 8;
    for (const std::string& line : lines) {
        textout_centre_ex(copy, textFont, line.c_str(), centre, y, makecol(240, 236, 250), -1);
        y += lineH;
    }
    return copy;
}
