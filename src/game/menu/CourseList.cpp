/*
 * Builds the title's list of courses by loading each file whole and turning it into an entry that
 * is either playable, with its rows, ticks and hash, or carries a fault. The shipped table fixes
 * the order and difficulty of the first entries, and the player's folder supplies the rest. A file
 * that fails still gets its entry, so one bad course does not end the listing.
 */
#include "CourseList.h"

#include <filesystem>

#include "ContentFiles.h"
#include "CourseCells.h"
#include "CourseFolder.h"
#include "Rules.h"

namespace menu {

namespace {

std::string stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

struct ShippedCourse {
    const char* file;        // in the data folder
    const char* difficulty;  // as the title shows it
};

const ShippedCourse kShipped[] = {{kDefaultCourse, "Medium"},
                                  {"meadow.map", "Easy"},
                                  {"gauntlet.map", "Hard"},
                                  {"rockslide.map", "Hard"},
                                  {"icefall.map", "Expert"}};

}  // namespace

// Built on the first call and kept, so the reference stays good for later callers.
const std::vector<std::string>& shippedCourses() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const ShippedCourse& shipped : kShipped) all.push_back(shipped.file);
        return all;
    }();
    return names;
}

std::string difficultyOf(const std::string& file) {
    for (const ShippedCourse& shipped : kShipped) {
        if (file == shipped.file) return shipped.difficulty;
    }
    return "Own";
}

// Runs the scroll tick by tick with health held at its starting value. The test comes after the
// step, so even a course of height 0 counts one tick.
int ticksToWin(int courseHeight) {
    int cameraY = 0;
    int ticks = 0;
    do {
        cameraY = rules::scroll(cameraY);
        ticks += 1;
    } while (rules::endOfTick(cameraY, courseHeight, rules::kStartHealth) ==
             rules::Outcome::Playing);
    return ticks;
}

CourseEntry readCourse(const std::string& path, const std::string& difficulty) {
    CourseEntry course;
    course.path = path;
    course.name = stem(path);
    course.difficulty = difficulty;
    rules::CourseCells cells;
    std::string error;
    if (!cells.loadWhole(path, &error)) {
        // The title names the course already; the reason is what is left.
        const std::string named = path + ": ";
        // With path "a.map", the error "a.map: is a PNG image" is cut to "is a PNG image"; an
        // error without that prefix is kept whole.
        course.fault =
            error.compare(0, named.size(), named) == 0 ? error.substr(named.size()) : error;
        return course;
    }
    // A file can load and still hold no cells; it is refused here, before its length is worked
    // out.
    if (cells.getRows() == 0 || cells.getWidthCells() == 0) {
        course.fault = "an empty course";
        return course;
    }
    course.playable = true;
    course.rows = cells.getRows();
    course.ticks = ticksToWin(cells.getRows() * rules::kCell);
    course.hash = cells.contentHash();
    return course;
}

std::vector<CourseEntry> listCourses(const std::string& dataFolder, const std::string& ownFolder) {
    std::vector<CourseEntry> courses;
    for (const std::string& name : shippedCourses()) {
        courses.push_back(
            readCourse(dataFolder.empty() ? name : dataFolder + "/" + name, difficultyOf(name)));
    }
    const std::vector<std::string> own = packs::courseFiles(ownFolder, kMaxOwnCourses);
    for (const std::string& path : own) {
        courses.push_back(readCourse(path, "Own"));
        // The difficulty "Own" does not set this flag: readCourse leaves it false for every
        // course.
        courses.back().own = true;
    }
    return courses;
}

}  // namespace menu
