// The last run kept for the player, when the setting that asks for it is on
// (it is off by default: with no option and no setting nothing is written):
// last.replay in the player's data folder (UserFolders.h).
#ifndef LAST_RUN_H
#define LAST_RUN_H

#include <string>
#include <vector>

// From the two variables' values (null: unset); empty when there is no
// data folder.
std::string lastRunPath(const char* dataHome, const char* home);

// The same for this process's environment.
std::string lastRunPath();

// Where a finished run is written: the --record file (empty: none), and the
// last-run file when keepLastRun is true, the config setting's hook.
std::vector<std::string> replayTargets(const std::string& record, bool keepLastRun);

#endif
