#include "MapView.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "Map.h"
#include "MapFile.h"
#include "PixelRows.h"

namespace vorn {

namespace {
// What a cover marks: squares of 8 pixels, a quarter of a cell's side, so
// that what a small puff of smoke covers is drawn again at little more than
// its own size. A block never straddles two cells.
const int kBlock = 8;
static_assert(MapFile::kCellPixels % kBlock == 0, "blocks tile a cell");

const int kWordBits = 64;

// Bits from..end-1 of a 64-bit word (0 <= from < end <= 64).
std::uint64_t bits(int from, int end) {
    const std::uint64_t below = end == kWordBits ? ~0ULL : (1ULL << end) - 1;
    return below & ~((1ULL << from) - 1);
}

bool clipsWhole(const BITMAP* target) {
    return target->clip && target->cl == 0 && target->ct == 0 && target->cr == target->w &&
           target->cb == target->h;
}

void clipWhole(BITMAP* target) { set_clip_rect(target, 0, 0, target->w - 1, target->h - 1); }
}  // namespace

MapView::MapView(BITMAP* target)
    : target(target),
      firstRow(target->h > 0 ? target->line[0] : nullptr),
      pitch(target->h > 1 ? target->line[1] - target->line[0] : 0),
      ring(false),
      turned(0),
      kept(nullptr),
      keptX(0),
      keptY(0),
      words((target->w / kBlock + 2 + kWordBits - 1) / kWordBits),
      rows(target->h / kBlock + 2),
      covered(static_cast<std::size_t>(rows) * static_cast<std::size_t>(words), 0),
      opaqueBlocks(covered.size(), 0),
      begun(false) {
    ring = ringable();
}

// The picture stays as it is: the stored rows are moved into their order
// before the row pointers are.
MapView::~MapView() {
    if (!ring || turned == 0) return;
    std::rotate(firstRow, firstRow + turned * pitch, firstRow + target->h * pitch);
    turned = 0;
    for (int y = 0; y < target->h; ++y) target->line[y] = firstRow + y * pitch;
}

// A memory bitmap of its own whose rows follow one another at one pitch, so
// that any row may be shown in any place.
bool MapView::ringable() const {
    if (!is_memory_bitmap(target) || is_sub_bitmap(target) || pitch <= 0) return false;
    for (int y = 0; y < target->h; ++y) {
        if (target->line[y] != firstRow + y * pitch) return false;
    }
    return true;
}

void MapView::draw(Map& map) {
    begin(map);
    finish(map);
}

void MapView::begin(Map& map) {
    const int x = map.getCameraX();
    const int y = map.getCameraY();
    // A kept view was whole at the kept camera; only a moved camera is asked again.
    const bool still = kept == &map && x == keptX && y == keptY;
    const bool whole =
        ring && clipsWhole(target) && (still || map.coversView(target->w, target->h));
    const bool near = kept == &map && x == keptX && std::abs(y - keptY) < target->h;
    std::fill(opaqueBlocks.begin(), opaqueBlocks.end(), 0);
    if (!whole || !near) {
        map.drawMap(target, 0, 0, target->w, target->h);
        kept = whole ? &map : nullptr;
        keptX = x;
        keptY = y;
        std::fill(covered.begin(), covered.end(), 0);
        begun = false;
        return;
    }
    const int scrolled = y - keptY;
    turn(scrolled);
    keptY = y;
    if (scrolled > 0) drawArea(map, 0, target->h - scrolled, target->w, target->h);
    if (scrolled < 0) drawArea(map, 0, 0, target->w, -scrolled);
    clipWhole(target);
    begun = true;
}

void MapView::finish(Map& map) {
    if (!begun) return;
    begun = false;
    drawCovered(map);
    clipWhole(target);
}

// Only whole blocks inside both the image and the target can be left out.
void MapView::opaque(int x, int y, const BITMAP* image) {
    if (!begun || image == nullptr || !is_memory_bitmap(const_cast<BITMAP*>(image)) ||
        bitmap_color_depth(const_cast<BITMAP*>(image)) != 8) {
        return;
    }
    const int shift = keptX % kBlock;
    const int left = std::max(x, 0) + shift;  // in block columns' pixels
    const int right =
        static_cast<int>(std::min<long>(static_cast<long>(x) + image->w, target->w)) + shift;
    const int top = std::max(y, 0) + keptY;  // in map pixels
    const int bottom =
        static_cast<int>(std::min<long>(static_cast<long>(y) + image->h, target->h)) + keptY;
    const int firstColumn = (left + kBlock - 1) / kBlock;
    const int endColumn = right / kBlock;
    const int firstRow = (top + kBlock - 1) / kBlock;
    const int endRow = bottom / kBlock;
    if (firstColumn >= endColumn || firstRow >= endRow) return;
    const int imageX = firstColumn * kBlock - shift - x;
    const PixelRows::LitBlocks litBlocks = PixelRows::chosen().lit_blocks;
    for (int row = firstRow, slot = firstRow % rows; row < endRow; ++row, slot = next(slot)) {
        const unsigned char* const* lines = image->line + (row * kBlock - keptY - y);
        std::uint64_t* blocks = &opaqueBlocks[static_cast<std::size_t>(slot) * words];
        for (int column = firstColumn; column < endColumn;) {
            const int count = std::min(endColumn - column, kWordBits - column % kWordBits);
            const std::uint64_t lit =
                litBlocks(lines, kBlock, imageX + (column - firstColumn) * kBlock, count);
            blocks[column / kWordBits] |= lit << (column % kWordBits);
            column += count;
        }
    }
}

void MapView::cover(int x, int y, int w, int h) {
    if (kept == nullptr || w <= 0 || h <= 0) return;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = static_cast<int>(std::min<long>(static_cast<long>(x) + w, target->w));
    const int bottom = static_cast<int>(std::min<long>(static_cast<long>(y) + h, target->h));
    if (left >= right || top >= bottom) return;
    // Kept cameras are never negative (the view lies inside the map).
    const int firstColumn = (left + keptX) / kBlock - keptX / kBlock;
    const int endColumn = (right - 1 + keptX) / kBlock - keptX / kBlock + 1;
    const int firstRow = (top + keptY) / kBlock;
    const int lastRow = (bottom - 1 + keptY) / kBlock;
    for (int row = firstRow, slot = firstRow % rows; row <= lastRow; ++row, slot = next(slot)) {
        std::uint64_t* blocks = blocksIn(slot);
        for (int word = firstColumn / kWordBits; word * kWordBits < endColumn; ++word) {
            const int from = std::max(firstColumn - word * kWordBits, 0);
            const int end = std::min(endColumn - word * kWordBits, kWordBits);
            blocks[word] |= bits(from, end);
        }
    }
}

void MapView::forget() { kept = nullptr; }

// The covered blocks of the block row in `slot` of the ring (map block row
// r is in slot r % rows), a bit each, column c in bit c % 64 of word c / 64.
std::uint64_t* MapView::blocksIn(int slot) {
    return &covered[static_cast<std::size_t>(slot) * static_cast<std::size_t>(words)];
}

// The slot of the block row after the one in `slot`.
int MapView::next(int slot) const { return slot + 1 == rows ? 0 : slot + 1; }

// Content moves up by `scrolled` rows (down when negative): the stored row
// that showed at y shows at y - scrolled.
void MapView::turn(int scrolled) {
    turned = ((turned + scrolled) % target->h + target->h) % target->h;
    for (int y = 0; y < target->h; ++y) {
        target->line[y] = firstRow + ((turned + y) % target->h) * pitch;
    }
}

// Row by row of blocks in view, a run of covered blocks at once, and with it
// the same run on the rows below for as long as they are covered across it:
// what a fire or a trail of smoke covers is drawn in a few rectangles. (A
// run stops at a multiple of 64 blocks.)
void MapView::drawCovered(Map& map) {
    for (std::size_t k = 0; k < covered.size(); ++k) covered[k] &= ~opaqueBlocks[k];
    const int shift = keptX % kBlock;
    const int firstRow = keptY / kBlock;
    const int lastRow = (keptY + target->h - 1) / kBlock;
    for (int row = firstRow, slot = firstRow % rows; row <= lastRow; ++row, slot = next(slot)) {
        std::uint64_t* blocks = blocksIn(slot);
        for (int word = 0; word < words; ++word) {
            while (blocks[word] != 0) {
                const int from = __builtin_ctzll(blocks[word]);
                const std::uint64_t rest = ~(blocks[word] >> from);
                const int end = rest == 0 ? kWordBits : from + __builtin_ctzll(rest);
                const std::uint64_t run = bits(from, end);
                blocks[word] &= ~run;
                int below = row + 1;
                for (int under = next(slot);
                     below <= lastRow && (blocksIn(under)[word] & run) == run;
                     ++below, under = next(under)) {
                    blocksIn(under)[word] &= ~run;
                }
                const int column = word * kWordBits;
                drawArea(map, (column + from) * kBlock - shift, row * kBlock - keptY,
                         (column + end) * kBlock - shift, below * kBlock - keptY);
            }
        }
    }
    // Rows that scrolled out of view since they were covered.
    std::fill(covered.begin(), covered.end(), 0);
}

// The map drawn inside (left, top)-(right, bottom), clipped to the target.
void MapView::drawArea(Map& map, int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, target->w);
    bottom = std::min(bottom, target->h);
    if (left >= right || top >= bottom) return;
    set_clip_rect(target, left, top, right - 1, bottom - 1);
    map.drawMap(target, 0, 0, target->w, target->h);
}

}  // namespace vorn
