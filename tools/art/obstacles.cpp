// Obstacles fill their whole cell (the craft crashes anywhere in it) and carry a dark rim and a
// bevel, so they read as raised, solid blocks against the flat ground.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "noise.h"
#include "tile_art.h"

namespace content {
namespace {

// Also outlines the boulder and the tower's roof, so a change here shows on every obstacle.
constexpr Rgb kRim{22, 18, 16};
constexpr int kLast = kTileSize - 1;

// Squared distance from the tile centre, in half-pixel units to stay in integers.
int centre_distance2(int x, int y) {
    // The + 1 aims at the pixel's middle. With an even tile size the four central pixels all come
    // out at 1 + 1 = 2, which keeps circles symmetrical.
    const int dx = 2 * x + 1 - kTileSize;
    const int dy = 2 * y + 1 - kTileSize;
    return dx * dx + dy * dy;
}

// Light from the top left: +amount at that corner down to -amount at the opposite one.
int slope_light(int x, int y, int amount) { return amount - (x + y) * 2 * amount / (2 * kLast); }

// Must run after the tile is painted: the rim overwrites the outermost pixels, but the bevel reads
// back the ring inside it and shifts those colours. The ring's top left corner is lightened twice
// and its bottom right one darkened twice, as two edges meet there.
void rim_and_bevel(Canvas& tile, int light, int dark) {
    for (int i = 0; i < kTileSize; ++i) {
        tile.set(i, 0, kRim);
        tile.set(i, kLast, kRim);
        tile.set(0, i, kRim);
        tile.set(kLast, i, kRim);
    }
    for (int i = 1; i < kLast; ++i) {
        tile.set(i, 1, lighten(tile.get(i, 1), light));
        tile.set(1, i, lighten(tile.get(1, i), light));
        tile.set(i, kLast - 1, lighten(tile.get(i, kLast - 1), -dark));
        tile.set(kLast - 1, i, lighten(tile.get(kLast - 1, i), -dark));
    }
}

// A square with rounded corners: the point is clamped to an inner square and must lie within
// kRadius of the result. At mid-height x = 1 is 7 away and inside, x = 0 is 8 away and outside, so
// a one-pixel border stays free. Points off the tile are simply outside, which lets boulder_pixel
// probe neighbours without bounds checks.
bool in_boulder(int x, int y) {
    constexpr int kRadius = 7;
    const int cx = std::clamp(x, 1 + kRadius, kLast - 1 - kRadius);
    const int cy = std::clamp(y, 1 + kRadius, kLast - 1 - kRadius);
    const int dx = x - cx;
    const int dy = y - cy;
    return dx * dx + dy * dy <= kRadius * kRadius;
}

Rgb boulder_pixel(int x, int y) {
    const NoiseSeeds seeds{401, 403};
    if (!in_boulder(x, y)) return {34, 26, 22};
    const bool edge = !in_boulder(x - 1, y) || !in_boulder(x + 1, y) || !in_boulder(x, y - 1) ||
                      !in_boulder(x, y + 1);
    if (edge) return kRim;
    // Cracks follow the contour where the noise passes its middle value, 123 to 133. They return
    // before the shading, so they keep one flat colour.
    if (std::abs(tile_noise(x, y, 8, {409, 411}) - 128) < 6) return {58, 44, 36};
    const Rgb stone = mix({112, 88, 70}, {170, 142, 116}, ground_noise(x, y, seeds));
    // A rounded lump: lit rim at the top left, deep shade at the bottom right.
    const bool lit = !in_boulder(x - 2, y) || !in_boulder(x, y - 2);
    // Reaches one pixel further than the lit test, so the shade is a wider band than the light.
    // Where both apply they cancel out.
    const bool shaded = !in_boulder(x + 3, y) || !in_boulder(x, y + 3);
    return lighten(stone, slope_light(x, y, 36) + (lit ? 40 : 0) - (shaded ? 40 : 0));
}

// Needs no rim_and_bevel, since boulder_pixel draws a rim that follows the rounded outline.
void paint_rock(Canvas& tile) {
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) tile.set(x, y, boulder_pixel(x, y));
    }
}

Rgb brick_pixel(int x, int y) {
    const int row = y / 8;
    // Odd rows shift by half a brick, so the upright joints of neighbouring rows don't line up.
    const int bx = x + (row % 2) * 8;
    if (y % 8 == 7 || bx % 16 == 15) return {178, 168, 152};
    // The modulo gives the two halves of a split brick one base colour: in row 1, x = 0 has bx = 8
    // and column 0, while x = 24 has bx = 32 and column 2, which wraps to 0.
    const std::uint32_t h = hash3((bx / 16) % 2, row, 421);
    Rgb brick = mix({146, 56, 38}, {186, 82, 54}, static_cast<int>(h & 255u));
    brick = lighten(brick, tile_noise(x, y, 4, {423, 425}) / 16 - 8);
    if (y % 8 == 0) brick = lighten(brick, 22);
    // Row 6 is the brick's lowest, as row 7 is mortar.
    if (y % 8 == 6) brick = lighten(brick, -22);
    return lighten(brick, slope_light(x, y, 12));
}

