// The run a draft is built around: the craft's steering for each tick of a
// play, drawn at random and played by the rules (rules::steer), and the cells
// it touches. A draft keeps those cells open, so the run wins; obstacles go
// everywhere else.
//
// The run steers toward a target x, waits there a while, then draws the next
// target; how far, how fine and how long come from the Motion of the row the
// craft is about to meet, so each stretch of a course moves in its own way.
#ifndef GENERATE_CRAFT_PATH_H
#define GENERATE_CRAFT_PATH_H

#include <cstdint>
#include <vector>

#include "Random.h"
#include "Rules.h"

namespace generate {

struct Motion {
    int waitMin = 8;  // ticks at a target before the next is drawn
    int waitMax = 32;
    int reach = 192;              // pixels: how far the next target lies at most
    int grid = 8;                 // pixels: targets lie on this grid from rules::kLeftLimit
    bool sides = false;           // each target on the other half of the lane
    int low = rules::kLeftLimit;  // pixels: the targets' range
    int high = rules::kRightLimit;
};

// A row's columns as bits: bit c for column c.
using RowBits = std::uint32_t;

class CraftPath {
public:
    // A run over a course of `rows` rows; motionOfRow has one Motion a row.
    CraftPath(int rows, const std::vector<Motion>& motionOfRow, Random& random);
    CraftPath(const CraftPath&) = delete;
    CraftPath& operator=(const CraftPath&) = delete;

    const std::vector<rules::TickInput>& inputs() const { return steering; }

    // For each row, the columns the run touches in it with every tick tested.
    std::vector<RowBits> crossed() const;

    // For each row, the columns the run touches on `course` in the ticks the
    // rules test: none in a crash's spin, and not the cells of a crash itself.
    // *crashes (if given) counts the run's crashes.
    template <class Course>
    std::vector<RowBits> touched(const Course& course, int* crashes) const;

private:
    int rowCount;
    std::vector<rules::TickInput> steering;  // one a tick, until the play is won
};

// Records the cells the rules read, answering open ground for each.
struct CellProbe {
    explicit CellProbe(int rows) : bits(static_cast<std::size_t>(rows), 0) {}
    int getTile(int column, int row) const {
        if (row >= 0 && row < static_cast<int>(bits.size())) bits[row] |= RowBits{1} << column;
        return 0;
    }
    int getHeight() const { return static_cast<int>(bits.size()) * rules::kCell; }
    mutable std::vector<RowBits> bits;
};

template <class Course>
std::vector<RowBits> CraftPath::touched(const Course& course, int* crashes) const {
    CellProbe probe(rowCount);
    std::vector<RowBits> before;
    rules::PlayState state;
    int count = 0;
    for (const rules::TickInput& input : steering) {
        const bool tested = rules::testsCollision(state.spinTicks);
        before = probe.bits;
        if (tested)
            rules::touchesSolid(probe, rules::steer(state.x, input),
                                rules::kCraftY + state.cameraY);
        bool crashed = false;
        const rules::Outcome outcome = rules::step(state, input, course, &crashed);
        if (crashed) {
            probe.bits = before;
            count += 1;
        }
        if (outcome != rules::Outcome::Playing) break;
    }
    if (crashes != nullptr) *crashes = count;
    return probe.bits;
}

}  // namespace generate

#endif
