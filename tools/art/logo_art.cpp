// Title picture: a dusk sky over a canyon, the craft diving out of the sun, and the title in the
// game's own font blown up.
#include <string>

#include "craft_art.h"
#include "effects_art.h"
#include "pixel_font.h"
#include "sunset_art.h"

namespace content {

const char* const kGameTitle = "CANYON RUN";

namespace {

constexpr int kCentre = kLogoWidth / 2;
constexpr SunsetLayout kLogoSunset{300, 286, 96, true};

Rgb title_fill(int art_row) { return mix({255, 246, 150}, {236, 64, 36}, art_row * 256 / 9); }

Rgb shadow_fill(int) { return {12, 6, 30}; }

Rgb caption_fill(int) { return {240, 240, 250}; }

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

void paint_lettering(Canvas& canvas, int scale, int y) {
    const std::string title = kGameTitle;
    const int x = (canvas.width() - scaled_text_width(title, scale)) / 2;
    draw_scaled_text(canvas, title, x + scale - 1, y + scale, {scale, shadow_fill, {12, 6, 30}});
    draw_scaled_text(canvas, title, x, y, {scale, title_fill, {40, 10, 50}});
}

void paint_logo(Canvas& logo) {
    paint_sunset(logo, kLogoSunset);
    paint_craft_and_trail(logo);
    paint_lettering(logo, 6, 44);
    paint_caption(logo);
}

}  // namespace content
