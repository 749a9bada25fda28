#include "CourseList.h"

#include <algorithm>
#include <filesystem>

#include "ContentFiles.h"
#include "CourseCells.h"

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
    if (!cells.load(path, &error)) {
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
    std::error_code error;
    if (ownFolder.empty() || !std::filesystem::is_directory(ownFolder, error)) return courses;
    std::vector<std::string> own;
    for (std::filesystem::directory_iterator it(ownFolder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (path.extension() != ".map" || it->is_directory(error)) continue;
        own.push_back(path.string());
        if (static_cast<int>(own.size()) >= kMaxOwnCourses) break;
    }
    std::sort(own.begin(), own.end());
    for (const std::string& path : own) courses.push_back(readCourse(path));
    return courses;
}

}  // namespace menu
