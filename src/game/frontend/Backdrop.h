// The scene behind every screen of the front end: the logo's dusk sky and
// lettering over a grid floor whose lines run towards the player. The
// picture, "backdrop.pcx" from the content generator, holds the scene as it
// stands with no line across the floor (rows 0..479) and, below it, each
// floor row in the colour a line across gives it; its height tells where
// the floor begins. This unit lays the lines at a distance that moves on a
// little each frame: the one picture that moves on these screens.
//
// Panels take their backing from the still scene (veiled()), so nothing
// that moves ever shows through one.
//
// Owns the picture and the veiled copy. Without a readable picture the
// screens stand on black.
#ifndef BACKDROP_H
#define BACKDROP_H

#include <allegro.h>

class Backdrop {
public:
    Backdrop();  // reads "backdrop.pcx" from the working directory
    ~Backdrop();
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    // The scene with the grid as it stands into target (640x480), then the
    // grid moves on by one step.
    void draw(BITMAP* target);
    // The still scene under a dark veil, for the panels' backing; null
    // without a picture.
    BITMAP* veiled() const { return veil; }

    static constexpr int kPeriod = 128;  // steps from one line across to the next

private:
    bool lineOn(int depth) const;
    BITMAP* makeVeil() const;

    BITMAP* picture;  // owned; null when missing or not of the layout
    BITMAP* veil;     // owned; 640x480, null without a picture
    int horizon = 0;  // the floor's first row
    int step = 0;     // 0..kPeriod-1: how far the lines have come
};

#endif
