// A bitmap that shows a map through its camera from one frame to the next,
// drawing again only what changed: the rows a scroll brings into view and the
// cells that something else was drawn over since the last draw. A scroll
// moves no pixels: the bitmap's rows are used as a ring, and a scroll turns
// which stored row shows at the top (the library reaches every row of a
// memory bitmap through its row pointers, so every drawing call and every
// copy out of the bitmap sees the picture in its order).
//
// After draw(map) the bitmap holds exactly what map.drawMap(target, 0, 0, w,
// h) would leave in it, provided that everything drawn into the target since
// the last draw() was reported with cover(). Whenever the view shows any
// pixel a tile does not cover (outside the map, a cell without a tile, a tile
// smaller than a cell), the camera moved sideways or by a whole view, another
// map is drawn, the target clips to less than itself or is not a memory
// bitmap whose rows are one block, draw() is a plain drawMap with nothing
// kept.
//
// Lent the target, which must outlive the view; owns nothing. The target's
// rows are put back in their order when the view is destroyed. Allocates
// only when built.
#ifndef VORN_MAPVIEW_H
#define VORN_MAPVIEW_H

#include <vector>

struct BITMAP;

namespace vorn {

class Map;

class MapView {
public:
    explicit MapView(BITMAP* target);  // not null
    ~MapView();
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;

    // The map through its camera over the whole target.
    void draw(Map& map);
    // Something other than the map was drawn over (x, y, w, h) of the target
    // after the last draw(); the next draw() puts the course back under it.
    void cover(int x, int y, int w, int h);
    // The next draw() draws everything: for a target changed by other means.
    void forget();

private:
    bool ringable() const;
    void turn(int rows);
    void drawCovered(Map& map);
    void drawArea(Map& map, int left, int top, int right, int bottom);

    BITMAP* target;
    unsigned char* firstRow;  // the target's row 0 as it was made
    long pitch;               // bytes from one stored row to the next
    bool ring;                // the target's rows are one block: they can turn
    int turned;               // the stored row shown at the top, 0..h-1
    const Map* kept;          // the map the target shows; null: nothing kept
    int keptX;                // the camera the target shows
    int keptY;
    int columns;                         // cover grid: cells across (one more than the view holds)
    int rows;                            // ring of cell rows, by map row (more than the view holds)
    std::vector<unsigned char> covered;  // rows x columns; 1: draw again
};

}  // namespace vorn

#endif
