/*
 * Chooses the folder the game reads its content from and words the notes for stderr when content
 * is absent. dataSearch gathers facts in the order of preference and stops once one settles the
 * choice, leaving the later fields empty. findDataFolder then walks the same order over those
 * facts, and noContentNote leaves out the places whose fields are empty. The two walks have to
 * agree: a fact that dataSearch skips cannot be chosen later.
 */
#include "DataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "Program.h"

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
    // realpath fails for a path that does not exist; the empty text returned then matches nothing
    // in isInside.
    return realpath(path.c_str(), resolved) != nullptr ? resolved : "";
}

std::string executablePath() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink writes no terminating null, so the string is built from the returned length.
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : "";
}

}  // namespace

namespace {

DataFolder fromOption(const std::string& option, bool (*isFolder)(const std::string&)) {
    DataFolder found;
    if (isFolder(option)) {
        found.path = option;
    } else {
        found.status = 2;
        found.message = programMessage("option '--data': no folder '" + option + "'\n");
    }
    return found;
}

// The game's own content: installed beside it, or its source tree's when it
// runs from its build tree; empty when neither is there.
std::string ownFolder(const DataSearch& search, bool (*isFolder)(const std::string&)) {
    // The installed folder is relative to the executable and the source tree counts only for an
    // executable in the build tree, so neither can be judged without this path.
    if (search.executable.empty()) return "";
    const std::string installed = folderOf(search.executable) + search.installed;
    // An empty installed name would leave just the executable's own folder, which exists and would
    // be taken as content.
    if (!search.installed.empty() && isFolder(installed)) return installed;
    if (isInside(search.executable, search.buildTree) && isFolder(search.sourceData)) {
        return search.sourceData;
    }
    return "";
}

}  // namespace

DataFolder findDataFolder(const DataSearch& search, bool (*isFolder)(const std::string&)) {
    // The option settles the matter alone, even when it names no folder: the fault is returned and
    // nothing else is tried.
    if (!search.option.empty()) return fromOption(search.option, isFolder);
    DataFolder found;
    if (!search.environment.empty()) {
        if (isFolder(search.environment)) {
            found.path = search.environment;
            return found;
        }
        // Not a usage fault: the game still finds content of its own.
        found.message = programMessage("CANYON_RUN_DATA names no folder: '" + search.environment +
                                       "'; looking further\n");
    }
    // The path stays empty, which means no change of folder. This has to come before ownFolder, or
    // an installed copy would win over content in the working directory. A note about the
    // environment is kept.
    if (search.contentHere) return found;
    found.path = ownFolder(search, isFolder);
    return found;
}

DataSearch dataSearch(const std::string& option) {
    DataSearch search;
    search.option = option;
    if (!option.empty()) return search;
    const char* environment = std::getenv("CANYON_RUN_DATA");
    search.environment = environment != nullptr ? environment : "";
    // Only a folder that exists ends the search here; for a bad value findDataFolder looks further
    // and needs the facts below.
    if (!search.environment.empty() && isFolder(search.environment)) return search;
    // The names are relative, so this has to run before the game changes folder. After the first
    // hit the || skips the remaining file tests.
    for (const char* name : kContentFiles) search.contentHere = search.contentHere || isFile(name);
    if (search.contentHere) return search;
    search.executable = executablePath();
    search.installed = CANYON_RUN_INSTALLED_DATA;
    // The link /proc/self/exe yields a path with symbolic links resolved, so the build tree is
    // resolved too; isInside compares plain text and would miss a tree reached through a link.
    search.buildTree = realPath(CANYON_RUN_BUILD_TREE);
    search.sourceData = CANYON_RUN_SOURCE_DATA;
    return search;
}

bool isFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool isFolder(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string noContentNote(const DataSearch& search, const std::string& workingFolder,
                          bool (*isFolder)(const std::string&)) {
    std::string places;
    auto add = [&places](const std::string& place) {
        places += (places.empty() ? "" : ", ") + place;
    };
    if (!search.option.empty()) {
        add("--data " + search.option);
    } else {
        if (!search.environment.empty()) add("CANYON_RUN_DATA " + search.environment);
        if (!search.executable.empty()) {
            add("beside the game " + folderOf(search.executable) + search.installed);
            // The same condition as in ownFolder, so that the source tree is named only when it
            // was a candidate.
            if (isInside(search.executable, search.buildTree) && isFolder(search.sourceData)) {
                add("the source tree " + search.sourceData);
            }
        }
        add("the working folder " + workingFolder);
    }
    return programMessage("no content files found (looked in " + places +
                          "); playing without them\n");
}

bool holdsContent(bool (*isFile)(const std::string&)) {
    for (const char* name : kContentFiles) {
        if (isFile(name)) return true;
    }
    return false;
}

std::vector<std::string> lackingContent(bool (*isFile)(const std::string&), bool courseGiven) {
    std::vector<std::string> lacking;
    for (const char* name : kContentFiles) {
        // Making a std::string compares the text; two char pointers would compare addresses.
        if (courseGiven && std::string(name) == "test.map") continue;
        if (!isFile(name)) lacking.push_back(name);
    }
    return lacking;
}

// Expects at least one name, since the sentence is built around the list: "a.bmp" and "b.wav" read
// as "lacks a.bmp, b.wav".
std::string lackingNote(const std::string& folder, const std::vector<std::string>& lacking) {
    std::string names;
    for (const std::string& name : lacking) names += (names.empty() ? "" : ", ") + name;
    return programMessage("the content folder " + folder + " lacks " + names +
                          "; playing without them\n");
}
