#include "CourseCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace check {

namespace {

using rules::kCell;

const int kPlaces = (rules::kRightLimit - rules::kLeftLimit) / rules::kSteerStep + 1;
const int kPhases = rules::kSpinTicks;  // spin left after a tick: 0..31
const int kStates = kPlaces * kPhases;
const int kNone = std::numeric_limits<int>::max();
const int kFirstColumn = rules::kLeftLimit / rules::kCell;  // the columns the craft reaches
const int kLastColumn = rules::kRightLimit / rules::kCell;
const int kColumns = kLastColumn - kFirstColumn + 1;
const int kWide = kColumns + 1;  // wider than any gap
const rules::TickInput kSteerings[] = {{false, false}, {true, false}, {false, true}};

int stateOf(int x, int spin) {
    return ((x - rules::kLeftLimit) / rules::kSteerStep) * kPhases + spin;
}
int xOf(int state) { return rules::kLeftLimit + (state / kPhases) * rules::kSteerStep; }
int spinOf(int state) { return state % kPhases; }

// How each state of a tick was reached: the state before and the steering.
struct Link {
    std::int16_t from = -1;
    std::int8_t steering = 0;
};

// How good the best way to a state is: fewer crashes first, then the wider
// narrowest gap. Keeping only the best per state loses nothing: a future
// adds the same crashes and meets the same gaps whatever the past was.
struct Score {
    int crashes = kNone;
    int gap = kWide;  // the narrowest gap passed, in cells

