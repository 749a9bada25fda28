#include "CourseList.h"

#include <filesystem>

#include "ContentFiles.h"
#include "CourseCells.h"
#include "CourseFolder.h"
#include "Rules.h"

namespace menu {

namespace {

std::string stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

const std::vector<ShippedCourse>& shippedCourses() {
    static const std::vector<ShippedCourse> courses = {{kDefaultCourse, "Medium"},
                                                       {"meadow.map", "Easy"},
                                                       {"gauntlet.map", "Hard"},
                                                       {"rockslide.map", "Hard"},
                                                       {"icefall.map", "Expert"}};
    return courses;
}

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
        course.fault =
            error.compare(0, named.size(), named) == 0 ? error.substr(named.size()) : error;
        return course;
    }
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
    for (const ShippedCourse& shipped : shippedCourses()) {
        const std::string name = shipped.file;
        courses.push_back(
            readCourse(dataFolder.empty() ? name : dataFolder + "/" + name, shipped.difficulty));
    }
    const std::vector<std::string> own = packs::courseFiles(ownFolder, kMaxOwnCourses);
    for (const std::string& path : own) {
        courses.push_back(readCourse(path, "Own"));
        courses.back().own = true;
    }
    return courses;
}

}  // namespace menu
