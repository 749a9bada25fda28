// New courses from a seed: `generateCourse` draws a course of the shipped
// tile sheet, 20 columns wide like every course, with a theme to each stretch
// (grassland, farmland, river, desert, snowfield, gorge, yard, marsh) between
// a runway to take off from and a finish line, and proves it with the course
// checker: finishable, with its par (the fewest crashes) in the difficulty's
// band. A draft that misses is drawn again from a seed derived from the
// request and the draft's number, at most kMaxDraws times; after that the
// course is the plain one, the last draft's ground with no obstacles in the
// lane but those that give the band's least par, which the checker proves too.
//
// The same request gives the same bytes on every machine and with every
// build: the random numbers are the generator's own (Random.h) and nothing
// that decides a cell uses floating point.
#ifndef GENERATE_COURSE_GENERATOR_H
#define GENERATE_COURSE_GENERATOR_H

#include <cstdint>
#include <string>
#include <vector>

#include "MapFile.h"

namespace generate {

enum class Difficulty { Easy, Normal, Hard };

// "easy", "normal", "hard"; false leaves difficulty as it was.
bool parseDifficulty(const std::string& name, Difficulty& difficulty);
const char* difficultyName(Difficulty difficulty);

// A course of 15 rows or fewer is won in its first tick; 16 is the fewest
// that are played at all. The map format holds at most 255.
const int kMinRows = 16;
const int kMaxRows = vorn::MapFile::kMaxSide;
// About a shipped course's length: 1600 ticks, some 27 seconds of play.
const int kDefaultRows = 200;
const int kMaxDraws = 24;

// The sheet the generator's tile numbers are of: the shipped one.
const char* const kSheetName = "tiles.bmp";

struct Request {
    std::uint64_t seed = 0;
    Difficulty difficulty = Difficulty::Normal;
    int rows = kDefaultRows;  // kMinRows..kMaxRows
};

// The par a course of this difficulty and length must have: easy 0, normal 0
// or 1, hard 1 to 5 (0 to 5 on a course too short for a crash no run avoids).
struct ParBand {
    int low = 0;
    int high = 0;
};
ParBand parBand(Difficulty difficulty, int rows);

struct Course {
    int rows = 0;
    std::vector<std::uint8_t> cells;  // 20 x rows, row 0 (the top) first
    int par = 0;                      // the checker's fewest crashes
    int draws = 0;                    // drafts checked, the plain one included
    bool plain = false;               // every draft missed the band
    std::vector<int> themeOfRow;      // each row's Theme (Terrain.h); -1 runway and finish
};

// The request's course; rows outside kMinRows..kMaxRows are taken as the
// nearest bound.
Course generateCourse(const Request& request);

// The course as a map file's contents and bytes, with kSheetName.
vorn::MapContents toMap(const Course& course);
std::string courseFile(const Course& course);

}  // namespace generate

#endif
