#include "Draft.h"

#include <algorithm>

#include "CourseCheck.h"
#include "CraftPath.h"

namespace generate {

namespace {

enum class Style { Scatter, Gates, Slalom, Fields, Channel, Crossing };

// How hard a difficulty makes each thing.
struct Level {
    int marginMin;  // cells kept open beside the run's own, each side
    int marginMax;
    int minGap;      // the narrowest gap in a wall, in cells
    int widenMax;    // cells a gap may be widened by beyond that, at random
    int spacingMin;  // rows from one wall to the next
    int spacingMax;
    int scatter;     // obstacles per 1000 free cells of the lane
    int thickOutOf;  // one wall in this many is two rows thick (0: none)
    int channelMargin;
    Motion motion;
};

Level levelOf(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy:
            return {1, 2, 4, 2, 5, 9, 45, 0, 2, {16, 48, 96, 8, false, 160, 448}};
        case Difficulty::Normal:
            return {0, 1, 2, 1, 3, 6, 100, 4, 1, {8, 36, 192, 16, false, 128, 480}};
        case Difficulty::Hard:
            break;
    }
    return {0, 0, 1, 0, 2, 5, 140, 3, 0, {4, 28, 352, 32, false, 128, 480}};
}

struct ThemeLook {
    Theme theme;
    int weight;        // how often it is drawn, against the others
    Style styles[3];   // drawn from; a repeat makes one likelier
    int wall;          // the walls' obstacle
    int wallOther;     // one wall cell in four, for a mix
    int scatterOf[4];  // the single obstacles
};

const ThemeLook kLooks[kThemes] = {
    {Theme::Grassland,
     3,
     {Style::Scatter, Style::Slalom, Style::Gates},
     tile::kBrick,
     tile::kBrick,
     {tile::kTower, tile::kCrate, tile::kTower, tile::kRock}},
    {Theme::Farmland,
     2,
     {Style::Fields, Style::Fields, Style::Scatter},
     tile::kBrick,
     tile::kBrick,
     {tile::kCrate, tile::kTower, tile::kCrate, tile::kCrate}},
    {Theme::River,
     2,
     {Style::Crossing, Style::Crossing, Style::Crossing},
     tile::kRock,
     tile::kRock,
     {tile::kTower, tile::kTower, tile::kCrate, tile::kRock}},
    {Theme::Desert,
     3,
     {Style::Gates, Style::Scatter, Style::Slalom},
     tile::kRock,
     tile::kRock,
     {tile::kRock, tile::kRock, tile::kRock, tile::kTower}},
    {Theme::Snowfield,
     2,
     {Style::Gates, Style::Slalom, Style::Scatter},
     tile::kMetal,
     tile::kMetal,
     {tile::kTower, tile::kMetal, tile::kTower, tile::kRock}},
    {Theme::Gorge,
     2,
     {Style::Channel, Style::Channel, Style::Channel},
     tile::kRock,
     tile::kRock,
     {tile::kRock, tile::kRock, tile::kRock, tile::kRock}},
    {Theme::Yard,
     2,
     {Style::Gates, Style::Scatter, Style::Gates},
     tile::kCrate,
     tile::kMetal,
     {tile::kCrate, tile::kMetal, tile::kCrate, tile::kCrate}},
    {Theme::Marsh,
     1,
     {Style::Scatter, Style::Scatter, Style::Scatter},
     tile::kRock,
     tile::kRock,
     {tile::kRock, tile::kTower, tile::kRock, tile::kRock}},
};

int runwayRows(int rows) { return std::min(14, (rows + 8) / 3); }
int finishRows(int rows) { return std::min(18, 2 + rows / 6); }

// Where a dogleg's first wall may stand: in the stretches, clear of the
// runway, with both walls and the spin after them before the finish.
struct DoglegRows {
    int first;
    int last;
};
DoglegRows doglegRows(int rows) {
    const check::Lane lane = check::laneOf(rows);
    return {std::max(runwayRows(rows), lane.firstRow + 2),
            std::min(rows - finishRows(rows) - 1, lane.lastRow) - 4};
}
const int kDoglegRoom = 10;  // rows a course needs for one

struct Stretch {
    int first = 0;
    int last = 0;
    const ThemeLook* look = nullptr;
    Style style = Style::Scatter;
    int margin = 0;
    std::vector<int> seams;
};

int bitCount(RowBits bits) {
    int count = 0;
    for (; bits != 0; bits &= bits - 1) ++count;
    return count;
}

RowBits laneBits() {
    RowBits bits = 0;
    for (int column = laneFirst(); column <= laneLast(); ++column) bits |= RowBits{1} << column;
    return bits;
}

RowBits widen(RowBits bits, int cells) {
    for (int i = 0; i < cells; ++i) bits |= (bits << 1) | (bits >> 1);
    return bits & laneBits();
}

int lowest(RowBits bits) {
    int column = 0;
    while (bits != 0 && ((bits >> column) & 1u) == 0) ++column;
    return column;
}

int highest(RowBits bits) {
    int column = kColumns - 1;
    while (column > 0 && ((bits >> column) & 1u) == 0) --column;
    return column;
}

class Drafter {
public:
    Drafter(const Request& request, std::uint64_t seed, bool plain)
        : rows(request.rows),
          difficulty(request.difficulty),
          plain(plain),
          level(levelOf(request.difficulty)),
          random(seed),
          cells(request.rows),
          runwayEnd(runwayRows(request.rows)),
          finishFirst(request.rows - finishRows(request.rows)),
          quiet(static_cast<std::size_t>(request.rows), 0) {}
    Drafter(const Drafter&) = delete;
    Drafter& operator=(const Drafter&) = delete;

