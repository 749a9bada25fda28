#include "CourseList.h"

#include <filesystem>

#include "ContentFiles.h"
#include "CourseCells.h"
#include "CourseFolder.h"

namespace menu {

namespace {

std::string stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

const std::vector<std::string>& shippedCourses() {
    static const std::vector<std::string> names = {kDefaultCourse, "meadow.map", "gauntlet.map"};
    return names;
}

CourseEntry readCourse(const std::string& path) {
    CourseEntry course;
    course.path = path;
    course.name = stem(path);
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
    course.hash = cells.contentHash();
    return course;
}

std::vector<CourseEntry> listCourses(const std::string& dataFolder, const std::string& ownFolder) {
    std::vector<CourseEntry> courses;
    for (const std::string& name : shippedCourses()) {
        courses.push_back(readCourse(dataFolder.empty() ? name : dataFolder + "/" + name));
    }
    const std::vector<std::string> own = packs::courseFiles(ownFolder, kMaxOwnCourses);
    for (const std::string& path : own) {
        courses.push_back(readCourse(path));
        courses.back().own = true;
    }
    return courses;
}

}  // namespace menu
