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
// the last draw() was reported with cover(). What was covered is drawn again
// in squares of 8 pixels on the map's grid. Whenever the view shows any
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

#include <cstdint>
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

    // The map through its camera over the whole target: begin(map), then
    // finish(map).
    void draw(Map& map);
    // The same in two steps, so that what the coming frame will draw without
    // regard for what lies under it can be reported in between with
    // opaque(), and the course is not drawn again there. begin() turns the
    // rows and draws those a scroll brought in (or the whole view, when
    // nothing can be kept); finish() draws under what was covered.
    void begin(Map& map);
    void finish(Map& map);
    // Between begin() and finish(): the pixels of the 8-bit memory bitmap
    // `image` that are not 0 will be drawn over with (x, y) as its top-left
    // corner before anything else reads them. finish() leaves out every
    // square of 8 pixels (on the map's grid, wholly inside the image and the
    // target) in which all of the image's pixels are not 0. Any other image,
    // and a call outside begin() and finish(), is ignored.
    void opaque(int x, int y, const BITMAP* image);
    // Something other than the map was drawn over (x, y, w, h) of the target
    // after the last draw(); the next draw() puts the course back under it.
    void cover(int x, int y, int w, int h);
    // The next draw() draws everything: for a target changed by other means.
    void forget();

private:
    bool ringable() const;
    void turn(int rows);
    std::uint64_t* blocksIn(int slot);
    int next(int slot) const;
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
    int words;  // cover grid: 64-bit words a row, for one more block across than the view holds
    int rows;   // ring of block rows, by map row (more than the view holds)
    std::vector<std::uint64_t> covered;       // rows x words; a set bit: draw again
    std::vector<std::uint64_t> opaqueBlocks;  // rows x words: left out by this finish()
    bool begun;                               // begin() kept the view; finish() to come
};

}  // namespace vorn

#endif
