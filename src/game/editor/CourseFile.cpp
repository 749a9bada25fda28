/*
 * Reads and writes courses and their autosaves as map files. Both readers go through readMap(),
 * which refuses anything but an exact map with cells, and both writers end in writeCourse(), which
 * replaces the file atomically. Autosaves differ only in their path, which autosavePath() derives
 * from the course's, so reading, writing and removing one always mean the same file.
 */
#include "CourseFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "FileBytes.h"

namespace editor {

namespace {

// The bytes of a whole map file; false with *fault otherwise, saying what
// the file is when it is something else.
bool readMap(const std::string& path, vorn::MapContents& course, vorn::ReadFault* readFault,
             std::string* fault) {
    // The checks run from the file to its bytes to its size, and the first to fail gives the
    // fault. An empty map is already in course when it is refused, so callers must go by the
    // result and not by course. fault must not be null.
    std::string bytes;
    if (!vorn::MapFile::readWhole(path, bytes, fault, readFault)) return false;
    std::string why;
    if (!vorn::MapFile::exact(bytes, &why)) {
        *fault = "is not a map file: " + why;
        return false;
    }
    course = vorn::MapFile::read(bytes);
    if (course.width == 0 || course.height == 0) {
        *fault = "is an empty course, with no cells";
        return false;
    }
    return true;
}

}  // namespace

vorn::MapContents newCourse() {
    vorn::MapContents course;
    course.width = kNewColumns;
    course.height = kNewRows;
    course.sheetName = kNewSheet;
    // One tile for each cell, 20 * 60 = 1200; the count must match width times height.
    course.cells.assign(static_cast<std::size_t>(kNewColumns) * kNewRows, kOpenGround);
    return course;
}

bool readCourse(const std::string& path, vorn::MapContents& course, bool* missing,
                std::string* error) {
    vorn::ReadFault readFault;
    std::string fault;
    const bool read = readMap(path, course, &readFault, &fault);
    // Set whether or not the read worked, so that a caller can tell a course not yet made from a
    // damaged one.
    if (missing != nullptr) *missing = readFault.kind == vorn::ReadFault::Missing;
    if (!read && error != nullptr) *error = path + ": " + fault;
    return read;
}

bool writeCourse(const std::string& path, const vorn::MapContents& course, std::string* error) {
    std::string fault;
    if (vorn::FileBytes::writeAtomic(path, vorn::MapFile::write(course), &fault)) return true;
    if (error != nullptr) *error = "cannot save " + path + ": " + fault;
    return false;
}

// "courses/loop.map" becomes "courses/.loop.map.autosave"; a path without a slash just gets the
// dot in front.
std::string autosavePath(const std::string& coursePath) {
    const std::size_t slash = coursePath.rfind('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    return coursePath.substr(0, name) + "." + coursePath.substr(name) + ".autosave";
}

// The space in the name is what nameCharacter() refuses, so no typed name can lead to this path.
std::string unnamedPath(const std::string& coursesFolder) {
    return coursesFolder + "/new course.map";
}

bool readAutosave(const std::string& coursePath, vorn::MapContents& course,
                  std::time_t* writtenAt) {
    const std::string path = autosavePath(coursePath);
    vorn::ReadFault readFault;
    std::string fault;
    // The fault is dropped: a damaged autosave counts as none.
    if (!readMap(path, course, &readFault, &fault)) return false;
    struct stat facts {};
    // The time is 0 when the file can no longer be examined, though the course read from it still
    // stands.
    if (writtenAt != nullptr) *writtenAt = stat(path.c_str(), &facts) == 0 ? facts.st_mtime : 0;
    return true;
}

bool writeAutosave(const std::string& coursePath, const vorn::MapContents& course,
                   std::string* error) {
    return writeCourse(autosavePath(coursePath), course, error);
}

void removeAutosave(const std::string& coursePath) { unlink(autosavePath(coursePath).c_str()); }

std::string timeOfDay(std::time_t when, std::time_t now) {
    std::tm then{};
    std::tm today{};
    localtime_r(&when, &then);
    localtime_r(&now, &today);
    // The day of the year alone would take the same date in another year for today.
    const bool sameDay = then.tm_year == today.tm_year && then.tm_yday == today.tm_yday;
    char text[32];
    std::strftime(text, sizeof text, sameDay ? "%H:%M" : "%e %b %H:%M", &then);
    std::string words = text;
    // %e pads a day below 10 with a space, " 3 May 14:05", which is cut off here.
    return words[0] == ' ' ? words.substr(1) : words;
}

}  // namespace editor
