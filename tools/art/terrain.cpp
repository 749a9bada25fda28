// Open ground. Each terrain is a pixel function of the position inside the tile, so any two tiles
// of one terrain line up without seams (see NoiseSeeds).
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "noise.h"
#include "tile_art.h"

namespace content {
namespace {

using Painter = Rgb (*)(int x, int y, NoiseSeeds seeds);

// The line and marking painters lay this over asphalt through paint_over, which lets some of the
// ground show.
constexpr Rgb kPaint{232, 230, 218};

// Per-pixel sparkle so flat colours don't look like plastic.
int grain(int x, int y, NoiseSeeds seeds, int strength) {
    // The low five bits give 32 equally likely values, so about one pixel in 32 is raised by
    // `strength` and one in 32 lowered by it. The 77 keeps this pattern apart from the other
    // hashes taken from inner_seed.
    const std::uint32_t h = hash3(x, y, seeds.inner_seed + 77u) & 31u;
    if (h == 0) return strength;
    if (h == 1) return -strength;
    return 0;
}

Rgb grass(int x, int y, NoiseSeeds s) {
    const Rgb base = mix({50, 102, 38}, {100, 158, 60}, ground_noise(x, y, s));
    return lighten(base, grain(x, y, s, 20));
}

// Divides the tile into 8x8 cells holding at most one flower each, and falls back to grass
// wherever no flower is drawn. Sharing grass() and its seed is what lets meadow tiles sit beside
// plain grass.
Rgb meadow(int x, int y, NoiseSeeds s) {
    static constexpr Rgb kPetals[] = {
        {250, 250, 245}, {250, 214, 60}, {236, 120, 170}, {140, 170, 250}};
    // One hash decides the whole cell. Bits 0-1 leave about a quarter of the cells empty, and
    // separate higher bits pick the column, the row and the petal colour, so those choices don't
    // follow one another.
    const std::uint32_t h = hash3(x / 8, y / 8, s.inner_seed + 5u);
    if ((h & 3u) == 0) return grass(x, y, s);
    // The centre lies 2..5 pixels into the cell, so petals one pixel away stay within 1..6. A
    // flower reaching into the next cell would be cut off, because that cell works from another
    // hash.
    const int cx = (x / 8) * 8 + 2 + static_cast<int>((h >> 4) % 4u);
    const int cy = (y / 8) * 8 + 2 + static_cast<int>((h >> 8) % 4u);
    // Distance in steps along x and y: 0 is the yellow centre, 1 the four petals around it.
    const int d = std::abs(x - cx) + std::abs(y - cy);
    if (d == 0) return {255, 230, 90};
    if (d == 1) return kPetals[(h >> 12) % 4u];
    return grass(x, y, s);
}

Rgb dry_grass(int x, int y, NoiseSeeds s) {
    const Rgb base = mix({136, 132, 60}, {182, 170, 90}, ground_noise(x, y, s));
    return lighten(base, grain(x, y, s, 18));
}

Rgb moss(int x, int y, NoiseSeeds s) {
    const int n = ground_noise(x, y, s);
    const Rgb base = mix({34, 70, 36}, {66, 108, 50}, n);
    // The high parts of the noise get an extra 14 of brightness, which makes raised cushions with
    // a clear edge instead of a smooth blend.
    return n > 170 ? lighten(base, 14 + grain(x, y, s, 12)) : lighten(base, grain(x, y, s, 10));
}

Rgb sand(int x, int y, NoiseSeeds s) {
    const Rgb base = mix({204, 178, 118}, {238, 216, 160}, ground_noise(x, y, s));
    // Slanted ripples, eight pixels apart and bent by the noise. Crossing a tile adds 32 or 2 * 32
    // to the sum, both multiples of 8, so the ripples keep their phase in the next tile.
    const int ripple = (x + 2 * y + tile_noise(x, y, 8, s) / 40) % 8;
    return lighten(base, (ripple == 0 ? -14 : 0) + grain(x, y, s, 16));
}

Rgb dirt(int x, int y, NoiseSeeds s) {
    const Rgb base = mix({108, 76, 48}, {148, 106, 68}, ground_noise(x, y, s));
    // About one pixel in 64 is a pale pebble, returned as it is, without grain.
    if ((hash3(x, y, s.inner_seed + 9u) & 63u) == 0) return {176, 156, 124};
    return lighten(base, grain(x, y, s, 12));
}

Rgb mud(int x, int y, NoiseSeeds s) {
    const int n = ground_noise(x, y, s);
    // Puddles fill the high spots of the noise and 171..178 forms their dark rim. The weight
    // starts low at the water's edge: n = 179 gives 3 and n = 255 gives 231.
    if (n > 178) return mix({96, 104, 110}, {126, 140, 150}, (n - 178) * 3);
    if (n > 170) return {58, 40, 26};
    return lighten(mix({70, 50, 32}, {100, 74, 46}, n), grain(x, y, s, 10));
}

Rgb gravel(int x, int y, NoiseSeeds s) {
    // One hash for each 2x2 block gives a stone its own brightness, -32..31, halved below to
    // -16..15.
    const int stone = static_cast<int>(hash3(x / 2, y / 2, s.inner_seed) & 63u) - 32;
    const Rgb base = mix({118, 110, 100}, {150, 142, 130}, ground_noise(x, y, s));
    return lighten(base, stone / 2 + grain(x, y, s, 14));
}

Rgb water(int x, int y, NoiseSeeds s) {
    const Rgb base = mix({26, 72, 138}, {46, 104, 174}, ground_noise(x, y, s));
    const int band = (y + tile_noise(x, y, 16, s) / 24) % 8;
    // Both seeds are shifted together: the crests follow a noise of their own, while tiles with a
    // common edge seed still have one in common.
    const bool crest = tile_noise(x, y, 8, {s.edge_seed + 5u, s.inner_seed + 5u}) > 150;
    // A crest is two rows deep, a bright one with a softer one under it. Where the second noise is
    // low, neither is drawn and the wave line breaks up.
    if (crest && band == 0) return {118, 168, 220};
    if (crest && band == 1) return lighten(base, 18);
    return base;
}

Rgb shallows(int x, int y, NoiseSeeds s) {
    const Rgb base = mix({64, 146, 168}, {112, 186, 190}, ground_noise(x, y, s));
    // The finer noise bends the glint rows, and the coarser one limits them to patches.
    const bool glint = (y + tile_noise(x, y, 8, s) / 20) % 6 == 0 && tile_noise(x, y, 16, s) > 140;
    return glint ? lighten(base, 40) : base;
}

Rgb snow(int x, int y, NoiseSeeds s) {
    const Rgb base = mix({206, 216, 234}, {246, 249, 253}, ground_noise(x, y, s));
    if ((hash3(x, y, s.inner_seed + 3u) & 63u) == 0) return {255, 255, 255};
    // Drift lines fall two pixels for each pixel they go sideways to the left. Crossing a tile
    // adds 64 or 32, multiples of 16, so the lines carry on.
    const int drift = (2 * x + y + tile_noise(x, y, 8, s) / 32) % 16;
    return drift == 0 ? mix(base, {170, 186, 214}, 120) : base;
}

Rgb asphalt(int x, int y, NoiseSeeds s) {
    const Rgb base = mix({60, 62, 66}, {84, 86, 90}, ground_noise(x, y, s));
    return lighten(base, grain(x, y, s, 12));
}

Rgb concrete(int x, int y, NoiseSeeds s) {
    // Joints lie on rows and columns 0 and 16 only. The slab ending at pixel 31 gets its last
    // joint from the next tile; drawing one here too would double it.
    if (x % 16 == 0 || y % 16 == 0) return {116, 114, 108};
    const Rgb base = mix({148, 146, 138}, {170, 168, 160}, ground_noise(x, y, s));
    return lighten(base, grain(x, y, s, 10));
}

// Flat, warm paving; kept low in contrast so it never looks like the grey rock obstacles.
Rgb cobbles(int x, int y, NoiseSeeds s) {
    // Odd rows of stones move half a stone sideways, as in brickwork. A tile holds four rows, an
    // even number, so the pattern continues in the tile below.
    const int sx = x + ((y / 8) % 2) * 4;
    const int cx = sx % 8;
    const int cy = y % 8;
    if (cx == 7 || cy == 7) return {150, 118, 92};
    // The shift can push sx up to 35, which is stone 4. The % 4 turns it into stone 0, so the half
    // stone at the right edge has the colour of its other half at the left edge of the next tile.
    const std::uint32_t h = hash3((sx / 8) % 4, y / 8, s.inner_seed);
    const Rgb stone = mix({184, 150, 116}, {204, 172, 136}, static_cast<int>(h & 255u));
    return lighten(stone, grain(x, y, s, 8));
}

Rgb planks(int x, int y, NoiseSeeds s) {
    if (y % 8 == 7) return {62, 42, 26};
    // Two nails in each board, on its fourth row and near the ends of the tile.
    if (y % 8 == 3 && (x == 3 || x == 28)) return {48, 48, 52};
    // The hash leaves x out, so a board keeps one tone along its whole length.
    const std::uint32_t h = hash3(0, y / 8, s.inner_seed);
    const Rgb wood = mix({134, 94, 56}, {168, 122, 76}, static_cast<int>(h & 255u));
    // Reading the noise four times as fast down the tile as across squeezes it into streaks along
    // the board. Subtracting 8 centres the shading: noise 128 changes nothing.
    const int streak = tile_noise(x, y * 4, 8, s) / 16 - 8;
    return lighten(wood, streak + (y % 8 == 0 ? 12 : 0));
}

// Shared by the planted fields: five columns of crop, then three of soil, four times across a
// tile.
Rgb stripes(int x, int y, NoiseSeeds s, Rgb crop, Rgb soil) {
    const int n = ground_noise(x, y, s);
    const Rgb c = x % 8 < 5 ? crop : soil;
    // Noise 128 leaves the colour alone; 192 would add 8 and 64 take 8 away.
    return lighten(c, (n - 128) / 8 + grain(x, y, s, 12));
}

Rgb crops(int x, int y, NoiseSeeds s) { return stripes(x, y, s, {72, 142, 50}, {112, 82, 50}); }
Rgb wheat(int x, int y, NoiseSeeds s) { return stripes(x, y, s, {222, 192, 92}, {176, 146, 70}); }
Rgb furrows(int x, int y, NoiseSeeds s) { return stripes(x, y, s, {128, 90, 56}, {92, 62, 38}); }
Rgb lavender(int x, int y, NoiseSeeds s) {
    return stripes(x, y, s, {150, 110, 192}, {88, 118, 60});
}

// Runway paint, slightly worn.
Rgb paint_over(Rgb under, int x, int y, NoiseSeeds s) {
    // About one pixel in eight lets much more of the ground through (120 against 20), which reads
    // as wear.
    return mix(kPaint, under, (hash3(x, y, s.inner_seed + 11u) & 7u) == 0 ? 120 : 20);
}

Rgb centre_dash(int x, int y, NoiseSeeds s) {
    // Four columns centred in the tile. Six free rows at top and bottom leave a gap of 12 between
    // dashes when tiles are stacked.
    const bool mark = x >= 14 && x <= 17 && y >= 6 && y <= 25;
    return mark ? paint_over(asphalt(x, y, s), x, y, s) : asphalt(x, y, s);
}

Rgb left_line(int x, int y, NoiseSeeds s) {
    return x >= 3 && x <= 5 ? paint_over(asphalt(x, y, s), x, y, s) : asphalt(x, y, s);
}

Rgb right_line(int x, int y, NoiseSeeds s) {
    // The mirror image of left_line: 31 - 5 = 26 and 31 - 3 = 28.
    return x >= 26 && x <= 28 ? paint_over(asphalt(x, y, s), x, y, s) : asphalt(x, y, s);
}

Rgb threshold(int x, int y, NoiseSeeds s) {
    // Two bars that mirror each other and run the full height, so stacked tiles join into longer
    // bars.
    const bool mark = (x >= 5 && x <= 11) || (x >= 20 && x <= 26);
    return mark ? paint_over(asphalt(x, y, s), x, y, s) : asphalt(x, y, s);
}

Rgb finish(int x, int y, NoiseSeeds s) {
    // Squares of 8 pixels, four to a side; the even number keeps the chequer going across tile
    // edges.
    const bool white = ((x / 8) + (y / 8)) % 2 == 0;
    return white ? paint_over(asphalt(x, y, s), x, y, s) : lighten(asphalt(x, y, s), -30);
}

// A chevron pointing down the course, the way the craft flies.
Rgb chevron(int x, int y, NoiseSeeds s) {
    // Distance from the middle, which falls between columns 15 and 16. Doubling keeps it in whole
    // numbers: both of those columns give 0, and columns 3 and 28 give 12, the last ones painted.
    const int d = std::abs(2 * x + 1 - kTileSize) / 2;
    // The arms start higher the farther out they are: the tip covers rows 22..27, the ends rows
    // 10..15.
    const int top = 22 - d;
    const bool mark = d <= 12 && y >= top && y <= top + 5;
    return mark ? paint_over(asphalt(x, y, s), x, y, s) : asphalt(x, y, s);
}

// Tiles first..first+count-1 are variants of one terrain; terrains that share a seed meet
// seamlessly.
struct Run {
    int first;
    int count;
    Painter paint;
    std::uint32_t seed;
};

constexpr std::uint32_t kGrassSeed = 11;
constexpr std::uint32_t kSandSeed = 23;
constexpr std::uint32_t kWaterSeed = 37;
constexpr std::uint32_t kSnowSeed = 41;
constexpr std::uint32_t kAsphaltSeed = 61;

// Indexes 40..87 are left out on purpose: paint_open_tile takes an index found in no run for a
// transition. Tile numbers are stored in maps, so moving a run changes what existing maps show.
constexpr Run kRuns[] = {
    {0, 8, grass, kGrassSeed},
    {8, 4, meadow, kGrassSeed},
    {12, 4, sand, kSandSeed},
    {16, 4, dirt, 29},
    {20, 4, water, kWaterSeed},
    {24, 4, snow, kSnowSeed},
    {28, 1, crops, 43},
    {29, 1, wheat, 47},
    {30, 1, furrows, 53},
    {31, 1, lavender, 59},
    {32, 1, asphalt, kAsphaltSeed},
    {33, 1, centre_dash, kAsphaltSeed},
    {34, 1, left_line, kAsphaltSeed},
    {35, 1, right_line, kAsphaltSeed},
    {36, 1, threshold, kAsphaltSeed},
    {37, 1, finish, kAsphaltSeed},
    {38, 1, chevron, kAsphaltSeed},
    {39, 1, concrete, 67},
    {88, 1, gravel, 71},
    {89, 1, cobbles, 73},
    {90, 1, planks, 79},
    {91, 1, mud, 83},
    {92, 1, shallows, 89},
    {93, 1, dry_grass, 97},
    {94, 1, moss, 101},
};

// The first seed is the same for all variants of a terrain and governs their edges; the second
// changes with the index and varies the inside. Grass tile 3 gets 11 and 11 * 31 + 3 + 1 = 345.
NoiseSeeds seeds_for(std::uint32_t seed, int index) {
    return {seed, seed * 31u + static_cast<std::uint32_t>(index) + 1u};
}

// Transitions: terrain A gives way to terrain B along a wavy line, with a fringe on each side
// (a bank, foam, wet sand...).
struct Pair {
    // The widths count pixels from the border, a_width into terrain A and b_width into terrain B.
    Painter a;
    std::uint32_t a_seed;
    Painter b;
    std::uint32_t b_seed;
    Rgb a_fringe;
    int a_width;
    Rgb b_fringe;
    int b_width;
};

constexpr int kFirstTransition = 40;
// Four pairs of 12 shapes fill 40..87 exactly. A fifth pair would land on 88 and up, where kRuns
// is matched first.
constexpr int kShapesPerPair = 12;

constexpr Pair kPairs[] = {
    {grass, kGrassSeed, sand, kSandSeed, {40, 82, 30}, 2, {190, 176, 110}, 1},
    {grass, kGrassSeed, water, kWaterSeed, {78, 84, 44}, 2, {196, 224, 240}, 2},
    {sand, kSandSeed, water, kWaterSeed, {170, 150, 104}, 3, {210, 232, 244}, 2},
    {grass, kGrassSeed, snow, kSnowSeed, {44, 86, 34}, 1, {180, 196, 222}, 2},
};

// How far (x, y) lies inside terrain B for each of the 12 shapes; negative means terrain A.
// Shapes: 0-3 B below/above/right/left of a wavy line, 4-7 B in one corner (bottom-right,
// bottom-left, top-right, top-left), 8-11 A only in one corner (top-left, top-right, bottom-left,
// bottom-right).
int depth_in_b(int shape, int x, int y, std::uint32_t seed) {
    // `above` equals -1 - below, and `left` equals -1 - right, so a pixel is on exactly one side
    // of each line. With no wobble, row 16 gives below = 0 and above = -1.
    const int below = y - (16 + wobble(x, 4, seed));
    const int above = (15 + wobble(x, 4, seed)) - y;
    const int right = x - (16 + wobble(y, 4, seed + 99u));
    const int left = (15 + wobble(y, 4, seed + 99u)) - x;
    switch (shape) {
        case 0:
            return below;
        case 1:
            return above;
        case 2:
            return right;
        case 3:
            return left;
        case 4:
            // The smaller depth is positive only where both sides hold, which leaves B a corner.
            // The larger one, used from shape 8 on, needs just one side, which leaves A a corner.
            return std::min(below, right);
        case 5:
            return std::min(below, left);
        case 6:
            return std::min(above, right);
        case 7:
            return std::min(above, left);
        case 8:
            return std::max(below, right);
        case 9:
            return std::max(below, left);
        case 10:
            return std::max(above, right);
        default:
            return std::max(above, left);
    }
}

Rgb transition(const Pair& pair, int shape, int seed, int x, int y) {
    const int depth = depth_in_b(shape, x, y, static_cast<std::uint32_t>(seed));
    // Depth 0 is the first pixel of B and -1 the first of A. That is why one test uses < and the
    // other <=: a width of 2 covers depths 0 and 1 in B, and -1 and -2 in A.
    if (depth >= 0) {
        // Uses the terrain's own edge seed, as the full tiles do, so the ground continues from a
        // transition into plain tiles.
        const Rgb b = pair.b(x, y, seeds_for(pair.b_seed, 0));
        return depth < pair.b_width ? mix(b, pair.b_fringe, 170) : b;
    }
    const Rgb a = pair.a(x, y, seeds_for(pair.a_seed, 0));
    return -depth <= pair.a_width ? mix(a, pair.a_fringe, 170) : a;
}

void paint_with(Canvas& tile, Painter paint, NoiseSeeds seeds) {
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) tile.set(x, y, paint(x, y, seeds));
    }
}

// Tile 65 is 25 past the first transition: pair 2 (sand to water), shape 1 (B above).
void paint_transition(int index, Canvas& tile) {
    const int pair = (index - kFirstTransition) / kShapesPerPair;
    const int shape = (index - kFirstTransition) % kShapesPerPair;
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            // The seed depends on the pair alone, so its 12 shapes follow the same two wavy lines;
            // a seed for each shape could make the border jump between neighbours.
            tile.set(x, y, transition(kPairs[pair], shape, 500 + pair, x, y));
        }
    }
}

}  // namespace

// The index must be 0..94. Whatever no run claims is taken for a transition, and 95 would ask for
// pair 4 when kPairs ends at 3.
void paint_open_tile(int index, Canvas& tile) {
    for (const Run& run : kRuns) {
        if (index >= run.first && index < run.first + run.count) {
            paint_with(tile, run.paint, seeds_for(run.seed, index));
            return;
        }
    }
    paint_transition(index, tile);
}

}  // namespace content
