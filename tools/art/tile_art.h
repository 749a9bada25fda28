// The course tile sheet: 95 kinds of open ground (0..94) and 5 obstacles (95..99).
#pragma once

#include <allegro.h>

#include "MapFile.h"
#include "Rules.h"
#include "canvas.h"

namespace content {

// The sheet every map is cut from.
constexpr int kTileSize = vorn::MapFile::kCellPixels;
constexpr int kSheetColumns = vorn::MapFile::kSheetColumns;
constexpr int kTileCount = kSheetColumns * vorn::MapFile::kSheetRows;
constexpr int kFirstSolidTile = rules::kFirstSolid;  // what the rules take as solid
// Never shown in the game (tiles are cut out along it), so it only has to stand out in an editor.
constexpr Rgb kSheetGrid{255, 255, 0};

// Paints open tile 0..94 into a 32x32 canvas.
void paint_open_tile(int index, Canvas& tile);
// Paints obstacle 95..99 into a 32x32 canvas.
void paint_solid_tile(int index, Canvas& tile);

// Tile k sits at (33 * (k % 10) + 1, 33 * (k / 10) + 1) with one-pixel grid lines between.
// The caller owns the returned bitmap.
BITMAP* make_tile_sheet();

}  // namespace content
