// The look every screen of the front end shares, the title's and the
// course editor's alike: framed panels whose backing is the still backdrop
// under its veil, headings in the heading font, words in the game's own
// font in a few colours that read on that backing, the marked item as a
// solid band with dark words, cards and buttons on the panels, the mouse
// pointer. Each screen picks its own frame colour and places; how a panel,
// a heading or a band looks lives here only.
//
// Owns the game's font and the heading font. Built once the window is open
// (makecol takes the screen's colour depth).
#ifndef PANEL_STYLE_H
#define PANEL_STYLE_H

#include <allegro.h>

#include <string>

class PanelStyle {
public:
    struct Box {
        int x0, y0, x1, y1;  // inclusive corners, pixels of the 640x480 picture
    };

    PanelStyle();  // reads both fonts from the content folder
    ~PanelStyle();
    PanelStyle(const PanelStyle&) = delete;
    PanelStyle& operator=(const PanelStyle&) = delete;

    // A panel over box: backing's pixels there (the still scene under the
    // veil; a flat dark violet when null), a dark rim and a frame two pixels
    // wide in colour, its corners cut. Words on it start three pixels in.
    void panel(BITMAP* target, const Box& box, int colour, BITMAP* backing) const;
    // The marked item: box filled with colour; its words go in words::marked().
    void band(BITMAP* target, const Box& box, int colour) const;
    // A card on a panel: a lighter backing and a thin edge, in colour and
    // doubled when chosen.
    void card(BITMAP* target, const Box& box, bool chosen, int colour) const;
    // A button: a card of words that turns into the marked band while lit
    // (the pointer over it).
    void button(BITMAP* target, const Box& box, const std::string& label, bool lit,
                int colour) const;

    // A heading centred on centreX, its top at y, in the heading font's own
    // colours; in the game's font and the title's gold without that font.
    void heading(BITMAP* target, const std::string& line, int centreX, int y) const;
    void text(BITMAP* target, const std::string& line, int x, int y, int colour) const;
    void centredAt(BITMAP* target, const std::string& line, int centreX, int y, int colour) const;
    // A small arrow with its tip at (x, y); the window has no pointer of
    // its own over the game. Nothing when (x, y) is off the picture.
    void pointer(BITMAP* target, int x, int y) const;

    const FONT* textFont() const { return gameFont != nullptr ? gameFont : font; }
    int textWidth(const std::string& line) const;
    int textHeight() const;     // pixels of a line of words
    int headingHeight() const;  // pixels of a heading's line

private:
    FONT* gameFont;     // owned; null: the library's font is used
    FONT* headingFont;  // owned; null: headings in the game's font
};

// The words' colours, each at least 4.5:1 against the panels', the cards'
// and the buttons' backings; the marked words against any screen's band.
namespace words {
int bright();
int soft();
int dim();
int warning();
int marked();
}  // namespace words

// For whoever looks at the screens (the end-to-end tests): the marked
// item's words, and the title's gold, which headings take without their font.
const int kMarkedWords[3] = {16, 8, 28};
const int kTitleGold[3] = {255, 204, 0};

// A colour of three channels 0..255 in the screen's format.
int rgb(const int colour[3]);

#endif
