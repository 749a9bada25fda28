// Where a course named by the player is: --course's name as a path, then in
// the content folder (the working folder by then), with ".map" added; a
// replay's course beside the replay, then in the content folder.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CoursePath.h"

namespace {

// Stands in for the disk: isListed is passed as a plain function and can capture nothing, so it
// reads this set, which each case refills before the lookup.
std::set<std::string> files;
bool isListed(const std::string& path) { return files.count(path) > 0; }

}  // namespace

TEST(CoursePath, CourseNamesAreLookedUpInTheContentFolderToo) {
    struct Case {
        const char* what;
        std::set<std::string> files;
        const char* given;
        // The given name made absolute from the folder the game was started in; it is tried before
        // the bare name, so /home/p/my.map wins over my.map when both are listed.
        const char* anchored;
        // Empty when no course is found.
        const char* found;
    };
    const Case cases[] = {
        {"a path from the start folder",
         {"/home/p/my.map", "my.map"},
         "my.map",
         "/home/p/my.map",
         "/home/p/my.map"},
        {"a name of the content folder",
         {"meadow.map"},
         "meadow.map",
         "/home/p/meadow.map",
         "meadow.map"},
        {"a name without .map", {"meadow.map"}, "meadow", "/home/p/meadow", "meadow.map"},
        {"a file named without .map first",
         {"meadow", "meadow.map"},
         "meadow",
         "/home/p/meadow",
         "meadow"},
        {"no second .map", {"meadow.map.map"}, "meadow.map", "/home/p/meadow.map", ""},
        {"nowhere", {}, "meadow", "/home/p/meadow", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files = c.files;
        EXPECT_EQ(findCourse(c.given, c.anchored, isListed), c.found);
    }
}

TEST(CoursePath, AReplaysCourseIsBesideItFirst) {
    struct Case {
        const char* what;
        std::set<std::string> files;
        const char* replay;
        const char* course;
        const char* found;
    };
    // The replay's folder is cut from its path and joined with the recorded name:
    // /runs/best.replay and own.map give /runs/own.map. In the last case /runs/ itself is listed,
    // so joining that folder with an empty name would hit; the answer must still be empty.
    const Case cases[] = {
        {"beside", {"/runs/own.map", "own.map"}, "/runs/best.replay", "own.map", "/runs/own.map"},
        {"content folder", {"own.map"}, "/runs/best.replay", "own.map", "own.map"},
        {"a replay in the working folder", {"own.map"}, "best.replay", "own.map", "own.map"},
        {"nowhere", {"/elsewhere/own.map"}, "/runs/best.replay", "own.map", ""},
        {"no name recorded", {"/runs/"}, "/runs/best.replay", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files = c.files;
        EXPECT_EQ(findReplayCourse(c.replay, c.course, isListed), c.found);
    }
}