    Draft draw() {
        drawStretches();
        const CraftPath path(rows, motionOfRows(), random);
        const std::vector<RowBits> crossed = path.crossed();
        paintStretches(crossed);
        paintRunway();
        paintFinish();
        placeDoglegs(crossed);
        int crashes = 0;
        reserved = path.touched(cells, &crashes);
        if (!plain) {
            for (const Stretch& stretch : stretches) placeObstacles(stretch);
        }
        paintCanyonWalls();
        Draft draft;
        draft.cells = cells.all();
        draft.doglegs = crashes;
        draft.themeOfRow.assign(static_cast<std::size_t>(rows), -1);
        for (const Stretch& stretch : stretches) {
            for (int row = stretch.first; row <= stretch.last; ++row) {
                draft.themeOfRow[static_cast<std::size_t>(row)] =
                    static_cast<int>(stretch.look->theme);
            }
        }
        return draft;
    }

private:
    const ThemeLook& drawLook(const ThemeLook* before, const ThemeLook* beforeThat) {
        int total = 0;
        for (const ThemeLook& look : kLooks) {
            if (&look != before && &look != beforeThat) total += look.weight;
        }
        int pick = random.below(total);
        for (const ThemeLook& look : kLooks) {
            if (&look == before || &look == beforeThat) continue;
            if (pick < look.weight) return look;
            pick -= look.weight;
        }
        return kLooks[0];
    }

    void drawStretches() {
        const ThemeLook* before = nullptr;
        const ThemeLook* beforeThat = nullptr;
        for (int first = runwayEnd; first < finishFirst;) {
            int length = random.between(10, 28);
            if (finishFirst - (first + length) < 8) length = finishFirst - first;
            Stretch stretch;
            stretch.first = first;
            stretch.last = first + length - 1;
            stretch.look = &drawLook(before, beforeThat);
            stretch.style = random.pick(stretch.look->styles);
            stretch.margin = random.between(level.marginMin, level.marginMax);
            stretches.push_back(stretch);
            beforeThat = before;
            before = stretch.look;
            first += length;
        }
    }

    Motion motionOf(const Stretch& stretch) const {
        Motion motion = level.motion;
        if (stretch.style == Style::Channel) {
            motion.waitMin = 0;
            motion.waitMax = 6;
            motion.reach = 32 + 32 * static_cast<int>(difficulty);
            motion.grid = rules::kSteerStep;
        } else if (stretch.style == Style::Slalom) {
            motion.sides = true;
        }
        return motion;
    }

    std::vector<Motion> motionOfRows() const {
        std::vector<Motion> motions(static_cast<std::size_t>(rows), level.motion);
        for (const Stretch& stretch : stretches) {
            for (int row = stretch.first; row <= stretch.last; ++row) {
                motions[static_cast<std::size_t>(row)] = motionOf(stretch);
            }
        }
        return motions;
    }

    // The rows of a stretch that take no obstacles: its joins with the stretch
    // before and the rows around a dogleg.
    void keepQuiet(int first, int last) {
        for (int row = std::max(0, first); row <= std::min(rows - 1, last); ++row) {
            quiet[static_cast<std::size_t>(row)] = 1;
        }
    }
    bool isQuiet(int row) const { return quiet[static_cast<std::size_t>(row)] != 0; }

