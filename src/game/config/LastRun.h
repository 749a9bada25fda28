// The last run kept for the player, when the setting that asks for it is on
// (it is off by default: with no option and no setting nothing is written).
// It lives in the player's data folder as the XDG base directory layout says:
// $XDG_DATA_HOME/canyon-run/last.replay, ~/.local/share/... without it.
#ifndef LAST_RUN_H
#define LAST_RUN_H

#include <string>
#include <vector>

// The player's own data folder, $XDG_DATA_HOME/canyon-run, or
// ~/.local/share/canyon-run without it; empty when neither helps. From the
// two variables' values (null: unset), as lastRunPath reads them.
std::string playerDataFolder(const char* dataHome, const char* home);
std::string playerDataFolder();  // for this process's environment

// From the two variables' values (null: unset). A relative or empty
// XDG_DATA_HOME is ignored, as the layout asks; empty when neither helps.
std::string lastRunPath(const char* dataHome, const char* home);

// The same for this process's environment.
std::string lastRunPath();

// Where a finished run is written: the --record file (empty: none), and the
// last-run file when keepLastRun is true, the config setting's hook.
std::vector<std::string> replayTargets(const std::string& record, bool keepLastRun);

#endif
