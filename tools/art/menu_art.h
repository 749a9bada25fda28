// The front end's pictures: the backdrop of its screens (the logo's dusk scene and lettering,
// with the colours the floor's rows take when a line of the grid lies on them, so that the game
// can run the grid towards the player), the heading font in the lettering's style, and the medals.
#pragma once

#include <allegro.h>

#include "canvas.h"
#include "sunset_art.h"

namespace content {

// The backdrop: rows 0..479 the scene as it stands with no line across the floor; below them,
// one row for each floor row from the horizon down, all in the colour a line across gives it. So
// the picture is 480 + (480 - horizon) rows high, and its height tells the horizon.
constexpr int kBackdropWidth = 640;
constexpr int kSceneHeight = 480;
constexpr SunsetLayout kBackdropSunset{150, 100, 70, false};
constexpr int kBackdropHeight = kSceneHeight + (kSceneHeight - kBackdropSunset.horizon);
constexpr int kLetteringScale = 5;
constexpr int kLetteringTop = 20;
void paint_backdrop(Canvas& backdrop);

// The heading font: a 32-bit picture in the layout load_font reads for a colour font (boxes of
// kMaskPink on yellow, one per character 32..126), each glyph the game's own font at twice its
// size, filled with the lettering's sunset gradient, outlined dark and with a drop shadow. The
// caller owns the bitmap.
constexpr int kHeadingScale = 2;
BITMAP* make_heading_font_sheet();

// The medals side by side on kMaskPink: gold, silver, bronze, and the empty place of one not won.
constexpr int kMedalSize = 24;
constexpr int kMedalCount = 4;
void paint_medals(Canvas& sheet);  // kMedalSize * kMedalCount x kMedalSize

}  // namespace content
