// Checking a replay without a display, a window or a timer: its steering is
// played over the course by the rules alone, as fast as the machine goes,
// and must reach the end the replay recorded.
#ifndef VERIFY_H
#define VERIFY_H

#include <string>
#include <vector>

#include "CourseCells.h"
#include "PlayEnd.h"
#include "Replay.h"
#include "Rules.h"

// Plays the steering, one tick each, until the rules end the play or the
// steering runs out (a quit at that tick).
PlayEnd playRules(const std::vector<rules::TickInput>& ticks, const rules::CourseCells& course);

// Whether run, played over course, reaches the end it recorded; *played is
// the end it reaches. (Whether it was recorded there: replay::recordedOn.)
bool reachesItsEnd(const replay::Replay& run, const rules::CourseCells& course, PlayEnd* played);

// Reads the replay and the course and plays the one over the other. On
// success puts the end ("won at tick T, health H") in *line and answers 0;
// otherwise puts one line naming the file and the fault in *line and
// answers 1: unreadable, no replay at all, truncated, damaged, of an unknown
// version, recorded on another course, or not reaching its recorded end.
// A course the player named (wholeCourse) must be a whole map file; the one
// a replay names is read as the game played it.
int verifyReplay(const std::string& replayPath, const std::string& coursePath, bool wholeCourse,
                 std::string* line);

#endif
