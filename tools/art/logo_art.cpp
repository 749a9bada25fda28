// Title picture: a dusk sky over a canyon, the craft diving out of the sun, and the title in the
// game's own font blown up.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "craft_art.h"
#include "effects_art.h"
#include "noise.h"
#include "pixel_font.h"

namespace content {

const char* const kGameTitle = "CANYON RUN";

namespace {

constexpr int kHorizon = 300;
constexpr int kCentre = kLogoWidth / 2;
constexpr int kSunRadius = 96;
constexpr int kSunCentreY = 286;

struct Stop {
    int y;
    Rgb colour;
};

constexpr Stop kSky[] = {
    {0, {10, 12, 46}}, {140, {58, 34, 104}}, {230, {196, 84, 118}}, {kHorizon, {255, 176, 104}}};

Rgb sky_colour(int y) {
    for (std::size_t i = 1; i < std::size(kSky); ++i) {
        if (y <= kSky[i].y) {
            const int span = kSky[i].y - kSky[i - 1].y;
            return mix(kSky[i - 1].colour, kSky[i].colour, (y - kSky[i - 1].y) * 256 / span);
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

void paint_sky(Canvas& logo) {
    for (int y = 0; y < kHorizon; ++y) {
        for (int x = 0; x < kLogoWidth; ++x) {
            Rgb c = sky_colour(y);
            const std::uint32_t h = hash3(x, y, 701);
            if (y < 200 && h % 900u < 2u) c = mix(c, {255, 255, 240}, 256 - y);
            logo.set(x, y, c);
        }
    }
}

// A striped sun sinking behind the canyon, the stripes widening towards the horizon.
void paint_sun(Canvas& logo) {
    for (int y = kSunCentreY - kSunRadius; y < kHorizon; ++y) {
        const int dy = y - kSunCentreY;
        const int below = y - (kSunCentreY - 40);
        if (below > 0 && below % 14 < below / 14 + 1) continue;
        for (int x = kCentre - kSunRadius; x <= kCentre + kSunRadius; ++x) {
            const int dx = x - kCentre;
            if (dx * dx + dy * dy > kSunRadius * kSunRadius) continue;
            const int t = (y - (kSunCentreY - kSunRadius)) * 256 / kSunRadius;
            logo.set(x, y, mix({255, 236, 128}, {255, 84, 124}, t * 3 / 4));
        }
    }
}

// Far ridges in the middle, tall canyon walls at the sides.
int ridge_height(int x) {
    const int edge = std::abs(x - kCentre);
    const int wall = edge > 150 ? (edge - 150) * (edge - 150) / 260 : 0;
    return 18 + ridge_noise(x, 48, 711) / 6 + ridge_noise(x, 13, 713) / 16 + wall;
}

void paint_ridges(Canvas& logo) {
    for (int x = 0; x < kLogoWidth; ++x) {
        const int top = kHorizon - ridge_height(x);
        for (int y = std::max(top, 0); y < kHorizon; ++y) {
            const Rgb rock = mix({74, 34, 84}, {34, 16, 50}, (y - top) * 256 / (kHorizon - top));
            logo.set(x, y, y == top ? Rgb{255, 150, 140} : rock);
        }
    }
}

// The canyon floor receding into the distance: lines run to the vanishing point at the centre of
// the horizon, and the cross lines crowd together towards it.
void paint_floor(Canvas& logo) {
    const Rgb near{48, 20, 66};
    const Rgb far{22, 10, 40};
    const Rgb line{255, 96, 196};
    for (int y = kHorizon; y < kLogoHeight; ++y) {
        const int depth = y - kHorizon + 1;
        const bool cross = (4000 / depth) % 16 == 0;
        // Lines along the canyon fan out from the vanishing point and widen as they come closer.
        const int spacing = std::max(depth / 2, 1);
        const int width = 1 + depth / 90;
        for (int x = 0; x < kLogoWidth; ++x) {
            const int offset = ((x - kCentre) % spacing + spacing) % spacing;
            const bool along = offset < width || offset >= spacing - width + 1;
            const Rgb ground = mix(far, near, depth * 256 / (kLogoHeight - kHorizon));
            logo.set(x, y, along || cross ? mix(ground, line, 40 + depth) : ground);
        }
    }
}

Rgb title_fill(int art_row) { return mix({255, 246, 150}, {236, 64, 36}, art_row * 256 / 9); }

Rgb shadow_fill(int) { return {12, 6, 30}; }

Rgb caption_fill(int) { return {240, 240, 250}; }

void paint_title(Canvas& logo) {
    const int scale = 6;
    const std::string title = kGameTitle;
    const int x = (kLogoWidth - scaled_text_width(title, scale)) / 2;
    draw_scaled_text(logo, title, x + 5, 44 + 6, {scale, shadow_fill, {12, 6, 30}});
    draw_scaled_text(logo, title, x, 44, {scale, title_fill, {40, 10, 50}});
}

void paint_caption(Canvas& logo) {
    const std::string caption = "STEER CLEAR OF THE WALLS";
    const int scale = 2;
    const int x = (kLogoWidth - scaled_text_width(caption, scale)) / 2;
    draw_scaled_text(logo, caption, x, 424, {scale, caption_fill, {20, 8, 36}});
}

// The craft dives out of the sun trailing smoke, as it does in the game.
void paint_craft_and_trail(Canvas& logo) {
    Canvas puff(kSmokeSize, kSmokeSize, kMaskPink);
    paint_smoke(puff);
    for (int i = 0; i < 4; ++i) {
        const int size = 3 - i / 2;
        logo.draw_translucent(puff, kCentre - 8 * size + (i % 2) * 6 - 3, 236 - i * 24, size);
    }
    Canvas craft(kCraftSize, kCraftSize, kMaskPink);
    paint_craft(craft, Bank::kLevel, 0);
    const int scale = 4;
    logo.draw_masked(craft, kCentre - kCraftSize * scale / 2, 270, scale);
}

}  // namespace

void paint_logo(Canvas& logo) {
    paint_sky(logo);
    paint_sun(logo);
    paint_ridges(logo);
    paint_floor(logo);
    paint_craft_and_trail(logo);
    paint_title(logo);
    paint_caption(logo);
}

}  // namespace content
