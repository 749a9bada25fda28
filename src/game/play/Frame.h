// One frame of play drawn into a back buffer: the course, the smoke and
// fire, a ghost craft if there is one, the craft, the health text and the
// frame counter, each over the last. The game draws every frame with its
// steps before presenting it; the benchmarks draw theirs with the very same code,
// without a Game (building one needs the library's timer).
//
// Owns nothing: what a Frame points to is lent by the caller for the drawing.
#ifndef FRAME_H
#define FRAME_H

#include <allegro.h>

#include "Map.h"
#include "MapView.h"
#include "ParticleManager.h"

struct Frame {
    vorn::Map* map;                    // the course, camera already placed; not null
    vorn::ParticleManager* particles;  // drawing steps every fire once; not null
    BITMAP* craft;                     // the craft's current image; null: none drawn
    int craftX;                        // buffer pixels, top-left of the craft
    int craftY;
    int craftAngle;    // 256 to a full turn; 0 draws the craft upright
    int health;        // points left, 10..0, shown as a percentage
    int fps;           // frames drawn in the last whole second
    const FONT* font;  // of both texts; not null
    // A ghost craft, drawn half transparent under the craft; null: none.
    BITMAP* ghost = nullptr;
    int ghostX = 0;      // buffer pixels, top-left of the ghost (its y is the craft's)
    int ghostAngle = 0;  // 256 to a full turn
    // Keeps the buffer's course between frames, every step reporting what it
    // draws over it; null: the whole course is drawn every frame.
    vorn::MapView* view = nullptr;
};

// Draws the frame into buffer (not null, 32-bit in play) over whatever it
// held; the course covers it where the map has cells. Allocates nothing.
// The same as the four steps below, in their order.
void drawFrame(BITMAP* buffer, const Frame& frame);

// The frame's steps, for a caller that reads the craft's image and the
// frame counter only when their step comes (the game: the craft's image
// reads the animation clock after the course and the particles are drawn).
void drawGround(BITMAP* buffer, const Frame& frame);  // the course, then the particles
void drawGhost(BITMAP* buffer, const Frame& frame);   // reads ghost, ghostX, ghostAngle, craftY
void drawCraft(BITMAP* buffer, const Frame& frame);   // reads craft, craftX/Y, craftAngle
void drawTexts(BITMAP* buffer, const Frame& frame);   // reads health, fps, font
// Text written over the frame outside its steps, reported to the frame's view.
void drawText(BITMAP* buffer, const Frame& frame, const char* text, int x, int y, int colour,
              bool centred);

#endif
