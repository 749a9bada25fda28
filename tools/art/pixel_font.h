// The game's own pixel font: bold two-pixel stems, 7x12 art in an 8x14 cell.
#pragma once

#include <allegro.h>

#include <string>

#include "canvas.h"

namespace content {

constexpr int kFirstGlyph = 32;
constexpr int kLastGlyph = 126;
constexpr int kGlyphArtWidth = 7;
constexpr int kGlyphArtHeight = 12;
// The cell is the glyph box Allegro sees: its width is the advance, its height the line height.
constexpr int kFontCellWidth = 8;
constexpr int kFontCellHeight = 14;
// Art row 0 sits this far below the top of the cell.
constexpr int kGlyphTop = 1;

// True where character c has ink; (x, y) are art coordinates.
bool glyph_ink(char c, int x, int y);

// An 8-bit picture in the layout load_font reads: one box per character 32..126 on a background
// of colour 255, ink in colour 1 on colour 0. Fills palette; the caller owns the bitmap.
BITMAP* make_font_sheet(PALETTE palette);

// Draws text with every font pixel blown up to scale x scale, colouring each art row with
// fill(row) and surrounding the ink with an outline one font pixel thick.
struct TextStyle {
    int scale;
    Rgb (*fill)(int art_row);
    Rgb outline;
};
int scaled_text_width(const std::string& text, int scale);
void draw_scaled_text(Canvas& canvas, const std::string& text, int x, int y,
                      const TextStyle& style);

}  // namespace content
