/*
 * Paints the ground of a draft, one stretch of rows at a time, into a grid of tile numbers.
 * paintGround hands the rows to one theme's painter, which lays a base over every column and then
 * puts clumps, blobs, bands or roads on top, so later steps overwrite earlier ones. Where two
 * grounds meet, a four-bit mask says which corners of a cell lie in the pair's second ground, and
 * edgeTile turns it into a tile. The painters share the caller's Random, so adding, dropping or
 * reordering a draw changes whatever is drawn after it.
 */
#include "Terrain.h"

#include <algorithm>

#include "CourseCheck.h"

namespace generate {

namespace {

const int kLaneFirst = check::laneOf(0).firstColumn;
const int kLaneLast = check::laneOf(0).lastColumn;

struct Variants {
    int first;
    int count;
};
// Each entry is a run's first tile and its length. That first tile is also the key variantOf
// searches for: sand, {12, 4}, gives 12 to 15.
const Variants kVariantRuns[] = {{tile::kGrass, 8}, {tile::kMeadow, 4}, {tile::kSand, 4},
                                 {tile::kDirt, 4},  {tile::kWater, 4},  {tile::kSnow, 4}};

// Corners in B (top left 8, top right 4, bottom left 2, bottom right 1) for
// each of the sheet's twelve shapes, in the sheet's order.
const int kShapeCorners[tile::kShapes] = {0b0011, 0b1100, 0b0101, 0b1010, 0b0001, 0b0010,
                                          0b0100, 0b1000, 0b0111, 0b1011, 0b1101, 0b1110};
// Masks for an edge straight across a row: the two lower corners in B, or the two upper ones.
const int kBBelow = 0b0011;
const int kBAbove = 0b1100;

struct PairGrounds {
    int a;
    int b;
};
PairGrounds groundsOf(Pair pair) {
    switch (pair) {
        case Pair::GrassSand:
            return {tile::kGrass, tile::kSand};
        case Pair::GrassWater:
            return {tile::kGrass, tile::kWater};
        case Pair::SandWater:
            return {tile::kSand, tile::kWater};
        case Pair::GrassSnow:
            break;
    }
    return {tile::kGrass, tile::kSnow};
}

// Draws a variant for each cell, where fillRow repeats one tile and draws nothing.
void fill(Cells& cells, int first, int last, int ground, Random& random) {
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            cells.set(column, row, variantOf(ground, random));
        }
    }
}

void fillRow(Cells& cells, int row, int value) {
    for (int column = 0; column < kColumns; ++column) cells.set(column, row, value);
}

// A blob somewhere in the lane within rows [first, last], if it fits.
void placeBlob(Cells& cells, Pair pair, bool bInside, int first, int last, Random& random) {
    const int rows = random.between(2, 5);
    const int columns = random.between(2, 5);
    // A blob needs a free row above and below it, so one of 5 rows takes a stretch of at least 7.
    // The size is drawn before this test, so a blob that doesn't fit still uses two draws.
    if (last - first + 1 < rows + 2) return;
    const int top = random.between(first + 1, last - rows);
    const int left = random.between(kLaneFirst, kLaneLast + 1 - columns);
    paintBlob(cells, pair, bInside, top, left, rows, columns, random);
}

void scatter(Cells& cells, int first, int last, int ground, int times, int outOf, Random& random) {
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (random.chance(times, outOf)) cells.set(column, row, variantOf(ground, random));
        }
    }
}

void clumps(Cells& cells, int first, int last, int ground, Random& random) {
    // One clump for each six full rows; a stretch of five rows gets none.
    const int count = (last - first + 1) / 6;
    for (int i = 0; i < count; ++i) {
        const int top = random.between(first, last - 1);
        const int left = random.between(kLaneFirst - 1, kLaneLast - 1);
        const int rows = random.between(1, 3);
        const int columns = random.between(2, 3);
        // The test against `last` keeps a clump that starts low from spilling into the stretch
        // below.
        for (int row = top; row < top + rows && row <= last; ++row) {
            for (int column = left; column < left + columns; ++column) {
                // Leaving out about a quarter of the cells gives the clump a ragged shape.
                if (random.chance(3, 4)) cells.set(column, row, variantOf(ground, random));
            }
        }
    }
}

void paintGrassland(Cells& cells, int first, int last, Random& random) {
    fill(cells, first, last, tile::kGrass, random);
    clumps(cells, first, last, tile::kMeadow, random);
    if (random.chance(1, 2)) placeBlob(cells, Pair::GrassWater, true, first, last, random);
    if (random.chance(1, 4)) placeBlob(cells, Pair::GrassSand, true, first, last, random);
}

