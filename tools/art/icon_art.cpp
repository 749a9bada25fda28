#include "icon_art.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "canvas.h"
#include "craft_art.h"
#include "noise.h"

namespace content {

namespace {

constexpr int kDesign = 1024;   // design units across the icon
constexpr int kSamples = 4;     // per pixel and axis
constexpr int kMargin = 24;     // transparent border
constexpr int kCorner = 180;    // radius of the tile's rounded corners
constexpr int kRim = 30;        // dark rim inside the tile's edge
constexpr int kCraftBox = 560;  // the craft's 32 x 32 art spans this
constexpr int kCraftTop = 250;
constexpr int kShadowShift = 56;  // the craft's shadow, down and right

constexpr Rgb kRimColour{44, 22, 18};
constexpr Rgb kRock{170, 74, 44};
constexpr Rgb kRockLight{226, 128, 76};
constexpr Rgb kRockDark{104, 40, 28};
constexpr Rgb kSand{230, 188, 118};
constexpr Rgb kSandShade{160, 112, 72};

struct Sample {
    Rgb colour;
    bool opaque = false;
};

// Inside a box with rounded corners inset by inset from the icon's edge.
bool inside_rounded(int u, int v, int inset, int radius) {
    const int low = inset + radius;
    const int high = kDesign - inset - radius;
    const int dx = std::max({low - u, 0, u - high});
    const int dy = std::max({low - v, 0, v - high});
    return dx * dx + dy * dy <= radius * radius;
}

// The canyon winds: wall edges move smoothly through these offsets, one
// every 128 units down the icon.
constexpr int kBends[] = {0, 46, 20, -38, -52, -6, 40, 24, 0};

int bend(int v) {
    const int step = kDesign / (static_cast<int>(std::size(kBends)) - 1);
    const int i = std::min(v / step, static_cast<int>(std::size(kBends)) - 2);
    const int t = (v - i * step) * 256 / step;
    const int eased = t * t * (3 * 256 - 2 * t) / (256 * 256);
    return kBends[i] + (kBends[i + 1] - kBends[i]) * eased / 256;
}

int left_wall(int v) { return 300 + bend(v); }
int right_wall(int v) { return 724 + bend(v) / 2; }

Rgb rock(int u, int v, int toEdge, bool facingLight) {
    // Strata slope gently across the walls; each band has its own tone.
    const int band = (v + u / 3) / 48;
    const int tone = static_cast<int>(hash3(band, 0, 4242) % 60u) - 30;
    Rgb c = lighten(kRock, tone);
    const int grain = static_cast<int>(hash3(u / 24, v / 24, 977) % 24u) - 12;
    c = lighten(c, grain);
    if (toEdge < 40) c = mix(c, facingLight ? kRockLight : kRockDark, (40 - toEdge) * 256 / 40);
    return c;
}

Rgb floor(int u, int v) {
    const int ripple = static_cast<int>(hash3(u / 32, v / 16, 31) % 20u) - 10;
    Rgb c = lighten(kSand, ripple);
    // The left wall shades the floor beside it.
    const int fromWall = u - left_wall(v);
    if (fromWall < 64) c = mix(c, kSandShade, (64 - fromWall) * 160 / 64);
    return c;
}

// The craft's art at design position (u, v); pink where it has none.
Rgb craft_at(const Canvas& craft, int u, int v) {
    const int left = (kDesign - kCraftBox) / 2;
    if (u < left || v < kCraftTop) return kMaskPink;
    const int x = (u - left) * kCraftSize / kCraftBox;
    const int y = (v - kCraftTop) * kCraftSize / kCraftBox;
    return craft.contains(x, y) ? craft.get(x, y) : kMaskPink;
}

Sample sample(const Canvas& craft, int u, int v) {
    if (!inside_rounded(u, v, kMargin, kCorner)) return {};
    if (!inside_rounded(u, v, kMargin + kRim, kCorner - kRim)) return {kRimColour, true};
    const Rgb body = craft_at(craft, u, v);
    if (body != kMaskPink) return {body, true};
    Rgb ground;
    if (u < left_wall(v)) {
        ground = rock(u, v, left_wall(v) - u, false);
    } else if (u > right_wall(v)) {
        ground = rock(u, v, u - right_wall(v), true);
    } else {
        ground = floor(u, v);
    }
    if (craft_at(craft, u - kShadowShift, v - kShadowShift) != kMaskPink) {
        ground = mix(ground, {0, 0, 0}, 110);
    }
    return {ground, true};
}

// The pack icon: a sheet of paper with its corner folded down, the game's
// icon on it, so that a file manager shows a course of the game.
constexpr int kPageLeft = 148;
constexpr int kPageRight = 876;
constexpr int kPageTop = 36;
constexpr int kPageBottom = 988;
constexpr int kFold = 230;        // the folded corner's side
constexpr int kPageLine = 30;     // the page's dark outline
constexpr int kPictureTop = 300;  // the game's icon on the page, a square this high up
constexpr int kPictureSide = 600;

constexpr Rgb kPaper{244, 236, 218};
constexpr Rgb kPaperShade{206, 190, 160};

// Where (u, v) lies on the page: 0 off it, 1 its outline, 2 the folded
// flap, 3 the paper.
int page_part(int u, int v) {
    if (u < kPageLeft || u > kPageRight || v < kPageTop || v > kPageBottom) return 0;
    const int foldLeft = kPageRight - kFold;
    const int foldBottom = kPageTop + kFold;
    const int intoCorner = (u - foldLeft) - (v - kPageTop);  // > 0 above the fold's line
    if (u > foldLeft && v < foldBottom && intoCorner > 0) return 0;
    const bool edge = u < kPageLeft + kPageLine || u > kPageRight - kPageLine ||
                      v < kPageTop + kPageLine || v > kPageBottom - kPageLine;
    if (edge || (u > foldLeft && v < foldBottom && intoCorner > -kPageLine)) return 1;
    const bool flap = u > foldLeft && v < foldBottom;
    if (flap && (u > kPageRight - kPageLine || v < kPageTop + kPageLine)) return 1;
    if (flap && (u <= foldLeft + kPageLine || v >= foldBottom - kPageLine)) return 1;
    return flap ? 2 : 3;
}

Sample pack_sample(const Canvas& craft, int u, int v) {
    const int part = page_part(u, v);
    if (part == 0) return {};
    if (part == 1) return {kRimColour, true};
    if (part == 2) return {kPaperShade, true};
    const int left = (kDesign - kPictureSide) / 2;
    if (u >= left && u < left + kPictureSide && v >= kPictureTop &&
        v < kPictureTop + kPictureSide) {
        const Sample icon = sample(craft, (u - left) * kDesign / kPictureSide,
                                   (v - kPictureTop) * kDesign / kPictureSide);
        if (icon.opaque) return icon;
    }
    return {kPaper, true};
}

using Sampler = std::function<Sample(const Canvas&, int, int)>;

// size x size pixels, each the average of kSamples x kSamples samples.
std::vector<std::uint8_t> paint(int size, const Sampler& sampler) {
    Canvas craft(kCraftSize, kCraftSize, kMaskPink);
    paint_craft(craft, Bank::kLevel, 0);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    const int grid = size * kSamples;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int r = 0, g = 0, b = 0, count = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Sample centres, in design units.
                    const int u = ((x * kSamples + sx) * 2 + 1) * kDesign / (2 * grid);
                    const int v = ((y * kSamples + sy) * 2 + 1) * kDesign / (2 * grid);
                    const Sample s = sampler(craft, u, v);
                    if (!s.opaque) continue;
                    r += s.colour.r;
                    g += s.colour.g;
                    b += s.colour.b;
                    ++count;
                }
            }
            std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            if (count > 0) {
                pixel[0] = static_cast<std::uint8_t>((r + count / 2) / count);
                pixel[1] = static_cast<std::uint8_t>((g + count / 2) / count);
                pixel[2] = static_cast<std::uint8_t>((b + count / 2) / count);
            }
            pixel[3] = static_cast<std::uint8_t>(count * 255 / (kSamples * kSamples));
        }
    }
    return rgba;
}

}  // namespace

std::vector<std::uint8_t> paint_icon(int size) { return paint(size, sample); }

std::vector<std::uint8_t> paint_pack_icon(int size) { return paint(size, pack_sample); }

}  // namespace content
