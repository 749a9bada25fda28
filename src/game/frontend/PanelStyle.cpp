/*
 * Draws the shared look with Allegro primitives straight into the bitmap the caller passes;
 * between calls it keeps only the two fonts loaded at construction. The larger shapes build on the
 * smaller: a button is a band or an unchosen card with centred words, and centred words end in the
 * one text call. Words and their measurements go through the same font choice, so centring still
 * holds when the game's font is null.
 */
#include "PanelStyle.h"

#include "ContentCheck.h"
#include "ContentFiles.h"

namespace {

int rim() { return makecol(8, 4, 16); }

}  // namespace

int rgb(const int colour[3]) { return makecol(colour[0], colour[1], colour[2]); }

PanelStyle::PanelStyle()
    : gameFont(vorn::ContentCheck::checked_load_font(kFontFile)),
      headingFont(vorn::ContentCheck::checked_load_font(kHeadingFontFile)) {}

PanelStyle::~PanelStyle() {
    // The library's fallback font is never stored in these fields, so it is not destroyed here.
    if (headingFont != nullptr) destroy_font(headingFont);
    if (gameFont != nullptr) destroy_font(gameFont);
}

namespace words {
int bright() { return makecol(240, 236, 250); }
int soft() { return makecol(196, 200, 232); }
int dim() { return makecol(176, 170, 200); }
int warning() { return makecol(255, 150, 60); }
int marked() { return rgb(kMarkedWords); }
}  // namespace words

void PanelStyle::panel(BITMAP* target, const Box& b, int colour, BITMAP* backing) const {
    if (backing != nullptr) {
        // One set of coordinates serves as source and target, so backing has to match the picture
        // pixel for pixel. Corners are inclusive, hence the + 1: x from 20 to 268 is 249 pixels.
        blit(backing, target, b.x0, b.y0, b.x0, b.y0, b.x1 - b.x0 + 1, b.y1 - b.y0 + 1);
    } else {
        rectfill(target, b.x0, b.y0, b.x1, b.y1, makecol(18, 10, 36));
    }
    rect(target, b.x0, b.y0, b.x1, b.y1, rim());
    rect(target, b.x0 + 1, b.y0 + 1, b.x1 - 1, b.y1 - 1, colour);
    rect(target, b.x0 + 2, b.y0 + 2, b.x1 - 2, b.y1 - 2, colour);
    // Must follow the frame's lines, which would paint over these four corner pixels.
    for (const int x : {b.x0 + 1, b.x1 - 1}) {
        for (const int y : {b.y0 + 1, b.y1 - 1}) putpixel(target, x, y, rim());
    }
}

void PanelStyle::band(BITMAP* target, const Box& b, int colour) const {
    rectfill(target, b.x0, b.y0, b.x1, b.y1, colour);
}

void PanelStyle::card(BITMAP* target, const Box& b, bool chosen, int colour) const {
    rectfill(target, b.x0, b.y0, b.x1, b.y1, chosen ? makecol(52, 34, 86) : makecol(30, 18, 52));
    const int edge = chosen ? colour : makecol(86, 66, 128);
    rect(target, b.x0, b.y0, b.x1, b.y1, edge);
    // The second edge goes inside the first, so choosing a card doesn't change its size.
    if (chosen) rect(target, b.x0 + 1, b.y0 + 1, b.x1 - 1, b.y1 - 1, edge);
}

void PanelStyle::button(BITMAP* target, const Box& b, const std::string& label, bool lit,
                        int colour) const {
    if (lit) {
        band(target, b, colour);
    } else {
        card(target, b, false, colour);
    }
    // The words' capitals sit a pixel below the line's middle: centred by eye.
    const int y = (b.y0 + b.y1 + 1 - textHeight()) / 2 + 1;
    centredAt(target, label, (b.x0 + b.x1 + 1) / 2, y, lit ? words::marked() : words::bright());
}

void PanelStyle::heading(BITMAP* target, const std::string& line, int centreX, int y) const {
    if (headingFont == nullptr) {
        // Eight pixels down centres the words in the textHeight() + 16 that headingHeight() gives
        // without the font.
        centredAt(target, line, centreX, y + 8, rgb(kTitleGold));
        return;
    }
    const int x = centreX - text_length(headingFont, line.c_str()) / 2;
    // The first -1 keeps a colour font's own colours, the second leaves the background showing.
    textout_ex(target, headingFont, line.c_str(), x, y, -1, -1);
}

void PanelStyle::text(BITMAP* target, const std::string& line, int x, int y, int colour) const {
    textout_ex(target, textFont(), line.c_str(), x, y, colour, -1);
}

void PanelStyle::centredAt(BITMAP* target, const std::string& line, int centreX, int y,
                           int colour) const {
    text(target, line, centreX - textWidth(line) / 2, y, colour);
}

void PanelStyle::pointer(BITMAP* target, int x, int y) const {
    if (x < 0 || y < 0 || x >= target->w || y >= target->h) return;
    // Black first: the smaller white triangle over it leaves an outline.
    triangle(target, x, y, x, y + 14, x + 9, y + 10, makecol(0, 0, 0));
    triangle(target, x + 1, y + 2, x + 1, y + 11, x + 7, y + 9, makecol(255, 255, 255));
}

int PanelStyle::textWidth(const std::string& line) const {
    return text_length(textFont(), line.c_str());
}

int PanelStyle::textHeight() const { return text_height(textFont()); }

int PanelStyle::headingHeight() const {
    return headingFont != nullptr ? text_height(headingFont) : textHeight() + 16;
}