// The -1 is a plot left as grass, one in five on the average.
const int kCropsOf[] = {tile::kCrops, tile::kWheat, tile::kFurrows, tile::kLavender, -1};

// Plots of crops in bands of rows, grass between the bands and beside the plots.
std::vector<int> paintFarmland(Cells& cells, int first, int last, Random& random) {
    fill(cells, first, last, tile::kGrass, random);
    std::vector<int> seams;
    int row = first + 1;
    while (row + 2 <= last) {
        // A plot is 3 to 6 rows deep unless the stretch cuts it short. For rows 10 to 20 the first
        // plot starts at 11; a draw of 4 ends it at 15, the seam is 16, the next plot runs from 17
        // to 19 and the last seam is 20.
        const int end = std::min(last - 1, row + random.between(2, 5));
        for (int column = kLaneFirst - 1; column <= kLaneLast + 1;) {
            int width = random.between(3, 6);
            // When three columns or fewer would be left over, this plot takes them, or is cut back
            // if it already runs too far. Otherwise at least four remain, so even after a gap of
            // one column the next plot has three to fill.
            if (kLaneLast + 1 - (column + width) < 3) width = kLaneLast + 2 - column;
            const int crop = random.pick(kCropsOf);
            for (int c = column; c < column + width && c <= kLaneLast + 1; ++c) {
                for (int r = row; r <= end && crop >= 0; ++r) cells.set(c, r, crop);
            }
            column += width + random.below(2);
        }
        // The seam row keeps the grass laid by fill; its number goes back to the caller as a place
        // for a wall.
        seams.push_back(end + 1);
        row = end + 2;
    }
    return seams;
}

// Bands of water across the stretch, each with a bridge where the path crosses.
void paintRiver(Cells& cells, int first, int last, const std::vector<std::uint32_t>& path,
                Random& random) {
    fill(cells, first, last, tile::kGrass, random);
    clumps(cells, first, last, tile::kMeadow, random);
    const int bands = last - first + 1 >= 20 ? 2 : 1;
    const int part = (last - first + 1) / bands;
    for (int band = 0; band < bands; ++band) {
        const int water = random.between(2, 4);
        // A band takes its water rows plus a shore row on either side. With 24 rows from row 0,
        // `part` is 12; 3 rows of water give an offset of 1 to 6, so the second band starts at 13
        // to 18 and ends by 22, inside its own part.
        const int top = first + band * part + random.between(1, std::max(1, part - water - 3));
        const int bottom = top + water + 1;
        // A short stretch may have no room for the band and then stays grass. The test also comes
        // before `path` is read, which is indexed by the course's row, not the stretch's.
        if (bottom > last) break;
        // Straight across where the path meets the water; the water is open
        // ground, so a path that strays off the bridge still flies on.
        std::uint32_t bridge = path[static_cast<std::size_t>(top + 1)];
        // Widens the crossing by a column on each side: a path in column 5 alone gets planks in 4,
        // 5 and 6.
        bridge |= (bridge << 1) | (bridge >> 1);
        fillRow(cells, top, edgeTile(Pair::GrassWater, kBBelow));
        fill(cells, top + 1, bottom - 1, tile::kWater, random);
        fillRow(cells, bottom, edgeTile(Pair::GrassWater, kBAbove));
        // Planks go on last and cover both shore rows too, so the bridge reaches from grass to
        // grass.
        for (int row = top; row <= bottom; ++row) {
            for (int column = kLaneFirst; column <= kLaneLast; ++column) {
                if ((bridge >> column) & 1u) cells.set(column, row, tile::kPlanks);
            }
        }
    }
}

void paintDesert(Cells& cells, int first, int last, Random& random) {
    fill(cells, first, last, tile::kSand, random);
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (random.chance(1, 25)) cells.set(column, row, tile::kDryGrass);
        }
    }
    if (random.chance(1, 3)) placeBlob(cells, Pair::SandWater, true, first, last, random);
}

void paintSnowfield(Cells& cells, int first, int last, Random& random) {
    fill(cells, first, last, tile::kSnow, random);
    // Grass is the pair's A and snow its B, so `false` makes an island of grass in the snow.
    if (random.chance(1, 3)) placeBlob(cells, Pair::GrassSnow, false, first, last, random);
}

void paintGorge(Cells& cells, int first, int last, Random& random) {
    for (int row = first; row <= last; ++row) fillRow(cells, row, tile::kGravel);
    scatter(cells, first, last, tile::kDirt, 1, 40, random);
}