    Edge edgeBefore(std::size_t index) const {
        return index == 0 ? edgeOf(stretches[0].look->theme)
                          : edgeOf(stretches[index - 1].look->theme);
    }

    void paintStretches(const std::vector<RowBits>& crossed) {
        for (std::size_t i = 0; i < stretches.size(); ++i) {
            Stretch& stretch = stretches[i];
            stretch.seams = paintGround(stretch.look->theme, cells, stretch.first, stretch.last,
                                        crossed, random);
            const int joined =
                paintTransition(edgeBefore(i), edgeOf(stretch.look->theme), cells, stretch.first);
            keepQuiet(stretch.first, stretch.first + joined - 1);
        }
    }

    int sideGround() const {
        if (stretches.empty()) return tile::kGrass;
        switch (edgeOf(stretches[0].look->theme)) {
            case Edge::Sand:
                return tile::kSand;
            case Edge::Snow:
                return tile::kSnow;
            default:
                return tile::kGrass;
        }
    }

    // The airfield the craft takes off from: a runway under its start, its
    // threshold near the top and chevrons at its end.
    void paintRunway() {
        const int left = random.between(7, 9);
        const int shoulders = random.below(3);  // 0 none, 1 concrete, 2 fields
        const int crops[] = {tile::kCrops, tile::kWheat, tile::kFurrows, tile::kLavender};
        const int fieldLeft = random.pick(crops);
        const int fieldRight = random.pick(crops);
        const int ground = sideGround();
        const int threshold = random.between(1, 3);
        for (int row = 0; row < runwayEnd; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                int value = variantOf(ground, random);
                if (shoulders == 2 && row > threshold && row < runwayEnd - 3) {
                    if (column >= laneFirst() && column < left - 1) value = fieldLeft;
                    if (column > left + 5 && column <= laneLast()) value = fieldRight;
                }
                if (shoulders == 1 && (column == left - 1 || column == left + 5)) {
                    value = tile::kConcrete;
                }
                cells.set(column, row, value);
            }
            if (row == runwayEnd - 1) continue;
            const int strip[] = {tile::kLeftLine, tile::kAsphalt, tile::kCentreDash, tile::kAsphalt,
                                 tile::kRightLine};
            for (int i = 0; i < 5; ++i) {
                int value = strip[i];
                if (row == threshold) value = tile::kThreshold;
                if (i == 2 && row >= runwayEnd - 3) value = tile::kChevron;
                cells.set(left + i, row, value);
            }
        }
    }

    // The finish line across the lane, and a runway to land on after it.
    void paintFinish() {
        const int left = random.between(7, 8);
        for (int row = finishFirst; row < rows; ++row) {
            const int step = row - finishFirst;
            for (int column = 0; column < kColumns; ++column) {
                int value = tile::kAsphalt;
                if (column == left) value = tile::kLeftLine;
                if (column == left + 5) value = tile::kRightLine;
                if (step % 2 == 0 && (column == left + 2 || column == left + 3)) {
                    value = tile::kCentreDash;
                }
                if (step == 1 || step == 2) value = tile::kFinish;
                if (step == 7 && (column == left + 2 || column == left + 3)) value = tile::kChevron;
                cells.set(column, row, value);
            }
        }
    }

    int doglegCount() {
        const DoglegRows room = doglegRows(rows);
        if (room.last - room.first < kDoglegRoom) return 0;
        switch (difficulty) {
            case Difficulty::Easy:
                return 0;
            case Difficulty::Normal:
                return !plain && random.chance(1, 3) ? 1 : 0;
            case Difficulty::Hard:
                break;
        }
        return plain ? 1 : random.between(1, 1 + (room.last - room.first) / 70);
    }

    const Stretch& stretchAt(int row) const {
        for (const Stretch& stretch : stretches) {
            if (row <= stretch.last) return stretch;
        }
        return stretches.back();
    }

    void wall(int row, RowBits gap, int tile, int other) {
        for (int column = laneFirst(); column <= laneLast(); ++column) {
            if ((gap >> column) & 1u) continue;
            cells.set(column, row, random.chance(1, 4) ? other : tile);
        }
    }

    // The gap grown to at least `width` cells, a cell at a time to a side
    // drawn at random (the other one at the lane's edge).
    RowBits atLeast(RowBits gap, int width) {
        for (int guard = 0; gap != 0 && bitCount(gap) < width && guard < kColumns; ++guard) {
            const RowBits grown = random.chance(1, 2) ? (gap << 1) : (gap >> 1);
            const RowBits next = (gap | grown) & laneBits();
            gap = next != gap ? next : widen(gap, 1);
        }
        return gap;
    }

