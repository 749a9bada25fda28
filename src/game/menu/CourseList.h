// The courses a player can choose in the front end: the shipped ones (from
// the data folder, the working directory), then the player's courses
// folder's (CourseFolder.h: NAME.map, or NAME/NAME.map with its own sheet),
// sorted by name. Each is read once, for what the title shows: its name, its
// length, its difficulty, its content hash. Only a whole map file is a course
// here; any other file, or one that cannot be read, keeps one line of why
// ("is a PNG image, not a map file") and cannot be chosen.
//
// A shipped course's difficulty is set here beside its name: the map
// format has no room for it, and the player's own courses are "Own".
#ifndef COURSE_LIST_H
#define COURSE_LIST_H

#include <cstdint>
#include <string>
#include <vector>

namespace menu {

// One course of the list, as the title shows it.
struct CourseEntry {
    std::string name;  // the file name without ".map"
    std::string path;  // as the game opens it
    bool playable = false;
    std::string fault;  // why it cannot be chosen, without the file's name; empty when playable
    int rows = 0;       // course rows
    int ticks = 0;      // ticks of 1/60 s a play takes to the win; 0 when not playable
    std::string difficulty;  // "Easy" .. "Expert" for the shipped ones, "Own" for the player's
    std::uint32_t hash = 0;  // CourseCells::contentHash
    bool own = false;        // in the player's courses folder: the editor may write it
};

// The shipped courses' file names, in the order the title lists them.
const std::vector<std::string>& shippedCourses();
// The difficulty the title shows for a course file name: a shipped one's
// own, "Own" for any other.
std::string difficultyOf(const std::string& file);

// Reads one course file; difficulty is what the title shows for it (a
// course of the player's own is "Own").
CourseEntry readCourse(const std::string& path, const std::string& difficulty = "Own");

// Ticks from the start to the win on a course this many pixels high, by
// the rules' own scroll and end test.
int ticksToWin(int courseHeight);

// The shipped courses from dataFolder (empty: the working directory), then
// the course files of ownFolder by name (empty or missing: none). At most
// kMaxOwnCourses of the player's are listed.
std::vector<CourseEntry> listCourses(const std::string& dataFolder, const std::string& ownFolder);

const int kMaxOwnCourses = 200;

}  // namespace menu

#endif
