#include "sunset_art.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "noise.h"

namespace content {

namespace {

// The logo's scene was drawn first, for a horizon at row 300; other layouts keep its
// proportions.
constexpr int kDesignHorizon = 300;
constexpr int kDesignFloorRows = 180;

struct Stop {
    int y;  // at the design horizon
    Rgb colour;
};

constexpr Stop kSky[] = {{0, {10, 12, 46}},
                         {140, {58, 34, 104}},
                         {230, {196, 84, 118}},
                         {kDesignHorizon, {255, 176, 104}}};

int design_row(int y, int horizon) { return y * kDesignHorizon / horizon; }

Rgb sky_colour(int y, int horizon) {
    const int at = design_row(y, horizon);
    for (std::size_t i = 1; i < std::size(kSky); ++i) {
        if (at <= kSky[i].y) {
            const int span = kSky[i].y - kSky[i - 1].y;
            return mix(kSky[i - 1].colour, kSky[i].colour, (at - kSky[i - 1].y) * 256 / span);
        }
    }
    return kSky[std::size(kSky) - 1].colour;
}

// Smooth noise along a line, for ridge lines; value in 0..255.
int ridge_noise(int x, int cell, std::uint32_t seed) {
    const int i = x / cell;
    const int t = (x % cell) * 256 / cell;
    const int eased = t * t * (3 * 256 - 2 * t) / (256 * 256);
    const int a = static_cast<int>(hash3(i, 0, seed) & 255u);
    const int b = static_cast<int>(hash3(i + 1, 0, seed) & 255u);
    return a + (b - a) * eased / 256;
}

void paint_sky(Canvas& canvas, int horizon) {
    for (int y = 0; y < horizon; ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            Rgb c = sky_colour(y, horizon);
            const int at = design_row(y, horizon);
            const std::uint32_t h = hash3(x, y, 701);
            if (at < 200 && h % 900u < 2u) c = mix(c, {255, 255, 240}, 256 - at);
            canvas.set(x, y, c);
        }
    }
}

// A striped sun sinking behind the canyon, the stripes widening towards the horizon.
void paint_sun(Canvas& canvas, const SunsetLayout& layout) {
    const int centre = canvas.width() / 2;
    const int radius = layout.sunRadius;
    for (int y = layout.sunCentreY - radius; y < layout.horizon; ++y) {
        const int dy = y - layout.sunCentreY;
        const int below = y - (layout.sunCentreY - 40);
        if (below > 0 && below % 14 < below / 14 + 1) continue;
        for (int x = centre - radius; x <= centre + radius; ++x) {
            const int dx = x - centre;
            if (dx * dx + dy * dy > radius * radius) continue;
            const int t = (y - (layout.sunCentreY - radius)) * 256 / radius;
            canvas.set(x, y, mix({255, 236, 128}, {255, 84, 124}, t * 3 / 4));
        }
    }
}

// Far ridges in the middle, tall canyon walls at the sides.
int ridge_height(int x, int centre, int horizon) {
    const int edge = std::abs(x - centre);
    const int wall = edge > 150 ? (edge - 150) * (edge - 150) / 260 : 0;
    const int height = 18 + ridge_noise(x, 48, 711) / 6 + ridge_noise(x, 13, 713) / 16 + wall;
    return height * horizon / kDesignHorizon;
}

void paint_ridges(Canvas& canvas, int horizon) {
    for (int x = 0; x < canvas.width(); ++x) {
        const int top = horizon - ridge_height(x, canvas.width() / 2, horizon);
        for (int y = std::max(top, 0); y < horizon; ++y) {
            const Rgb rock = mix({74, 34, 84}, {34, 16, 50}, (y - top) * 256 / (horizon - top));
            canvas.set(x, y, y == top ? Rgb{255, 150, 140} : rock);
        }
    }
}

constexpr Rgb kFloorLine{255, 96, 196};

Rgb floor_ground(int depth, int floorRows) {
    return mix({22, 10, 40}, {48, 20, 66}, depth * 256 / floorRows);
}

// The canyon floor receding into the distance: lines run to the vanishing point at the centre of
// the horizon, and the cross lines crowd together towards it.
void paint_floor(Canvas& canvas, const SunsetLayout& layout) {
    const int centre = canvas.width() / 2;
    const int floorRows = canvas.height() - layout.horizon;
    for (int y = layout.horizon; y < canvas.height(); ++y) {
        const int depth = y - layout.horizon + 1;
        const bool cross = layout.crossLines && (4000 / depth) % 16 == 0;
        // Lines along the canyon fan out from the vanishing point and widen as they come closer,
        // as many across the bottom row however deep the floor.
        const int designDepth = depth * kDesignFloorRows / floorRows;
        const int spacing = std::max(designDepth / 2, 1);
        const int width = 1 + designDepth / 90;
        for (int x = 0; x < canvas.width(); ++x) {
            const int offset = ((x - centre) % spacing + spacing) % spacing;
            const bool along = offset < width || offset >= spacing - width + 1;
            const Rgb ground = floor_ground(depth, floorRows);
            canvas.set(x, y, along || cross ? mix(ground, kFloorLine, 40 + depth) : ground);
        }
    }
}

}  // namespace

void paint_sunset(Canvas& canvas, const SunsetLayout& layout) {
    paint_sky(canvas, layout.horizon);
    paint_sun(canvas, layout);
    paint_ridges(canvas, layout.horizon);
    paint_floor(canvas, layout);
}

Rgb floor_line_colour(const Canvas& canvas, const SunsetLayout& layout, int y) {
    const int depth = y - layout.horizon + 1;
    return mix(floor_ground(depth, canvas.height() - layout.horizon), kFloorLine, 40 + depth);
}

}  // namespace content
