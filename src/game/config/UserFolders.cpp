/*
 * Works out the player's folders from environment values; the overloads without arguments read the
 * environment and hand it to those that take the values.
 */
#include "UserFolders.h"

#include <cstdlib>

namespace {

// An empty string fails here too, as its first character is the terminator.
bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

// With no usable XDG value, a home of "/home/player" and "/.config" give
// "/home/player/.config/canyon-run".
std::string ourFolder(const char* xdgVariable, const char* home, const char* underHome) {
    const std::string tail = "/canyon-run";
    if (absolute(xdgVariable)) return xdgVariable + tail;
    if (absolute(home)) return std::string(home) + underHome + tail;
    return std::string();
}

}  // namespace

std::string userConfigFolder(const char* xdgConfigHome, const char* home) {
    return ourFolder(xdgConfigHome, home, "/.config");
}

std::string userDataFolder(const char* xdgDataHome, const char* home) {
    return ourFolder(xdgDataHome, home, "/.local/share");
}

std::string userConfigFolder() {
    return userConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::string userDataFolder() {
    return userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

// An empty folder stays empty; adding the tail would name "/courses" at the root.
std::string ownCoursesFolder(const std::string& playerFolder) {
    return playerFolder.empty() ? playerFolder : playerFolder + "/courses";
}