// A paved yard, with a road down it now and then.
void paintYard(Cells& cells, int first, int last, Random& random) {
    const int paving = random.chance(1, 2) ? tile::kConcrete : tile::kCobbles;
    for (int row = first; row <= last; ++row) fillRow(cells, row, paving);
    if (random.chance(1, 2)) {
        const int road[] = {tile::kLeftLine, tile::kAsphalt, tile::kCentreDash, tile::kAsphalt,
                            tile::kRightLine};
        // The road is five tiles wide, so starting no further right than kLaneLast - 4 keeps its
        // right line within the lane.
        const int left = random.between(kLaneFirst, kLaneLast - 4);
        for (int row = first; row <= last; ++row) {
            for (int i = 0; i < 5; ++i) cells.set(left + i, row, road[i]);
        }
    }
    if (random.chance(1, 3)) {
        const int column = random.between(kLaneFirst, kLaneLast - 1);
        for (int row = first; row <= last; ++row) {
            // Planks replace paving only, so a road painted before them keeps its surface and
            // lines.
            if (cells.at(column, row) == paving) cells.set(column, row, tile::kPlanks);
        }
    }
}

// Low wet grassland: ponds, moss and mud among the grass.
void paintMarsh(Cells& cells, int first, int last, Random& random) {
    fill(cells, first, last, tile::kGrass, random);
    clumps(cells, first, last, tile::kMoss, random);
    clumps(cells, first, last, tile::kMoss, random);
    const int ponds = random.between(2, 2 + (last - first) / 8);
    for (int i = 0; i < ponds; ++i) placeBlob(cells, Pair::GrassWater, true, first, last, random);
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Open grass holds the lowest tile numbers, 0 to 7, so this one test leaves moss,
            // ponds and their rims alone. It relies on kMeadow following straight after the grass
            // variants.
            if (cells.at(column, row) < tile::kMeadow && random.chance(1, 30)) {
                cells.set(column, row, tile::kMud);
            }
        }
    }
}

// Whether a corner of a blob lies inside its rounded outline; corners near
// the rim go either way, so that no two blobs are the same oval.
bool insideOutline(int i, int j, int rows, int columns, Random& random) {
    // Corners on the outer border are always outside, so the rim closes within the blob's own
    // cells and meets the ground around it.
    if (i <= 0 || j <= 0 || i >= rows || j >= columns) return false;
    const long dy = 2 * i - rows;
    const long dx = 2 * j - columns;
    // This is the ellipse equation multiplied out to stay in integers; value / limit is 1 on the
    // oval itself. Below 3/4 a corner is inside, above 5/4 outside, and between them it is a toss.
    // In an 8 by 8 blob, corner (1, 1) gives 4608 against 4096, or 1.125, so it is tossed.
    const long value = dy * dy * columns * columns + dx * dx * rows * rows;
    const long limit = static_cast<long>(rows) * rows * columns * columns;
    if (value * 4 < limit * 3) return true;
    if (value * 4 > limit * 5) return false;
    return random.chance(1, 2);
}

}  // namespace

// Edge tiles lie pair by pair in the order of Pair, twelve to each: GrassWater with kBBelow is 40
// + 1 * 12 + 0 = 52. Callers must keep the masks without a tile away from Cells::set, which would
// store -1 as 255.
int edgeTile(Pair pair, int cornersInB) {
    for (int shape = 0; shape < tile::kShapes; ++shape) {
        if (kShapeCorners[shape] == cornersInB) {
            return tile::kFirstEdge + static_cast<int>(pair) * tile::kShapes + shape;
        }
    }
    return -1;
}

// Expects the first tile of a run; any other number comes back unchanged and uses no draw.
int variantOf(int ground, Random& random) {
    for (const Variants& run : kVariantRuns) {
        if (run.first == ground) return ground + random.below(run.count);
    }
    return ground;
}

int laneFirst() { return kLaneFirst; }
int laneLast() { return kLaneLast; }

// Every cell starts as 0, which is plain grass.
Cells::Cells(int rows)
    : rowCount(rows), cells(static_cast<std::size_t>(kColumns) * static_cast<std::size_t>(rows)) {}

int Cells::at(int column, int row) const {
    if (column < 0 || column >= kColumns || row < 0 || row >= rowCount) return -1;
    return cells[static_cast<std::size_t>(row * kColumns + column)];
}

void Cells::set(int column, int row, int value) {
    if (column < 0 || column >= kColumns || row < 0 || row >= rowCount) return;
    cells[static_cast<std::size_t>(row * kColumns + column)] = static_cast<std::uint8_t>(value);
}

int Cells::getHeight() const { return rowCount * rules::kCell; }

