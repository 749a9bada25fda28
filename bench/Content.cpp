/*
 * Paints a tile sheet, a smoke puff and a craft with Allegro's drawing calls, and writes a course
 * to disk as a map file with its sheet beside it. writeCourse checks the format's limits, saves
 * the sheet, then fills the cells from the caller's function. Two scope guards give such files a
 * place to live: TempDir makes and removes a directory, WorkingDirectory enters and leaves it.
 * Where both are used, the WorkingDirectory should end first, so that the process has left the
 * directory before it is removed.
 */
#include "Content.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "FileBytes.h"
#include "MapFile.h"

namespace vorn_content {

namespace {
const int kTile = vorn::MapFile::kCellPixels;
const int kTilesPerSide = vorn::MapFile::kSheetColumns;

void drawTile(BITMAP* sheet, int index) {
    // The extra pixel per tile skips the grid lines. With 10 columns of 32 pixels, tile 23 is in
    // column 3, row 2, so left = 3 * 33 + 1 = 100 and top = 2 * 33 + 1 = 67.
    const int left = (index % kTilesPerSide) * (kTile + 1) + 1;
    const int top = (index / kTilesPerSide) * (kTile + 1) + 1;
    const int base = makecol(40 + index * 2, 120 - index, 60 + (index * 37) % 150);
    rectfill(sheet, left, top, left + kTile - 1, top + kTile - 1, base);
    // A few strokes per tile so that no two tiles and no two rows look alike.
    const int mark = makecol(200 - index, 180, 20 + index * 2);
    // The step runs from 4 to 8 pixels with the index. Each stroke goes from the top edge to the
    // right edge, so none leaves its tile.
    for (int k = 0; k < kTile; k += 4 + index % 5) {
        line(sheet, left + k, top, left + kTile - 1, top + kTile - 1 - k, mark);
    }
}
}  // namespace

BITMAP* makeTileSheet() {
    BITMAP* sheet = create_bitmap(kSheetSide, kSheetSide);
    if (sheet == nullptr) return nullptr;
    clear_to_color(sheet, makecol(16, 16, 16));  // the grid lines
    for (int index = 0; index < kTilesPerSide * kTilesPerSide; ++index) drawTile(sheet, index);
    return sheet;
}

BITMAP* makeSmoke() {
    BITMAP* puff = create_bitmap(16, 16);
    if (puff == nullptr) return nullptr;
    // Sprite drawing skips the mask colour, and asking the bitmap for it gives the value for its
    // own depth.
    clear_to_color(puff, bitmap_mask_color(puff));
    circlefill(puff, 7, 8, 7, makecol(110, 110, 118));
    circlefill(puff, 6, 6, 4, makecol(170, 170, 176));
    circlefill(puff, 5, 5, 1, makecol(230, 230, 232));
    return puff;
}

BITMAP* makeCraft() {
    BITMAP* craft = create_bitmap(kTile, kTile);
    if (craft == nullptr) return nullptr;
    clear_to_color(craft, bitmap_mask_color(craft));
    triangle(craft, 16, 31, 2, 2, 29, 2, makecol(200, 200, 220));
    rectfill(craft, 13, 4, 18, 20, makecol(220, 40, 40));
    return craft;
}

bool saveImage(const std::string& path, BITMAP* image) {
    // Lets writeCourse pass on the result of makeTileSheet unchecked.
    if (image == nullptr) return false;
    PALETTE palette;
    get_palette(palette);
    return save_bitmap(path.c_str(), image, palette) == 0;
}

bool writeCourse(const std::string& dir, const std::string& mapName, const std::string& sheetName,
                 int columns, int rows, CellFunction cell) {
    // Checked before anything is written, so a refused call leaves no files behind.
    if (sheetName.size() > static_cast<std::size_t>(vorn::MapFile::kSheetNameBytes) ||
        columns > vorn::MapFile::kMaxSide || rows > vorn::MapFile::kMaxSide) {
        return false;
    }
    BITMAP* sheet = makeTileSheet();
    const bool sheetSaved = saveImage(dir + "/" + sheetName, sheet);
    if (sheet != nullptr) destroy_bitmap(sheet);
    if (!sheetSaved) return false;

    vorn::MapContents map;
    map.width = columns;
    map.height = rows;
    map.sheetName = sheetName;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Row by row: in a course 20 wide, column 3 of row 2 is cell 43. The mask keeps one
            // byte, so 256 would become 0.
            map.cells.push_back(static_cast<std::uint8_t>(cell(column, row) & 0xFF));
        }
    }
    return vorn::FileBytes::writeAtomic(dir + "/" + mapName, vorn::MapFile::write(map), nullptr);
}

TempDir::TempDir() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return;
    // mkdtemp replaces the six X's in place, hence the writable string. On failure dir stays
    // empty, which ok() reports.
    std::string pattern = (base / "vorn-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir = pattern;
}

TempDir::~TempDir() {
    if (dir.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(dir, error);
}

WorkingDirectory::WorkingDirectory(const std::string& dir) {
    std::error_code error;
    // Read before the change of directory; if it cannot be read it stays empty and the destructor
    // restores nothing.
    previous = std::filesystem::current_path(error).string();
    std::filesystem::current_path(dir, error);
}

WorkingDirectory::~WorkingDirectory() {
    std::error_code error;
    if (!previous.empty()) std::filesystem::current_path(previous, error);
}

}  // namespace vorn_content
