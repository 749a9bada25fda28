// What the front end adds to a play's picture, beside the texts every play
// has: how far along the course the craft is (a bar at the top, filled as
// far as it has come, the rest still to fly) and the health as pips beside
// "Health: %d%%", the pip just lost flashing while the craft spins; the
// pause and the banners on framed panels, the keys that go on listed under
// "PAUSED". The plain game has none of it.
//
// Owns the heading font and the copy the panels are drawn on; drawing into
// the frame's buffer reports to the frame's view what it drew over.
#ifndef PLAY_LOOK_H
#define PLAY_LOOK_H

#include <allegro.h>

#include <string>
#include <vector>

#include "Frame.h"

class PlayLook {
public:
    PlayLook();  // reads the heading font from the content folder
    ~PlayLook();
    PlayLook(const PlayLook&) = delete;
    PlayLook& operator=(const PlayLook&) = delete;

    // Into buffer after the frame's texts. done: how much of the course is
    // behind the craft, in thousandths; spinTicks: of the crash spin left.
    void drawHud(BITMAP* buffer, const Frame& frame, int done, int spinTicks);
    // picture with a panel across its middle: the heading (in the heading
    // font, the game's own without it) and the lines under it. The copy is
    // owned; picture itself when the copy cannot be made.
    BITMAP* withPanel(BITMAP* picture, const FONT* textFont, const std::string& heading,
                      const std::vector<std::string>& lines);

    // Where the pips and the bar are, for whoever looks at the picture.
    static constexpr int kPipsX = 112;
    static constexpr int kBarX = 240;
    static constexpr int kBarW = 160;

private:
    FONT* headingFont;  // owned; null when it could not be read
    BITMAP* copy;       // owned; made with the first panel
};

#endif