    bool alive() const { return crashes != kNone; }
    bool betterThan(const Score& other) const {
        return crashes != other.crashes ? crashes < other.crashes : gap > other.gap;
    }
};

// The open cells side by side through each cell of the course, within the
// columns the craft can reach; 0 for a solid cell.
class Gaps {
public:
    explicit Gaps(const rules::CourseCells& course) : rows(course.getRows()) {
        const std::size_t cells = static_cast<std::size_t>(rows) * kColumns;
        widths.assign(cells, 0);
        starts.assign(cells, 0);
        for (int row = 0; row < rows; ++row) {
            int column = kFirstColumn;
            while (column <= kLastColumn) {
                int end = column;
                while (end <= kLastColumn && !rules::isSolid(course.getTile(end, row))) ++end;
                for (int c = column; c < end; ++c) {
                    widths[index(c, row)] = end - column;
                    starts[index(c, row)] = column;
                }
                column = end + 1;
            }
        }
    }
    // kWide outside the course's rows or the craft's columns.
    int width(int column, int row) const {
        if (row < 0 || row >= rows || column < kFirstColumn || column > kLastColumn) return kWide;
        return widths[index(column, row)];
    }
    int first(int column, int row) const { return starts[index(column, row)]; }
    // The narrowest gap through the craft's column in the two rows its
    // collision test looks at.
    int at(int x, int mapY) const {
        return std::min(width(x / kCell, mapY / kCell), width(x / kCell, mapY / kCell + 1));
    }

private:
    static std::size_t index(int column, int row) {
        return static_cast<std::size_t>(row) * kColumns + (column - kFirstColumn);
    }
    int rows;
    std::vector<int> widths;  // per cell, row by row over the craft's columns
    std::vector<int> starts;  // the first column of each cell's gap
};

// The fewest crashes for every state, tick by tick, and how each was reached.
struct Search {
    std::vector<std::vector<Link>> links;  // links[t]: states after tick t + 1
    int finalState = -1;                   // where the best run ends
    int finalLayer = -1;                   // its tick - 1
    int finalSteering = 0;                 // the steering of its last tick
    Score finalScore;
    bool won = false;
    bool stopped = false;
    std::vector<int> room;
};

rules::PlayState stateAt(int state, int tick, int crashes) {
    rules::PlayState play;
    play.x = xOf(state);
    play.spinTicks = spinOf(state);
    play.cameraY = rules::kScrollPerTick * tick;
    play.tick = tick;
    play.health = rules::kStartHealth - crashes;
    return play;
}

// Where a place goes with a steering in one tick and what it finds there.
// The same for every spin and crash count, so the course is read once for
// all of them.
struct Move {
    int x = 0;             // after the steering
    bool touches = false;  // a craft that tests collision there crashes
    int gap = kWide;       // the narrowest gap through it
};

using Moves = std::array<std::array<Move, 3>, kPlaces>;

// Each place's moves in this tick, by the first half of the tick's rules.
void findMoves(const rules::CourseCells& course, const Gaps& gaps, int tick, Moves& moves) {
    const int mapY = rules::kCraftY + rules::kScrollPerTick * tick;
    for (int place = 0; place < kPlaces; ++place) {
        for (int s = 0; s < 3; ++s) {
            rules::PlayState probe = stateAt(place * kPhases, tick, 0);
            moves[place][s].touches = rules::steerAndTest(probe, kSteerings[s], course);
            moves[place][s].x = probe.x;
            moves[place][s].gap = gaps.at(probe.x, mapY);
        }
    }
}

// One tick from every live state; the rules decide each move.
void advance(const rules::CourseCells& course, const Gaps& gaps, int tick,
             const std::vector<Score>& now, std::vector<Score>& next, std::vector<Link>& links,
             Search& search) {
    std::fill(next.begin(), next.end(), Score{});
    Moves moves;
    findMoves(course, gaps, tick, moves);
    const int height = course.getHeight();
    const Score* from = now.data();
    Score* to = next.data();
    Link* reached = links.data();
    for (int state = 0; state < kStates; ++state) {
        if (!from[state].alive()) continue;
        const std::array<Move, 3>& move = moves[state / kPhases];
        for (int s = 0; s < 3; ++s) {
            rules::PlayState play = stateAt(state, tick, from[state].crashes);
            play.x = move[s].x;
            const bool crashed = rules::testsCollision(play.spinTicks) && move[s].touches;
            const rules::Outcome outcome = rules::endTick(play, crashed, height);
            Score score = from[state];
            if (crashed) score.crashes += 1;
            if (!crashed && spinOf(state) == 0) score.gap = std::min(score.gap, move[s].gap);
            if (outcome == rules::Outcome::Won) {
                if (score.betterThan(search.finalScore)) {
                    search.won = true;
                    search.finalScore = score;
                    search.finalState = state;
                    search.finalLayer = tick;
                    search.finalSteering = s;
                }
                continue;
            }
            if (outcome == rules::Outcome::Lost) continue;
            const int after = stateOf(play.x, play.spinTicks);
            if (score.betterThan(to[after])) {
                to[after] = score;
                reached[after] =
                    Link{static_cast<std::int16_t>(state), static_cast<std::int8_t>(s)};
            }
        }
    }
}

bool anyAlive(const std::vector<Score>& layer) {
    return std::any_of(layer.begin(), layer.end(), [](const Score& s) { return s.alive(); });
}

int roomIn(const std::vector<Score>& layer) {
    int best = kNone;
    for (const Score& score : layer) best = std::min(best, score.crashes);
    if (best == kNone) return 0;
    int places = 0;
    for (int p = 0; p < kPlaces; ++p) {
        bool here = false;
        for (int spin = 0; spin < kPhases; ++spin) {
            here = here || layer[p * kPhases + spin].crashes == best;
        }
        places += here ? 1 : 0;
    }
    return places;
}

Search search(const rules::CourseCells& course, const StopAsked& stopAsked) {
    const Gaps gaps(course);
    Search found;
    std::vector<Score> now(kStates);
    std::vector<Score> next(kStates);
    now[stateOf(rules::kStartX, 0)].crashes = 0;
    for (int tick = 0; !found.won; ++tick) {
        if (stopAsked && stopAsked()) {
            found.stopped = true;
            return found;
        }
        found.links.emplace_back(kStates);
        advance(course, gaps, tick, now, next, found.links.back(), found);
        if (found.won) break;
        if (!anyAlive(next)) {
            // Every run is lost in this tick: the longest lasts to it.
            found.links.pop_back();
            for (int state = 0; state < kStates && found.finalState < 0; ++state) {
                if (now[state].alive()) found.finalState = state;
            }
            found.finalLayer = tick;
            break;
        }
        found.room.push_back(roomIn(next));
        std::swap(now, next);
    }
    return found;
}

std::vector<rules::TickInput> planOf(const Search& found) {
    std::vector<rules::TickInput> plan(static_cast<std::size_t>(found.finalLayer) + 1);
    plan.back() = kSteerings[found.finalSteering];
    int state = found.finalState;
    for (int layer = found.finalLayer - 1; layer >= 0; --layer) {
        const Link& link = found.links[layer][state];
        plan[layer] = kSteerings[link.steering];
        state = link.from;
    }
    return plan;
}

// The course with one row kept and every other cell outside: the rules'
// own collision test then tells whether that row is the one touched.
struct OneRow {
    const rules::CourseCells& course;
    int row;
    int getTile(int column, int r) const { return r == row ? course.getTile(column, r) : -1; }
    int getHeight() const { return course.getHeight(); }
};

int crashRow(const rules::CourseCells& course, int x, int mapY) {
    const int top = mapY / kCell;
    for (int row : {top + 1, top}) {
        if (rules::touchesSolid(OneRow{course, row}, x, mapY)) return row;
    }
    return top;
}

// Flies the plan again with the rules and notes its crashes and gaps.
void describeRun(const rules::CourseCells& course, Result& result) {
    const Gaps gaps(course);
    rules::PlayState play;
    for (const rules::TickInput& input : result.plan) {
        const bool tested = play.spinTicks == 0;
        const int mapY = rules::kCraftY + play.cameraY;
        bool crashed = false;
        rules::step(play, input, course, &crashed);
        if (crashed) {
            result.crashes.push_back({play.tick, crashRow(course, play.x, mapY)});
            continue;
        }
        if (!tested) continue;
        for (int row : {mapY / kCell, mapY / kCell + 1}) {
            const int width = gaps.width(play.x / kCell, row);
            if (width >= kWide) continue;
            if (result.narrowest.cells == 0 || width < result.narrowest.cells) {
                result.narrowest = Gap{width, row, gaps.first(play.x / kCell, row)};
            }
        }
    }
}

}  // namespace

