// The course checker: with the rules of play themselves, the fewest crashes
// with which a course can be finished, the run that does it, and where the
// course is hardest.
//
// The rules' future depends on the tick, the craft's x and how much of a
// crash spin is left; health only decides when the play is lost. So a
// search over (tick, x, spin) that keeps the fewest crashes for each state
// finds the best run exactly: 45 places x 32 spin phases a tick, three
// steerings from each, every step taken by the rules' own two halves of a
// tick (the course read once a tick for each place and steering).
#ifndef COURSE_CHECK_H
#define COURSE_CHECK_H

#include <functional>
#include <string>
#include <vector>

#include "CourseCells.h"
#include "PlayEnd.h"
#include "Rules.h"

namespace check {

struct Crash {
    int tick;  // the tick it happened in, from 1
    int row;   // the course row of the solid cell the craft touched
};

// An open stretch of a row that the best run flew through.
struct Gap {
    int cells = 0;  // open cells side by side; 0: the run met no row
    int row = -1;
    int firstColumn = -1;
};

struct Result {
    // The caller asked the check to stop before it ended: nothing else is
    // filled in.
    bool stopped = false;
    // Won with at least one health point left.
    bool finishable = false;
    // The best run: the win with the fewest crashes, or, when no run wins,
    // the one that lasts longest.
    std::vector<rules::TickInput> plan;
    PlayEnd end;
    std::vector<Crash> crashes;  // the best run's, in order
    Gap narrowest;               // the narrowest gap the best run passes
    // When no run finishes: the course row past which none keeps a health
    // point, where the best run takes its last crash; -1 when finishable.
    int stuckRow = -1;
    // For each tick, how many places the runs with the fewest crashes so
    // far can be in after it: how much room the course leaves.
    std::vector<int> room;
};

// Asked once before each tick of the search; true ends the check there.
using StopAsked = std::function<bool()>;

Result checkCourse(const rules::CourseCells& course, const StopAsked& stopAsked = nullptr);

// Where the rules let a course of `rows` rows be played, whatever its width: the columns the
// craft can reach, the row it starts on and the last row it meets before the last row comes
// down to the window's bottom, which wins the play.
struct Lane {
    int firstColumn = 0;   // the leftmost column the craft can touch
    int lastColumn = 0;    // the rightmost
    int columnsShown = 0;  // columns across the window, from column 0
    int firstRow = 0;      // the row the craft starts on
    int lastRow = 0;       // the last row a collision test reads; the rows below only show
};
Lane laneOf(int rows);

// What maptool prints: "fewest crashes: N" or "not finishable" first, then
// where the course is hardest; every line ends with a newline.
std::string report(const Result& result);

}  // namespace check

#endif
