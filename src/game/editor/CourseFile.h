// The files of the course being edited: the course itself, read and written
// in the map format exactly (MapFile), and its autosave beside it,
// .NAME.map.autosave, in the same format. Every write is atomic, so a course
// on disk is always one whole version of it.
//
// Plain functions over the file system; no library, no window.
#ifndef EDITOR_COURSE_FILE_H
#define EDITOR_COURSE_FILE_H

#include <ctime>
#include <string>

#include "MapFile.h"

namespace editor {

// What a course new to the editor is: open ground on the shipped sheet.
const int kNewColumns = 20;
const int kNewRows = 60;
const int kOpenGround = 0;  // the tile a cleared cell gets
const char* const kNewSheet = "tiles.bmp";

vorn::MapContents newCourse();

// The course at path for editing. False with *error ("PATH: fault") when it
// cannot be read, is not a whole map file or has no cells; *missing then
// tells whether there is no file at all, which is a new course's case.
bool readCourse(const std::string& path, vorn::MapContents& course, bool* missing,
                std::string* error);
// False with *error ("cannot save PATH: reason") when it could not be
// written; the file is then as it was.
bool writeCourse(const std::string& path, const vorn::MapContents& course, std::string* error);

// Where the autosave of the course at coursePath goes: beside it, hidden.
std::string autosavePath(const std::string& coursePath);
// A course not named yet is kept under this path in the player's courses
// folder until it is: its name is none a player can give, so its autosave
// never meets a course's.
std::string unnamedPath(const std::string& coursesFolder);

// The autosave of the course at coursePath, when there is one that is a
// whole map; *writtenAt is when it was written.
bool readAutosave(const std::string& coursePath, vorn::MapContents& course, std::time_t* writtenAt);
bool writeAutosave(const std::string& coursePath, const vorn::MapContents& course,
                   std::string* error);
void removeAutosave(const std::string& coursePath);

// "14:05", the local time of day; with the date ("3 May 14:05") when it is
// not today's.
std::string timeOfDay(std::time_t when, std::time_t now);

}  // namespace editor

#endif
