// The player's courses folder ($XDG_DATA_HOME/canyon-run/courses): which
// course files it holds. A course drawn with the game's own tile sheet is
// a file NAME.map in it; a course with a sheet of its own is a folder NAME
// holding NAME.map and the sheet. The game looks for a map's sheet beside
// the map first, so each such course finds its own sheet, two courses'
// sheets of the same name never meet, and the map file stays byte for byte
// what its maker made (its header names the sheet). Hidden names (a leading
// '.') are never courses: an unfinished install is one.
#ifndef PACKS_COURSE_FOLDER_H
#define PACKS_COURSE_FOLDER_H

#include <string>
#include <vector>

namespace packs {

// Past this a folder is not looked at further.
const int kMaxCourseFiles = 1000;

// The course files in folder: every NAME.map in it and every NAME/NAME.map
// one level down, at most `most` of them, sorted by name. None when the
// folder is empty, missing or no folder.
std::vector<std::string> courseFiles(const std::string& folder, int most);

// Whether a course called name is in folder already, in either form.
bool holdsCourseNamed(const std::string& folder, const std::string& name);

}  // namespace packs

#endif
