/*
 * Picks the folder the game reads its content from: an option first, then an environment value,
 * then a folder beside the executable, then a source tree. dataSearch gathers the facts of the
 * running process, and findDataFolder chooses among them, asking about folders only through the
 * test it is handed, so the choice also runs on made-up facts. An empty path in the result means
 * that no candidate was taken.
 */
#include "DataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#if !defined(CANYON_RUN_INSTALLED_DATA) || !defined(CANYON_RUN_BUILD_TREE) || \
    !defined(CANYON_RUN_SOURCE_DATA)
#error "the build defines where the content is installed and where the trees are"
#endif

namespace {

// The folder of a file, with its trailing slash: "/" for "/x", "./" for "x".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

bool isInside(const std::string& path, const std::string& folder) {
    if (folder.empty()) return false;
    // The closing slash makes the match stop at a folder boundary: "/a/build2/x" is not inside
    // "/a/build", because the prefix compared is "/a/build/".
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    return path.compare(0, prefix.size(), prefix) == 0;
}

std::string realPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? resolved : "";
}

std::string executablePath() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink writes no terminating null, so the string is built from the returned length; a
    // failure gives an empty path.
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : "";
}

}  // namespace

DataFolder findDataFolder(const DataSearch& search, bool (*isFolder)(const std::string&)) {
    DataFolder found;
    if (!search.option.empty()) {
        if (isFolder(search.option)) {
            found.path = search.option;
        } else {
            // A bad option ends the search here, and the environment and the game's own folders
            // are not tried.
            found.status = 2;
            found.message = "canyon-run: option '--data': no folder '" + search.option + "'\n";
        }
        return found;
    }
    if (!search.environment.empty()) {
        if (isFolder(search.environment)) {
            found.path = search.environment;
            return found;
        }
        // Not a usage fault: the game still finds content of its own.
        found.message = "canyon-run: CANYON_RUN_DATA names no folder: '" + search.environment +
                        "'; looking further\n";
    }
    // Both remaining places are judged from the executable's path. A message set above for the
    // environment stays in the result.
    if (search.executable.empty()) return found;
    const std::string besideExecutable = folderOf(search.executable) + search.installed;
    if (!search.installed.empty() && isFolder(besideExecutable)) {
        found.path = besideExecutable;
    } else if (isInside(search.executable, search.buildTree) && isFolder(search.sourceData)) {
        found.path = search.sourceData;
    }
    return found;
}

DataSearch dataSearch(const std::string& option) {
    DataSearch search;
    search.option = option;
    const char* environment = std::getenv("CANYON_RUN_DATA");
    search.environment = environment != nullptr ? environment : "";
    search.executable = executablePath();
    search.installed = CANYON_RUN_INSTALLED_DATA;
    search.buildTree = realPath(CANYON_RUN_BUILD_TREE);
    search.sourceData = CANYON_RUN_SOURCE_DATA;
    return search;
}

bool isFolder(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}
