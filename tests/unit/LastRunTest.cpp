// Where the last run is kept: the player's data folder as the XDG base
// directory layout names it, and only when the setting asks.
#include <gtest/gtest.h>

#include "LastRun.h"

// An unset, empty or relative data home gives way to .local/share under the home folder; with no
// home either, the path comes back empty.
TEST(LastRun, FollowsTheXdgDataFolder) {
    struct Case {
        const char* dataHome;
        const char* home;
        std::string path;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/canyon-run/last.replay"},
        {nullptr, "/home/p", "/home/p/.local/share/canyon-run/last.replay"},
        {"", "/home/p", "/home/p/.local/share/canyon-run/last.replay"},
        {"relative/data", "/home/p", "/home/p/.local/share/canyon-run/last.replay"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dataHome ? c.dataHome : "(unset)") + " " +
                     (c.home ? c.home : "(unset)"));
        EXPECT_EQ(lastRunPath(c.dataHome, c.home), c.path);
    }
}

TEST(LastRun, IsKeptOnlyWhenTheSettingAsks) {
    // replayTargets is given no folders, so the variable is set here to fix the expected path
    // whatever the machine running the test has.
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(replayTargets("", false), std::vector<std::string>());
    EXPECT_EQ(replayTargets("run.replay", false), std::vector<std::string>{"run.replay"});
    // The file asked for comes first, the kept run second; with both wanted, neither replaces the
    // other.
    EXPECT_EQ(replayTargets("run.replay", true),
              (std::vector<std::string>{"run.replay", "/xdg/canyon-run/last.replay"}));
    EXPECT_EQ(replayTargets("", true), std::vector<std::string>{"/xdg/canyon-run/last.replay"});
    unsetenv("XDG_DATA_HOME");
}
