// Where a course file is, when the player names one: on the command line
// (--course), or through a replay that names the course it was recorded on.
// The choice alone, over a test of which paths are files, so that it is
// tested without a file system; the game asks it after changing into the
// content folder, so a bare name there is a file of the content folder.
#ifndef COURSE_PATH_H
#define COURSE_PATH_H

#include <string>
#include <vector>

// --course: the name as a path from the folder the game was started in
// (`anchored`, made absolute before the change of folder); else the content
// folder's file of that name, then that name with ".map" added. Empty when
// none is a file.
std::string findCourse(const std::string& given, const std::string& anchored,
                       bool (*isFile)(const std::string&));

// A replay's course, `courseName` as the replay records it (no folder):
// beside the replay first, then in the content folder. Empty when neither.
std::string findReplayCourse(const std::string& replayPath, const std::string& courseName,
                             bool (*isFile)(const std::string&));

#endif