const char* themeName(Theme theme) {
    // Indexed by the Theme's value, so the names must keep the enum's order.
    static const char* const kNames[kThemes] = {"grassland", "farmland", "river", "desert",
                                                "snowfield", "gorge",    "yard",  "marsh"};
    return kNames[static_cast<int>(theme)];
}

Edge edgeOf(Theme theme) {
    switch (theme) {
        case Theme::Desert:
            return Edge::Sand;
        case Theme::Snowfield:
            return Edge::Snow;
        case Theme::Gorge:
        case Theme::Yard:
        case Theme::Marsh:
            return Edge::Open;
        // Grassland, farmland and river, which all start from a grass base, land here, and so
        // would a new theme without a case of its own.
        default:
            return Edge::Grass;
    }
}

std::vector<int> paintGround(Theme theme, Cells& cells, int first, int last,
                             const std::vector<std::uint32_t>& path, Random& random) {
    switch (theme) {
        case Theme::Grassland:
            paintGrassland(cells, first, last, random);
            break;
        case Theme::Farmland:
            return paintFarmland(cells, first, last, random);
        case Theme::River:
            paintRiver(cells, first, last, path, random);
            break;
        case Theme::Desert:
            paintDesert(cells, first, last, random);
            break;
        case Theme::Snowfield:
            paintSnowfield(cells, first, last, random);
            break;
        case Theme::Gorge:
            paintGorge(cells, first, last, random);
            break;
        case Theme::Yard:
            paintYard(cells, first, last, random);
            break;
        case Theme::Marsh:
            paintMarsh(cells, first, last, random);
            break;
    }
    return {};
}

int paintTransition(Edge above, Edge below, Cells& cells, int row) {
    if (above == below || above == Edge::Open || below == Edge::Open) return 0;
    // Sand and snow have no edge between them: grass comes between.
    if (above != Edge::Grass && below != Edge::Grass) {
        // Desert above snowfield gives tile 41 (sand above, grass below) in `row` and 76 (grass
        // above, snow below) in the next, so the caller must have both rows to spare. Each inner
        // call has grass on one side and goes no deeper.
        paintTransition(above, Edge::Grass, cells, row);
        paintTransition(Edge::Grass, below, cells, row + 1);
        return 2;
    }
    const Edge other = above == Edge::Grass ? below : above;
    const Pair pair = other == Edge::Sand ? Pair::GrassSand : Pair::GrassSnow;
    fillRow(cells, row, edgeTile(pair, above == Edge::Grass ? kBBelow : kBAbove));
    return 1;
}

// Decides inside or outside for the corners between cells, not for the cells themselves.
// Neighbouring cells share corners, so their edge tiles always agree along the side where they
// touch.
void paintBlob(Cells& cells, Pair pair, bool bInside, int top, int left, int rows, int columns,
               Random& random) {
    const int across = columns + 1;
    std::vector<char> inside(static_cast<std::size_t>((rows + 1) * across));
    auto corner = [&](int i, int j) -> char& {
        return inside[static_cast<std::size_t>(i * across + j)];
    };
    for (int i = 0; i <= rows; ++i) {
        for (int j = 0; j <= columns; ++j)
            corner(i, j) = insideOutline(i, j, rows, columns, random);
    }
    auto cornersOf = [&](int r, int c) {
        return (corner(r, c) << 3) | (corner(r, c + 1) << 2) | (corner(r + 1, c) << 1) |
               corner(r + 1, c + 1);
    };
    // The sheet has no tile for two corners across: fill such a cell whole.
    for (bool changed = true; changed;) {
        changed = false;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const int corners = cornersOf(r, c);
                if (corners != 0b1001 && corners != 0b0110) continue;
                // Filling may leave a neighbour with two corners across, hence the repeated
                // passes. Corners are only ever added, so the passes come to an end; border cells
                // never match, as their outer corners are all outside, and the border stays clear.
                corner(r, c) = corner(r, c + 1) = corner(r + 1, c) = corner(r + 1, c + 1) = 1;
                changed = true;
            }
        }
    }
    const PairGrounds grounds = groundsOf(pair);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // A 2 by 2 blob has a single inner corner, so its four cells get the masks 1, 2, 4 and
            // 8 and no cell is filled whole.
            const int in = cornersOf(r, c);
            if (in == 0) continue;
            if (in == 0b1111) {
                cells.set(left + c, top + r, variantOf(bInside ? grounds.b : grounds.a, random));
                continue;
            }
            // edgeTile wants the corners in B, so with A inside the mask is turned over: 0b0001
            // becomes 0b1110. The empty, full and diagonal masks are gone by now, so a tile always
            // exists.
            cells.set(left + c, top + r, edgeTile(pair, bInside ? in : 0b1111 & ~in));
        }
    }
}

}  // namespace generate
