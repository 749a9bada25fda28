/*
 * Paints the menu backdrop, the heading font sheet and the medal strip, all in integer arithmetic.
 * The backdrop and the glyphs are first drawn on canvases of their own and then copied, so shared
 * drawing code works within its own bounds. The medals go straight onto the caller's canvas, back
 * to front, and leave the ground around them as it was. The font sheet is returned as a new bitmap
 * that the caller must destroy.
 */
#include "menu_art.h"

#include <algorithm>
#include <string>

#include "effects_art.h"
#include "pixel_font.h"

namespace content {

void paint_backdrop(Canvas& backdrop) {
    Canvas scene(kBackdropWidth, kSceneHeight, Rgb{});
    paint_sunset(scene, kBackdropSunset);
    paint_lettering(scene, kLetteringScale, kLetteringTop);
    for (int y = 0; y < kSceneHeight; ++y) {
        for (int x = 0; x < kBackdropWidth; ++x) backdrop.set(x, y, scene.get(x, y));
    }
    // Below the scene goes one plain row for each scene row from the horizon down, the horizon's
    // own at kSceneHeight. The backdrop therefore needs 2 * kSceneHeight - horizon rows. Colours
    // are taken from scene after the lettering is on it.
    for (int y = kBackdropSunset.horizon; y < kSceneHeight; ++y) {
        const Rgb lit = floor_line_colour(scene, kBackdropSunset, y);
        const int row = kSceneHeight + y - kBackdropSunset.horizon;
        backdrop.fill_rect(0, row, kBackdropWidth - 1, row, lit);
    }
}

namespace {

// The glyph's box: the art blown up, one font pixel of outline around it and the shadow's offset.
constexpr int kShadowOffset = kHeadingScale;
// With the shadow's offset equal to the scale, this comes to the art's width plus three font
// pixels, all times the scale.
constexpr int kBoxWidth = (kGlyphArtWidth + 2) * kHeadingScale + kShadowOffset;
constexpr int kBoxHeight = (kGlyphArtHeight + 2) * kHeadingScale + kShadowOffset;
constexpr int kSheetColumns = 19;
// Allegro's truecolour font sheets use this yellow for the space between glyphs and mask pink for
// the clear parts inside them.
constexpr Rgb kSeparator{255, 255, 0};

// Light at the top of a capital, warm at its foot, as the logo's lettering; descenders keep the
// foot's colour. The foot stays light enough to read against the outline.
Rgb heading_fill(int art_row) {
    // The weight runs from 0 at row 0 through 128 at row 4 to 256 at row 8, and the cap holds it
    // there for lower rows.
    return mix({255, 246, 150}, {246, 104, 60}, std::min(art_row, 8) * 256 / 8);
}

// Matches the outline colour given with it, so the shadow comes out as one flat shape.
Rgb heading_shadow(int) { return {8, 4, 20}; }

void paint_glyph(Canvas& sheet, char c, int left, int top) {
    Canvas box(kBoxWidth, kBoxHeight, kMaskPink);
    const std::string glyph(1, c);
    const int x = kHeadingScale;
    // The shadow is drawn first so that the letter covers it. Starting one font pixel in leaves
    // room for the outline at the top and left.
    draw_scaled_text(box, glyph, x + kShadowOffset, x + kShadowOffset,
                     {kHeadingScale, heading_shadow, {8, 4, 20}});
    draw_scaled_text(box, glyph, x, x, {kHeadingScale, heading_fill, {24, 8, 40}});
    for (int y = 0; y < kBoxHeight; ++y) {
        // Copies the pink as well, so that each box is a full rectangle cut out of the yellow.
        for (int bx = 0; bx < kBoxWidth; ++bx) sheet.set(left + bx, top + y, box.get(bx, y));
    }
}

}  // namespace

BITMAP* make_heading_font_sheet() {
    const int count = kLastGlyph - kFirstGlyph + 1;
    // Rounds up: 95 glyphs would fill (95 + 18) / 19 = 5 rows, and 96 would need 6.
    const int rows = (count + kSheetColumns - 1) / kSheetColumns;
    // The extra pixel per box and the one at the end put a yellow line around every box, the
    // sheet's edges included.
    Canvas sheet(kSheetColumns * (kBoxWidth + 1) + 1, rows * (kBoxHeight + 1) + 1, kSeparator);
    for (int i = 0; i < count; ++i) {
        const int left = (i % kSheetColumns) * (kBoxWidth + 1) + 1;
        const int top = (i / kSheetColumns) * (kBoxHeight + 1) + 1;
        paint_glyph(sheet, static_cast<char>(kFirstGlyph + i), left, top);
    }
    return sheet.to_bitmap();
}

namespace {

// light and dark colour the two arcs of the rim, and dark also inks the star; face fills the disc
// inside the rim.
struct MedalColours {
    Rgb light;
    Rgb face;
    Rgb dark;
    Rgb outline;
    Rgb ribbon;
};

const MedalColours kMedalColours[3] = {
    {{255, 240, 150}, {250, 190, 40}, {176, 108, 18}, {64, 32, 8}, {210, 44, 72}},
    {{248, 250, 255}, {196, 206, 224}, {116, 124, 150}, {34, 36, 56}, {52, 104, 214}},
    {{246, 190, 136}, {206, 124, 66}, {128, 68, 34}, {52, 24, 12}, {46, 150, 84}},
};

// A five-pointed star's ink in a 7x7 grid, the medal's emboss.
const char* const kStar[7] = {"...#...", "...#...", "#######", ".#####.",
                              "..###..", ".##.##.", ".#...#."};

// With its outline the disc reaches 10 pixels from here, over columns 2 to 22 and rows 4 to 24.
constexpr int kDiscX = 12;  // the disc's centre in the medal's square
constexpr int kDiscY = 14;
constexpr int kDiscRadius = 9;

// Two bands, each three pixels wide, close in by one column every two rows: they start at columns
// 6 and 15 and meet at 9 and 12 in row 6. The shaded column is the inner one of each. paint_disc
// later covers rows 5 and 6.
void paint_ribbon(Canvas& sheet, int left, Rgb ribbon) {
    const Rgb shade = mix(ribbon, Rgb{0, 0, 0}, 90);
    for (int y = 0; y < 7; ++y) {
        for (int w = 0; w < 3; ++w) {
            sheet.set(left + 6 + y / 2 + w, y, w == 2 ? shade : ribbon);
            sheet.set(left + 15 - y / 2 + w, y, w == 0 ? shade : ribbon);
        }
    }
}

void paint_disc(Canvas& sheet, int left, const MedalColours& c) {
    for (int y = 0; y < kMedalSize; ++y) {
        for (int x = 0; x < kMedalSize; ++x) {
            const int dx = x - kDiscX;
            const int dy = y - kDiscY;
            // Squared distances avoid a root: up to 49 is face, 50 to 81 rim, 82 to 100 outline,
            // and anything beyond is skipped so that the ribbon and the ground stay.
            const int d2 = dx * dx + dy * dy;
            if (d2 > (kDiscRadius + 1) * (kDiscRadius + 1)) continue;
            Rgb colour = c.outline;
            if (d2 <= kDiscRadius * kDiscRadius) {
                // Lit from the top left: the rim's upper arc bright, its lower arc dark.
                const bool rim = d2 > (kDiscRadius - 2) * (kDiscRadius - 2);
                // Positive towards the top left, negative towards the bottom right, zero on the
                // diagonal between, which counts as dark.
                const int light = -dx - dy;
                colour = rim ? (light > 0 ? c.light : c.dark) : c.face;
                if (!rim && light > 9) colour = mix(c.face, c.light, 160);
            }
            sheet.set(left + x, y, colour);
        }
    }
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            // The star covers columns 9 to 15 and rows 11 to 17. Its corners lie at squared
            // distance 18, well inside the face.
            if (kStar[y][x] == '#') sheet.set(left + kDiscX - 3 + x, kDiscY - 3 + y, c.dark);
        }
    }
}

// A medal not won yet: its place, a dim ring.
void paint_empty(Canvas& sheet, int left) {
    for (int y = 0; y < kMedalSize; ++y) {
        for (int x = 0; x < kMedalSize; ++x) {
            const int dx = x - kDiscX;
            const int dy = y - kDiscY;
            const int d2 = dx * dx + dy * dy;
            // The same band as a won medal's rim, so the ring sits exactly where that rim would;
            // the middle keeps the ground colour.
            if (d2 <= kDiscRadius * kDiscRadius && d2 > (kDiscRadius - 2) * (kDiscRadius - 2)) {
                sheet.set(left + x, y, {96, 84, 130});
            }
        }
    }
}

}  // namespace

// Needs a sheet four squares wide: the three medals in the order of kMedalColours, then the empty
// place. Each ribbon goes before its disc, which overlaps it.
void paint_medals(Canvas& sheet) {
    for (int i = 0; i < 3; ++i) {
        const int left = i * kMedalSize;
        paint_ribbon(sheet, left, kMedalColours[i].ribbon);
        paint_disc(sheet, left, kMedalColours[i]);
    }
    paint_empty(sheet, 3 * kMedalSize);
}

}  // namespace content