void paint_brick(Canvas& tile) {
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) tile.set(x, y, brick_pixel(x, y));
    }
    rim_and_bevel(tile, 40, 40);
}

Rgb metal_pixel(int x, int y) {
    constexpr int kFrame = 6;
    const bool frame = x < kFrame || y < kFrame || x > kLast - kFrame || y > kLast - kFrame;
    // Diagonal hazard stripes: the colour changes each time x + y grows by 4.
    if (frame) return ((x + y) / 4) % 2 == 0 ? Rgb{244, 200, 28} : Rgb{28, 28, 30};
    // Tested before the dark edge, so the two corners where a light and a dark edge meet come out
    // light.
    if (x == kFrame || y == kFrame) return {214, 220, 226};
    if (x == kLast - kFrame || y == kLast - kFrame) return {64, 70, 78};
    const bool rivet = (x == 9 || x == 21) && (y == 9 || y == 21);
    if (rivet) return {236, 240, 244};
    // One pixel right of and below each rivet, in keeping with light from the top left.
    const bool rivet_shadow = (x == 10 || x == 22) && (y == 10 || y == 22);
    if (rivet_shadow) return {70, 76, 84};
    // Multiplying x by 4 squeezes the noise sideways, leaving narrow upright streaks that add 0 to
    // 25.
    const int brushed = tile_noise(x * 4, y, 8, {431, 433}) / 10;
    return lighten(Rgb{130, 138, 150}, brushed + slope_light(x, y, 16));
}

void paint_metal(Canvas& tile) {
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) tile.set(x, y, metal_pixel(x, y));
    }
    rim_and_bevel(tile, 30, 30);
}

// Seen from above: a round roof with a red and white band and a red beacon in the middle.
Rgb tower_pixel(int x, int y) {
    const int d2 = centre_distance2(x, y);
    // Radii are in the half-pixel units of centre_distance2, so 26 means 13 pixels. The tests run
    // from the outside in, each needing only its inner limit. The margins around a radius make a
    // ring: 626 to 736 is about 25 to 27 half pixels, one pixel thick.
    constexpr int kOuter = 26 * 26;
    constexpr int kBand = 18 * 18;
    constexpr int kBeacon = 6 * 6;
    if (d2 > kOuter + 60) return lighten(Rgb{70, 70, 78}, slope_light(x, y, 20));
    if (d2 > kOuter - 50) return kRim;
    if (d2 > kBand + 40) {
        // Opposite quarters share a colour: x = 20, y = 5 is red, x = 5, y = 5 white. The 16 is
        // the middle only of a tile 32 pixels wide.
        const bool red = (x < 16) != (y < 16);
        return lighten(red ? Rgb{212, 40, 34} : Rgb{238, 236, 230}, slope_light(x, y, 24));
    }
    if (d2 > kBand - 30) return {40, 36, 36};
    if (d2 > kBeacon) return lighten(Rgb{150, 152, 160}, slope_light(x, y, 36));
    if (x == 15 && y == 15) return {255, 230, 220};
    return {255, 56, 40};
}

void paint_tower(Canvas& tile) {
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) tile.set(x, y, tower_pixel(x, y));
    }
    rim_and_bevel(tile, 30, 30);
}

Rgb crate_pixel(int x, int y) {
    constexpr int kFrame = 5;
    const Rgb frame_wood{128, 86, 44};
    const bool frame = x < kFrame || y < kFrame || x > kLast - kFrame || y > kLast - kFrame;
    const bool nail = (x == 2 || x == kLast - 2) && (y == 2 || y == kLast - 2);
    // Nails lie within the frame's area, so they have to be tested first.
    if (nail) return {50, 50, 56};
    // Tripling y flattens the noise into grain that runs across.
    if (frame) return lighten(frame_wood, tile_noise(x, y * 3, 4, {441, 443}) / 16 - 8);
    // Both diagonals, tested before the gaps and boards so that the braces lie on top of them.
    const bool brace = std::abs(x - y) <= 2 || std::abs(x + y - kLast) <= 2;
    if (brace) return lighten(Rgb{150, 104, 56}, slope_light(x, y, 20));
    if (x % 7 == 5) return {96, 64, 34};
    const Rgb board = mix({172, 122, 66}, {198, 148, 86}, tile_noise(x, y * 2, 8, {447, 449}));
    return lighten(board, slope_light(x, y, 10));
}

void paint_crate(Canvas& tile) {
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) tile.set(x, y, crate_pixel(x, y));
    }
    rim_and_bevel(tile, 36, 36);
}

}  // namespace

// Any index other than 95 to 98 is painted as a crate, so a new obstacle needs its own case here.
void paint_solid_tile(int index, Canvas& tile) {
    switch (index) {
        case 95:
            return paint_rock(tile);
        case 96:
            return paint_brick(tile);
        case 97:
            return paint_metal(tile);
        case 98:
            return paint_tower(tile);
        default:
            return paint_crate(tile);
    }
}

}  // namespace content
