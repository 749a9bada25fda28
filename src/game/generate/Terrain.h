// The ground of generated courses: the shipped tile sheet's tiles by what
// they show, the grid of cells a draft is painted on, and the painters of
// each kind of country a stretch of course runs through.
//
// The tile numbers are those of the shipped sheet, tiles.bmp, as tools/art
// paints it (terrain.cpp: the runs of open ground and the transitions of four
// pairs of ground, twelve shapes each; obstacles.cpp: the five obstacles).
#ifndef GENERATE_TERRAIN_H
#define GENERATE_TERRAIN_H

#include <cstdint>
#include <vector>

#include "Random.h"
#include "Rules.h"

namespace generate {

namespace tile {
const int kGrass = 0;  // kGrass .. kGrass + 7: variants of one ground, and so on
const int kMeadow = 8;
const int kSand = 12;
const int kDirt = 16;
const int kWater = 20;
const int kSnow = 24;
const int kCrops = 28;
const int kWheat = 29;
const int kFurrows = 30;
const int kLavender = 31;
const int kAsphalt = 32;
const int kCentreDash = 33;
const int kLeftLine = 34;
const int kRightLine = 35;
const int kThreshold = 36;
const int kFinish = 37;
const int kChevron = 38;
const int kConcrete = 39;
const int kFirstEdge = 40;  // 4 pairs x 12 shapes (Pair, edgeTile)
const int kShapes = 12;
const int kGravel = 88;
const int kCobbles = 89;
const int kPlanks = 90;
const int kMud = 91;
const int kShallows = 92;
const int kDryGrass = 93;
const int kMoss = 94;
const int kRock = 95;  // the obstacles, 95..99
const int kBrick = 96;
const int kMetal = 97;
const int kTower = 98;
const int kCrate = 99;
}  // namespace tile

// The pairs of ground the sheet has transitions for: A gives way to B.
enum class Pair { GrassSand = 0, GrassWater = 1, SandWater = 2, GrassSnow = 3 };

// Corners of a cell in terrain B, as bits: top left 8, top right 4, bottom
// left 2, bottom right 1. The tile that shows them, or -1 where the sheet has
// none: all A, all B, and the two diagonals.
int edgeTile(Pair pair, int cornersInB);

// A variant of one of the grounds with variants (tile::kGrass ... kSnow).
int variantOf(int ground, Random& random);

const int kColumns = rules::kViewW / rules::kCell;  // every course's width: the window's
// The columns the craft reaches (check::laneOf), the same on every course.
int laneFirst();
int laneLast();

// A draft's cells: kColumns across, row 0 the top. Owns them.
class Cells {
public:
    explicit Cells(int rows);
    Cells(const Cells&) = delete;
    Cells& operator=(const Cells&) = delete;

    int rows() const { return rowCount; }
    int at(int column, int row) const;         // -1 outside
    void set(int column, int row, int value);  // ignored outside
    const std::vector<std::uint8_t>& all() const { return cells; }

    // The rules' reading of a course (Rules.h).
    int getTile(int column, int row) const { return at(column, row); }
    int getHeight() const;

private:
    int rowCount;
    std::vector<std::uint8_t> cells;  // kColumns * rowCount
};

// The kinds of country, each a look of its own.
enum class Theme { Grassland, Farmland, River, Desert, Snowfield, Gorge, Yard, Marsh };
const int kThemes = 8;
const char* themeName(Theme theme);

// The ground a theme meets its neighbours with, so that a transition row can
// join two of them.
enum class Edge { Grass, Sand, Snow, Open };
Edge edgeOf(Theme theme);

// A stretch of rows [first, last] of one theme, painted whole (every column).
// `path` gives, for each row, the columns the craft's path crosses it in (bit
// c for column c), for the grounds that follow it (the river's bridge).
// Answers the rows between its patches where a wall sits naturally (the
// farmland's field edges), top first; none for the other themes.
std::vector<int> paintGround(Theme theme, Cells& cells, int first, int last,
                             const std::vector<std::uint32_t>& path, Random& random);

// One row joining `above` to `below`, or nothing when they are the same
// ground (or either is Open). Answers the rows it used: 0, 1 or 2.
int paintTransition(Edge above, Edge below, Cells& cells, int row);

// A pond, a pool or a patch of B in A (bInside), or an island of A in B,
// rounded within rows [top, top + rows) and columns [left, left + columns),
// its rim drawn with the pair's edge tiles. The ground around it is left as
// it was, so it must be the pair's other ground.
void paintBlob(Cells& cells, Pair pair, bool bInside, int top, int left, int rows, int columns,
               Random& random);

}  // namespace generate

#endif
