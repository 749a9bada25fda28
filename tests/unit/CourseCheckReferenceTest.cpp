// The course checker proved against a slow, obvious search on many small
// courses. The checker keeps, for each place and spin phase, only the run
// with the fewest crashes so far; the reference keeps every distinct state
// a run can be in (place, spin, angle, health), drops nothing for being
// worse, and reads the best end off all of them. Both must agree on whether
// a course can be finished, how few crashes it takes, and how the best run
// ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CourseCells.h"
#include "CourseCheck.h"
#include "PlayEnd.h"
#include "Rules.h"
#include "Verify.h"

namespace {

const rules::TickInput kSteerings[] = {{false, false}, {true, false}, {false, true}};
const int kSolid = rules::kFirstSolid + 2;

struct Best {
    bool finishable = false;
    int crashes = 0;  // the fewest, when finishable
    PlayEnd end;      // the best run's
};

// A state a run can be in between ticks, whole: nothing is left out as
// following from the rest.
struct State {
    int x, spinTicks, angle, health;
};

// Marks the states of one tick already listed, so each is listed once.
class Seen {
public:
    bool add(const State& s) {
        const std::size_t at = index(s);
        if (marks[at]) return false;
        marks[at] = true;
        touched.push_back(at);
        return true;
    }
    void clear() {
        for (std::size_t at : touched) marks[at] = false;
        touched.clear();
    }

private:
    static std::size_t index(const State& s) {
        const std::size_t place = static_cast<std::size_t>(s.x - rules::kLeftLimit);
        return ((place * (rules::kSpinTicks + 1) + s.spinTicks) * 256 + s.angle) *
                   (rules::kStartHealth + 1) +
               s.health;
    }
    std::vector<bool> marks =
        std::vector<bool>((rules::kRightLimit - rules::kLeftLimit + 1) * (rules::kSpinTicks + 1) *
                          256 * (rules::kStartHealth + 1));
    std::vector<std::size_t> touched;
};

// Every run the rules allow, tick by tick, as the list of states they are in.
Best everyRun(const rules::CourseCells& course) {
    std::vector<State> now{{rules::kStartX, 0, 0, rules::kStartHealth}};
    std::vector<State> next;
    Seen seen;
    Best best;
    int bestWinHealth = -1;
    for (int tick = 0; !now.empty(); ++tick) {
        next.clear();
        seen.clear();
        for (const State& state : now) {
            for (const rules::TickInput& steering : kSteerings) {
                rules::PlayState play;
                play.x = state.x;
                play.spinTicks = state.spinTicks;
                play.angle = state.angle;
                play.health = state.health;
                play.cameraY = rules::kScrollPerTick * tick;
                play.tick = tick;
                const rules::Outcome outcome = rules::step(play, steering, course);
                if (outcome == rules::Outcome::Playing) {
                    const State after{play.x, play.spinTicks, play.angle, play.health};
                    if (seen.add(after)) next.push_back(after);
                } else if (outcome == rules::Outcome::Won && play.health > bestWinHealth) {
                    bestWinHealth = play.health;
                    best.end = playEnd(outcome, play.tick, play.health);
                } else if (outcome == rules::Outcome::Lost && bestWinHealth < 0) {
                    // The last tick anyone lasts to, if no run wins.
                    best.end = playEnd(outcome, play.tick, play.health);
                }
            }
        }
        now.swap(next);
    }
    best.finishable = bestWinHealth > 0;
    best.crashes = best.finishable ? rules::kStartHealth - bestWinHealth : 0;
    return best;
}

// A canyon of rows x 20 cells, walls at the sides, with obstacles at the
// given density (per thousand) placed by a seeded generator.
std::vector<std::uint8_t> randomCourse(int rows, int density, unsigned seed) {
    std::srand(seed);
    std::vector<std::uint8_t> cells;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 20; ++column) {
            const bool wall = column < 4 || column > 15;
            const bool rock = row > 9 && std::rand() % 1000 < density;
            cells.push_back(wall || rock ? kSolid : 0);
        }
    }
    return cells;
}

// Whole walls across every `every` rows from `first` on: crashes no run
// avoids, as many as the course is long.
std::vector<std::uint8_t> walls(int rows, int first, int every) {
    std::vector<std::uint8_t> cells;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 20; ++column) {
            const bool wall = column < 4 || column > 15;
            const bool across = row >= first && (row - first) % every == 0;
            cells.push_back(wall || across ? kSolid : 0);
        }
    }
    return cells;
}

// The reference's answer for a course of 20 x rows cells.
Best expectAgrees(int rows, const std::vector<std::uint8_t>& cells, const std::string& what) {
    rules::CourseCells course;
    course.set(20, rows, cells);
    const Best reference = everyRun(course);
    const check::Result found = check::checkCourse(course);
    EXPECT_EQ(found.finishable, reference.finishable) << what;
    EXPECT_EQ(found.end, reference.end)
        << what << ": checker " << describe(found.end) << ", every run " << describe(reference.end);
    if (reference.finishable) {
        EXPECT_EQ(static_cast<int>(found.crashes.size()), reference.crashes) << what;
    }
    EXPECT_EQ(playRules(found.plan, course), found.end) << what;
    return reference;
}

}  // namespace

TEST(CourseCheckReferenceTest, RandomCanyonsAgreeWithEveryRun) {
    const int densities[] = {50, 150, 250, 400, 600};
    int finishable = 0;
    int withCrashes = 0;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        for (int density : densities) {
            const int rows = 24 + static_cast<int>(seed) * 3;
            const Best reference =
                expectAgrees(rows, randomCourse(rows, density, seed * 7919u),
                             "seed " + std::to_string(seed) + ", density " +
                                 std::to_string(density) + ", rows " + std::to_string(rows));
            finishable += reference.finishable ? 1 : 0;
            withCrashes += reference.finishable && reference.crashes > 0 ? 1 : 0;
        }
    }
    // The courses cover both answers that matter here: no crash, and some
    // (courses that cannot be finished are the next test's).
    EXPECT_GT(finishable - withCrashes, 0);
    EXPECT_GT(withCrashes, 0);
}

TEST(CourseCheckReferenceTest, ForcedCrashesToTheLastPointAgree) {
    struct Case {
        int rows, first, every;
    };
    // Walls every 4 rows come once a spin (32 ticks, 4 rows) is over: each
    // is a crash. Nine, ten and eleven of them; a tenth in the tick that
    // reaches the end; walls closer than a spin, some flown through spinning.
    const Case cases[] = {{50, 10, 4}, {54, 10, 4}, {58, 10, 4}, {70, 10, 4},
                          {49, 12, 4}, {60, 10, 3}, {60, 10, 5}, {40, 10, 2}};
    for (const Case& c : cases) {
        expectAgrees(c.rows, walls(c.rows, c.first, c.every),
                     "rows " + std::to_string(c.rows) + ", walls from " + std::to_string(c.first) +
                         " every " + std::to_string(c.every));
    }
}
