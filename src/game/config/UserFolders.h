// The player's own folders, as the XDG base directory layout names them:
// $XDG_CONFIG_HOME/canyon-run for the settings, $XDG_DATA_HOME/canyon-run
// for what the game keeps (results, best runs, courses, the last run). A
// variable that is unset, empty or not an absolute path is ignored, as the
// layout asks, and the folder is then under $HOME (.config, .local/share);
// with no absolute HOME either there is no folder (empty), and nothing is
// read or written there.
#ifndef USER_FOLDERS_H
#define USER_FOLDERS_H

#include <string>

// From the variables' values (null: unset).
std::string userConfigFolder(const char* xdgConfigHome, const char* home);
std::string userDataFolder(const char* xdgDataHome, const char* home);

// The same for this process's environment.
std::string userConfigFolder();
std::string userDataFolder();

// The player's own courses: "courses" in the player's data folder (empty:
// none, and so none).
std::string ownCoursesFolder(const std::string& playerFolder);

#endif
