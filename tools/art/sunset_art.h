// The dusk scene that the logo and the front end's backdrop share: a sky fading from night to a
// warm horizon with a few stars, a striped sun sinking behind far ridges between canyon walls, and
// the canyon floor as a grid running to the vanishing point at the centre of the horizon.
#pragma once

#include "canvas.h"

namespace content {

struct SunsetLayout {
    int horizon;      // the first row of the floor
    int sunCentreY;   // the sun's centre, in rows
    int sunRadius;    // pixels
    bool crossLines;  // the floor's lines across the canyon (false: only those along it)
};

// Paints the whole canvas: sky and sun above layout.horizon, floor below.
void paint_sunset(Canvas& canvas, const SunsetLayout& layout);

// The colour of floor row y (>= layout.horizon) where a line across the canyon lies on it: the
// line is as wide as the canvas, so the row is this one colour.
Rgb floor_line_colour(const Canvas& canvas, const SunsetLayout& layout, int y);

}  // namespace content