    void placeDoglegs(const std::vector<RowBits>& crossed) {
        const int count = doglegCount();
        if (count == 0) return;
        const DoglegRows room = doglegRows(rows);
        const int part = (room.last - room.first + 1) / count;
        for (int i = 0; i < count; ++i) {
            // A row where the run lies across the lane's middle has no far
            // side: a few others are tried.
            for (int tries = 0; tries < 4; ++tries) {
                const int row = room.first + i * part + random.between(0, std::max(0, part - 12));
                if (placeDogleg(row, crossed)) break;
            }
        }
    }

    // Two walls, rows `row` and row + 2: the first's gap where the run goes,
    // the second's at the lane's far side from where the run goes then.
    bool placeDogleg(int row, const std::vector<RowBits>& crossed) {
        const RowBits gapFirst = atLeast(widen(crossed[row], level.marginMin), level.minGap);
        const RowBits runLater = crossed[row + 2];
        const int width = std::max(level.minGap, random.between(1, 2));
        // The second gap on the far side of the run, at least three cells
        // from where the run and the first gap are.
        const RowBits near = widen(runLater | gapFirst, 3);
        const bool runLeft = lowest(runLater) + highest(runLater) < laneFirst() + laneLast();
        const int farFirst = runLeft ? highest(near) + 1 : laneFirst();
        const int farLast = (runLeft ? laneLast() : lowest(near) - 1) - width + 1;
        if (farFirst > farLast) return false;
        const int start = random.between(farFirst, farLast);
        RowBits gapSecond = 0;
        for (int i = 0; i < width; ++i) gapSecond |= RowBits{1} << (start + i);
        const ThemeLook& look = *stretchAt(row).look;
        wall(row, gapFirst, look.wall, look.wallOther);
        wall(row + 2, gapSecond, look.wall, look.wallOther);
        keepQuiet(row - 2, row + 7);
        return true;
    }

    RowBits freeCells(int row, int margin) const {
        return laneBits() & ~widen(reserved[static_cast<std::size_t>(row)], margin);
    }

    bool takesObstacles(int row) const {
        return !isQuiet(row) && reserved[static_cast<std::size_t>(row)] != 0;
    }

    // The gap of a wall across `row`: the run's cells and the margin, at least
    // the level's narrowest, maybe wider.
    RowBits gapAt(int row, int margin) {
        RowBits gap = widen(reserved[static_cast<std::size_t>(row)], margin);
        gap = atLeast(gap, level.minGap);
        const int extra = random.between(0, level.widenMax);
        for (int i = 0; i < extra; ++i) {
            gap |= random.chance(1, 2) ? (gap << 1) : (gap >> 1);
            gap &= laneBits();
        }
        return gap;
    }

    void placeWall(const Stretch& stretch, int row, bool spur) {
        for (int thick = 0; thick < 2; ++thick) {
            const int at = row + thick;
            if (at > stretch.last || !takesObstacles(at)) return;
            RowBits gap = gapAt(at, stretch.margin);
            if (gap == laneBits()) return;
            if (spur) {
                // Only the side with more room is walled: the run weaves between spurs.
                const bool left = lowest(gap) - laneFirst() > laneLast() - highest(gap);
                for (int column = laneFirst(); column <= laneLast(); ++column) {
                    const bool onLeft = column < lowest(gap);
                    const bool onRight = column > highest(gap);
                    if ((left && onRight) || (!left && onLeft)) gap |= RowBits{1} << column;
                }
            }
            wall(at, gap, stretch.look->wall, stretch.look->wallOther);
            if (level.thickOutOf == 0 || !random.chance(1, level.thickOutOf)) return;
        }
    }

    void placeWalls(const Stretch& stretch, bool spur) {
        for (int row = stretch.first + random.between(1, level.spacingMax); row <= stretch.last;
             row += random.between(level.spacingMin, level.spacingMax)) {
            placeWall(stretch, row, spur);
        }
    }

    void placeFields(const Stretch& stretch) {
        if (stretch.seams.empty()) return placeWalls(stretch, false);
        for (int row : stretch.seams) {
            if (random.chance(3, 4)) placeWall(stretch, row, random.chance(1, 3));
        }
    }

    static bool holdsObjects(int ground) {
        return ground < tile::kWater || (ground >= tile::kSnow && ground < tile::kFirstEdge) ||
               ground >= tile::kGravel;
    }

