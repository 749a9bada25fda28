/*
 * Builds the sheet by filling it with the grid colour and stamping each tile one pixel in, so the
 * pixels between tiles remain as grid lines.
 */
#include "tile_art.h"

namespace content {

BITMAP* make_tile_sheet() {
    const int pitch = kTileSize + 1;
    // Rounds up, so a partly filled last row would still get its space.
    const int rows = (kTileCount + kSheetColumns - 1) / kSheetColumns;
    BITMAP* sheet = create_bitmap_ex(32, kSheetColumns * pitch + 1, rows * pitch + 1);
    if (sheet == nullptr) return nullptr;
    clear_to_color(sheet, makecol32(kSheetGrid.r, kSheetGrid.g, kSheetGrid.b));
    for (int k = 0; k < kTileCount; ++k) {
        Canvas tile(kTileSize, kTileSize, Rgb{});
        if (k < kFirstSolidTile) {
            paint_open_tile(k, tile);
        } else {
            paint_solid_tile(k, tile);
        }
        tile.blit_to(sheet, pitch * (k % kSheetColumns) + 1, pitch * (k / kSheetColumns) + 1);
    }
    return sheet;
}

}  // namespace content
