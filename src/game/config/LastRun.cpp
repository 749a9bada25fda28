#include "LastRun.h"

#include <cstdlib>

std::string playerDataFolder(const char* dataHome, const char* home) {
    const std::string tail = "/canyon-run";
    if (dataHome != nullptr && dataHome[0] == '/') return dataHome + tail;
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share" + tail;
    return std::string();
}

std::string playerDataFolder() {
    return playerDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string lastRunPath(const char* dataHome, const char* home) {
    const std::string folder = playerDataFolder(dataHome, home);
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
