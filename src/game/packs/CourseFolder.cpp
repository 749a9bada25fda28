/*
 * Turns a folder listing into a list of map paths, and tells whether a name is still free in a
 * folder. courseFiles passes each entry through courseOf, which gives a path or an empty string,
 * and sorts what it found; holdsCourseNamed looks at two fixed paths without a listing. File
 * system errors count as nothing found.
 */
#include "CourseFolder.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace packs {

namespace {

bool hidden(const fs::path& path) {
    const std::string name = path.filename().string();
    return name.empty() || name[0] == '.';
}

// The course file an entry of the folder stands for; empty when none.
std::string courseOf(const fs::directory_entry& entry) {
    std::error_code error;
    const fs::path& path = entry.path();
    if (hidden(path)) return std::string();
    if (entry.is_directory(error)) {
        // A folder canyon counts only when canyon/canyon.map is a regular file.
        const fs::path inside = path / (path.filename().string() + ".map");
        return fs::is_regular_file(inside, error) ? inside.string() : std::string();
    }
    return path.extension() == ".map" ? path.string() : std::string();
}

}  // namespace

std::vector<std::string> courseFiles(const std::string& folder, int most) {
    std::vector<std::string> files;
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error)) return files;
    // The limit applies while reading, before the sort, so in a fuller folder the directory's own
    // order decides which files make the list.
    for (fs::directory_iterator it(folder, error), end;
         !error && it != end && static_cast<int>(files.size()) < most; it.increment(error)) {
        const std::string file = courseOf(*it);
        if (!file.empty()) files.push_back(file);
    }
    // By name, as the title lists them: "a-2" after "a", whichever form each has.
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        const std::string nameA = fs::path(a).stem().string();
        const std::string nameB = fs::path(b).stem().string();
        return nameA != nameB ? nameA < nameB : a < b;
    });
    return files;
}

bool holdsCourseNamed(const std::string& folder, const std::string& name) {
    std::error_code error;
    const fs::path base = fs::path(folder);
    // symlink_status does not follow links, so a link whose target is gone still takes the name.
    return fs::exists(fs::symlink_status(base / (name + ".map"), error)) ||
           fs::exists(fs::symlink_status(base / name, error));
}

}  // namespace packs
