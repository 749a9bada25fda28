// The smoke puff and the title picture.
#pragma once

#include "canvas.h"

namespace content {

constexpr int kSmokeSize = 16;
constexpr int kLogoWidth = 640;
constexpr int kLogoHeight = 480;
extern const char* const kGameTitle;

// A soft grey puff on kMaskPink; the game draws it at half opacity, many in a row.
void paint_smoke(Canvas& puff);

// The 640x480 title picture.
void paint_logo(Canvas& logo);

// The game's title as the logo letters it, font pixels blown up to scale, with its outline and
// drop shadow, centred across the canvas with the letters' top at row y.
void paint_lettering(Canvas& canvas, int scale, int y);

}  // namespace content