    void placeScatter(const Stretch& stretch, int perMille) {
        for (int row = stretch.first; row <= stretch.last; ++row) {
            if (!takesObstacles(row)) continue;
            const RowBits free = freeCells(row, stretch.margin);
            for (int column = laneFirst(); column <= laneLast(); ++column) {
                if (((free >> column) & 1u) == 0 || !random.chance(perMille, 1000)) continue;
                const int ground = cells.at(column, row);
                const int obstacle = random.pick(stretch.look->scatterOf);
                if (!holdsObjects(ground) && obstacle != tile::kRock) continue;
                cells.set(column, row, obstacle);
            }
        }
    }

    // Stones in the river's water, and now and then a tower on its banks.
    void placeCrossing(const Stretch& stretch) {
        for (int row = stretch.first; row <= stretch.last; ++row) {
            if (!takesObstacles(row)) continue;
            const RowBits free = freeCells(row, stretch.margin);
            for (int column = laneFirst(); column <= laneLast(); ++column) {
                if (((free >> column) & 1u) == 0) continue;
                const int ground = cells.at(column, row);
                const bool water = ground >= tile::kWater && ground < tile::kWater + 4;
                if (water && random.chance(1, 6)) cells.set(column, row, tile::kRock);
                if (!water && holdsObjects(ground) && random.chance(level.scatter / 3, 1000)) {
                    cells.set(column, row, random.pick(stretch.look->scatterOf));
                }
            }
        }
    }

    // One side of a channel: how far it stands off the run beyond the level's
    // margin, wandering a cell at a time, set back where the channel opens
    // into the stretch and where it opens out of it.
    struct Bank {
        int offset;
        int opening;  // cells, shrinking by 0..2 a row
        int closing;  // rows before the stretch's end where the bank starts to fall back

        int at(int row, const Stretch& stretch, Random& random) {
            offset = std::clamp(offset + random.between(-1, 1), 0, 2);
            opening = std::max(0, opening - random.between(0, 2));
            return offset + opening + std::max(0, closing - (stretch.last - row));
        }
    };

    // Rock everywhere but a channel along the run.
    void placeChannel(const Stretch& stretch) {
        Bank left{random.between(0, 2), random.between(2, 5), random.between(1, 3)};
        Bank right{random.between(0, 2), random.between(2, 5), random.between(1, 3)};
        for (int row = stretch.first; row <= stretch.last; ++row) {
            const int open = lowest(reserved[static_cast<std::size_t>(row)]) - level.channelMargin -
                             left.at(row, stretch, random);
            const int openTo = highest(reserved[static_cast<std::size_t>(row)]) +
                               level.channelMargin + right.at(row, stretch, random);
            if (!takesObstacles(row)) continue;
            for (int column = laneFirst(); column <= laneLast(); ++column) {
                if (column < open || column > openTo) cells.set(column, row, tile::kRock);
            }
        }
    }

    void placeObstacles(const Stretch& stretch) {
        switch (stretch.style) {
            case Style::Scatter:
                return placeScatter(stretch, level.scatter);
            case Style::Gates:
                placeWalls(stretch, false);
                return placeScatter(stretch, level.scatter / 4);
            case Style::Slalom:
                return placeWalls(stretch, true);
            case Style::Fields:
                return placeFields(stretch);
            case Style::Channel:
                return placeChannel(stretch);
            case Style::Crossing:
                return placeCrossing(stretch);
        }
    }

    // The canyon's walls beside the lane: rock, with a tower here and there.
    void paintCanyonWalls() {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                if (column >= laneFirst() && column <= laneLast()) continue;
                cells.set(column, row, random.chance(1, 12) ? tile::kTower : tile::kRock);
            }
        }
    }

    const int rows;
    const Difficulty difficulty;
    const bool plain;
    const Level level;
    Random random;
    Cells cells;
    const int runwayEnd;    // rows [0, runwayEnd): the runway
    const int finishFirst;  // rows [finishFirst, rows): the finish
    std::vector<Stretch> stretches;
    std::vector<char> quiet;        // per row: 1 for no obstacles
    std::vector<RowBits> reserved;  // per row: the run's cells, kept open
};

}  // namespace

bool hasRoomForDogleg(int rows) {
    const DoglegRows room = doglegRows(rows);
    return room.last - room.first >= kDoglegRoom;
}

Draft drawDraft(const Request& request, std::uint64_t seed, bool plain) {
    Drafter drafter(request, seed, plain);
    return drafter.draw();
}

}  // namespace generate
