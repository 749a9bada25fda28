// A burning fire computed on an 8-bit, palette-indexed bitmap and drawn onto
// a true-colour target through the fire's own palette, index 0 transparent.
// Each step lays random sparks along the bottom row and lets every pixel
// above take the cooled average of those below it, so heat climbs and fades.
//
// Owns its two bitmaps: the heat bitmap (one hidden row taller than the fire,
// always 0, so the averaging needs no edge case) and a view of its visible
// part.
#ifndef VORN_FIRE_H
#define VORN_FIRE_H

#include <allegro.h>

#include "PixelRows.h"

namespace vorn {

class Fire {
public:
    // palette: 256 entries to copy, or null for black-red-yellow-white.
    // Needs width >= 10, height >= 1 and last_color above the spark base.
    Fire(int width, int height, int first_color, int last_color, RGB* palette);
    ~Fire();
    Fire(const Fire&) = delete;
    Fire& operator=(const Fire&) = delete;

    // The constructor's body; on a live fire it frees the old bitmaps first.
    void create_fire(int width, int height, int first_color, int last_color, RGB* palette);
    // The destructor's body; afterwards the fire has no bitmap (as one whose
    // bitmap could not be made) until create_fire runs again.
    void destroy_fire();
    // One step. Leaves the library's drawing mode solid. Calls rand() twice
    // per spark. Does nothing on a fire whose bitmap could not be made.
    void update_fire();
    // Selects the fire's palette (left selected; not again when it already
    // is the selected one) and draws the visible part.
    void draw_fire(BITMAP* target, int x, int y);
    // The first visible row with any heat, which the last draw_fire was
    // the first to draw anything on; the height when none has any (or the
    // bitmap could not be made).
    int first_lit_row() const;
    // For inspection only (tests, tools): the heat bitmap, hidden row
    // included, or null when it could not be made.
    const BITMAP* heat() const { return heat_bitmap; }

private:
    // Where the library puts red, green and blue in a 32-bit pixel.
    struct PixelLayout {
        int red_shift;
        int green_shift;
        int blue_shift;
    };

    void pack_colours();
    void lay_sparks();
    void spread_heat();
    void spread_edge(int x, int from);

    BITMAP* heat_bitmap;     // owned; 8-bit, width x (height + 1); last row hidden
    BITMAP* view;            // owned sub-bitmap: the visible width x height
    PALETTE palette;         // the fire's own copy of its colours
    PackedPalette colours;   // palette packed for drawing
    PixelLayout packed_for;  // the layout colours were packed for; none at first
    int height;              // visible rows
    int width;               // columns
    int first_color;         // lowest palette index of the range
    int last_color;          // highest palette index of the range
    int color_count;         // last_color - first_color + 1
    int spark_step;          // width / 10: widest gap between two sparks
    int spark_base;          // offset of the spark colours
    float cooling;           // color_count / height; subtracted only when above 1
};

}  // namespace vorn

#endif
