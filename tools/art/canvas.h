// A plain RGB pixel buffer to paint on before handing pictures to Allegro.
#pragma once

#include <allegro.h>

#include <vector>

namespace content {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

bool operator==(Rgb a, Rgb b);
bool operator!=(Rgb a, Rgb b);

struct Point {
    int x = 0;
    int y = 0;
};

// Allegro's transparent colour for sprites in true colour.
constexpr Rgb kMaskPink{255, 0, 255};

// t = 0 gives a, t = 256 gives b.
Rgb mix(Rgb a, Rgb b, int t);
// Adds delta to each channel, clamped to 0..255.
Rgb lighten(Rgb c, int delta);
// Perceived brightness, 0..255.
int luma(Rgb c);

class Canvas {
public:
    Canvas(int width, int height, Rgb fill);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const;
    Rgb get(int x, int y) const;
    // Ignores pixels outside the canvas, so shapes may overhang.
    void set(int x, int y, Rgb c);
    void fill_rect(int x0, int y0, int x1, int y1, Rgb c);
    // Fills every pixel whose centre lies inside the polygon; corners are on pixel edges.
    void fill_polygon(const std::vector<Point>& corners, Rgb c);
    // Copies src scaled up by scale, leaving out its kMaskPink pixels.
    void draw_masked(const Canvas& src, int x, int y, int scale);
    // Like draw_masked, but mixes each pixel half and half with what is already there.
    void draw_translucent(const Canvas& src, int x, int y, int scale);

    // Copies the canvas into a 32-bit Allegro bitmap at (x, y).
    void blit_to(BITMAP* target, int x, int y) const;
    // Makes a new 32-bit bitmap holding the canvas; the caller owns it.
    BITMAP* to_bitmap() const;

private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

}  // namespace content
