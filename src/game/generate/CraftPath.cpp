/*
 * Plays a run tick by tick from the rules' starting state, steering toward random targets until
 * the rules end it, and stores each tick's input. No course is read meanwhile, so health stays as
 * it began. The stored inputs are replayed later to find the cells crossed.
 */
#include "CraftPath.h"

#include <algorithm>

namespace generate {

namespace {

const int kMiddle = (rules::kLeftLimit + rules::kRightLimit) / 2;

// The row the craft meets next at this scroll: the one below the two its
// collision test reads.
int rowAhead(int cameraY) { return (rules::kCraftY + cameraY) / rules::kCell + 2; }

int drawTarget(int x, const Motion& motion, Random& random) {
    int low = std::max(motion.low, x - motion.reach);
    int high = std::min(motion.high, x + motion.reach);
    if (motion.sides) {
        const int sideLow = x < kMiddle ? kMiddle + motion.grid : low;
        const int sideHigh = x < kMiddle ? high : kMiddle - motion.grid;
        // The other half is used only where it overlaps the reach; otherwise the narrowed range
        // would be empty, so the plain one stays.
        if (std::max(low, sideLow) <= std::min(high, sideHigh)) {
            low = std::max(low, sideLow);
            high = std::min(high, sideHigh);
        }
    }
    const int grid = std::max(rules::kSteerStep, motion.grid);
    // Rounds low up and high down to the grid: with a grid of 16 and bounds 20 and 70 pixels from
    // kLeftLimit, first is 35 / 16 = 2 and last is 70 / 16 = 4.
    const int first = (low - rules::kLeftLimit + grid - 1) / grid;
    const int last = (high - rules::kLeftLimit) / grid;
    if (first > last) return x;
    return rules::kLeftLimit + grid * random.between(first, last);
}

rules::TickInput toward(int x, int target) {
    rules::TickInput input;
    input.right = target > x;
    input.left = target < x;
    return input;
}

}  // namespace

CraftPath::CraftPath(int rows, const std::vector<Motion>& motionOfRow, Random& random)
    : rowCount(rows) {
    auto motionAt = [&](int cameraY) -> const Motion& {
        const int row = std::min(rowAhead(cameraY), static_cast<int>(motionOfRow.size()) - 1);
        return motionOfRow[static_cast<std::size_t>(row)];
    };
    rules::PlayState state;
    int target = state.x;
    int wait = 0;
    do {
        const Motion& motion = motionAt(state.cameraY);
        // The wait counts down only on the target, since && skips the decrement elsewhere; a wait
        // of 2 holds the craft there two ticks before the next draw.
        if (state.x == target && wait-- <= 0) {
            target = drawTarget(state.x, motion, random);
            wait = random.between(motion.waitMin, motion.waitMax);
        }
        const rules::TickInput input = toward(state.x, target);
        steering.push_back(input);
        state.x = rules::steer(state.x, input);
        state.cameraY = rules::scroll(state.cameraY);
        state.tick += 1;
    } while (rules::endOfTick(state.cameraY, rows * rules::kCell, state.health) ==
             rules::Outcome::Playing);
}

std::vector<RowBits> CraftPath::crossed() const {
    CellProbe open(rowCount);
    return touched(open, nullptr);
}

}  // namespace generate