Result checkCourse(const rules::CourseCells& course, const StopAsked& stopAsked) {
    const Search found = search(course, stopAsked);
    Result result;
    if (found.stopped) {
        result.stopped = true;
        return result;
    }
    result.room = found.room;
    result.plan = planOf(found);
    rules::PlayState play;
    rules::Outcome outcome = rules::Outcome::Playing;
    for (const rules::TickInput& input : result.plan) outcome = rules::step(play, input, course);
    result.end = playEnd(outcome, play.tick, play.health);
    result.finishable = result.end.kind == EndKind::Won && play.health > 0;
    describeRun(course, result);
    if (!result.finishable && !result.crashes.empty()) result.stuckRow = result.crashes.back().row;
    return result;
}

Lane laneOf(int rows) {
    Lane lane;
    lane.firstColumn = kFirstColumn;
    lane.lastColumn = kLastColumn;
    lane.columnsShown = rules::kViewW / rules::kCell;
    lane.firstRow = rules::kCraftY / rules::kCell;
    // The scroll of the last tick that runs: the next scroll would win.
    int cameraY = 0;
    while (rules::endOfTick(cameraY + rules::kScrollPerTick, rows * rules::kCell, 1) ==
           rules::Outcome::Playing) {
        cameraY += rules::kScrollPerTick;
    }
    // touchesSolid reads the row under the craft's top edge and the one below it.
    lane.lastRow = (rules::kCraftY + cameraY) / rules::kCell + 1;
    return lane;
}

std::string report(const Result& result) {
    std::string text;
    const int crashes = static_cast<int>(result.crashes.size());
    if (result.finishable) {
        text += "fewest crashes: " + std::to_string(crashes) + "\n";
    } else {
        text += "not finishable\n";
        const int row = std::max(result.stuckRow, 0);
        if (result.end.kind == EndKind::Won) {
            text += "the best run crashes " + std::to_string(crashes) +
                    " times and reaches the finish with no health left\n";
        } else {
            text += "every run has lost its last health point by row " + std::to_string(row) +
                    " (tick " + std::to_string(result.end.tick) + ")\n";
        }
    }
    if (result.narrowest.cells > 0 && result.narrowest.cells < kColumns) {
        const Gap& gap = result.narrowest;
        text += "narrowest gap the best run passes: " + std::to_string(gap.cells) +
                (gap.cells == 1 ? " cell" : " cells") + " at row " + std::to_string(gap.row) +
                ", columns " + std::to_string(gap.firstColumn) + "-" +
                std::to_string(gap.firstColumn + gap.cells - 1) + "\n";
    }
    if (crashes > 0) {
        text += "forced crashes, where the best run takes them:";
        const char* separator = " ";
        for (const Crash& crash : result.crashes) {
            text += separator + std::string("row ") + std::to_string(crash.row) + " (tick " +
                    std::to_string(crash.tick) + ")";
            separator = ", ";
        }
        text += "\n";
    }
    return text;
}

}  // namespace check
