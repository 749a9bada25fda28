#include "MapView.h"

#include <allegro.h>

#include <algorithm>
#include <cstdlib>

#include "Map.h"
#include "MapFile.h"

namespace vorn {

namespace {
const int kCell = MapFile::kCellPixels;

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
      columns(target->w / kCell + 2),
      rows(target->h / kCell + 2),
      covered(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0) {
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
    const int x = map.getCameraX();
    const int y = map.getCameraY();
    const bool whole = ring && clipsWhole(target) && map.coversView(target->w, target->h);
    const bool near = kept == &map && x == keptX && std::abs(y - keptY) < target->h;
    if (!whole || !near) {
        map.drawMap(target, 0, 0, target->w, target->h);
        kept = whole ? &map : nullptr;
        keptX = x;
        keptY = y;
        std::fill(covered.begin(), covered.end(), 0);
        return;
    }
    const int scrolled = y - keptY;
    turn(scrolled);
    keptY = y;
    if (scrolled > 0) drawArea(map, 0, target->h - scrolled, target->w, target->h);
    if (scrolled < 0) drawArea(map, 0, 0, target->w, -scrolled);
    drawCovered(map);
    clipWhole(target);
}

void MapView::cover(int x, int y, int w, int h) {
    if (kept == nullptr || w <= 0 || h <= 0) return;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = static_cast<int>(std::min<long>(static_cast<long>(x) + w, target->w));
    const int bottom = static_cast<int>(std::min<long>(static_cast<long>(y) + h, target->h));
    if (left >= right || top >= bottom) return;
    // Kept cameras are never negative (the view lies inside the map).
    const int firstColumn = (left + keptX) / kCell - keptX / kCell;
    const int lastColumn = (right - 1 + keptX) / kCell - keptX / kCell;
    for (int row = (top + keptY) / kCell; row <= (bottom - 1 + keptY) / kCell; ++row) {
        unsigned char* cells = &covered[static_cast<std::size_t>(row % rows * columns)];
        std::fill(cells + firstColumn, cells + lastColumn + 1, 1);
    }
}

void MapView::forget() { kept = nullptr; }

// Content moves up by `scrolled` rows (down when negative): the stored row
// that showed at y shows at y - scrolled.
void MapView::turn(int scrolled) {
    turned = ((turned + scrolled) % target->h + target->h) % target->h;
    for (int y = 0; y < target->h; ++y) {
        target->line[y] = firstRow + ((turned + y) % target->h) * pitch;
    }
}

// Cell by cell along each map row in view, runs of covered cells at once.
void MapView::drawCovered(Map& map) {
    const int shift = keptX % kCell;
    for (int row = keptY / kCell; row <= (keptY + target->h - 1) / kCell; ++row) {
        const unsigned char* cells = &covered[static_cast<std::size_t>(row % rows * columns)];
        const int top = row * kCell - keptY;
        for (int column = 0; column < columns; ++column) {
            if (cells[column] == 0) continue;
            int end = column + 1;
            while (end < columns && cells[end] != 0) ++end;
            drawArea(map, column * kCell - shift, top, end * kCell - shift, top + kCell);
            column = end;
        }
    }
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
