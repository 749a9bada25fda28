/*
 * Works out where a finished run is written: the recording the player named comes first, then the
 * last-run file if it is wanted and has a folder.
 */
#include "LastRun.h"

#include <cstdlib>

#include "UserFolders.h"

std::string lastRunPath(const char* dataHome, const char* home) {
    const std::string folder = userDataFolder(dataHome, home);
    // An empty folder is passed on as it is; adding the name would give "/last.replay" in the root
    // folder.
    return folder.empty() ? folder : folder + "/last.replay";
}

std::string lastRunPath() { return lastRunPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

std::vector<std::string> replayTargets(const std::string& record, bool keepLastRun) {
    std::vector<std::string> targets;
    if (!record.empty()) targets.push_back(record);
    const std::string last = keepLastRun ? lastRunPath() : std::string();
    if (!last.empty()) targets.push_back(last);
    return targets;
}
