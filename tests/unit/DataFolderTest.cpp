// The choice of the content folder over a made-up file system: which of the
// places wins, and what is said when one is named but absent.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "DataFolder.h"
#include "Fixtures.h"

namespace {

std::set<std::string> folders;  // the made-up file system's folders

// Matches letter for letter and resolves no "..", so a case must list a folder exactly as the
// search spells it.
bool madeUpFolder(const std::string& path) { return folders.count(path) != 0; }

// The executable's folder joined with the relative install path, left unresolved: /opt/cr/games, a
// slash, then ../share/games/canyon-run.
const char* const kInstalled = "/opt/cr/games/../share/games/canyon-run";

// An executable outside the build tree. The source data is filled in all the same, so the cases
// can show that it is passed over for such a game.
DataSearch installedGame() {
    DataSearch search;
    search.executable = "/opt/cr/games/canyon-run";
    search.installed = "../share/games/canyon-run";
    search.buildTree = "/src/build";
    search.sourceData = "/src/data";
    return search;
}

// The same search with the executable inside /src/build, which brings the source tree into play.
// Its install path moves along with it, to /src/build/src/game/../share/games/canyon-run.
DataSearch builtGame() {
    DataSearch search = installedGame();
    search.executable = "/src/build/src/game/canyon-run";
    return search;
}

// One search and its whole answer. An empty path with status 0 means that no folder was chosen and
// the game stays in the working directory; an empty path with status 2 is a fault, told apart by
// the status and the message.
struct Case {
    const char* what;
    DataSearch search;
    std::set<std::string> folders;
    std::string path;
    int status;
    std::string message;
};

// Takes the search by value, so the caller's base is left as it was. An empty string stands for an
// option or a variable that was not given.
DataSearch with(DataSearch search, const std::string& option, const std::string& environment) {
    search.option = option;
    search.environment = environment;
    return search;
}

TEST(DataFolderTest, FirstPlaceThatExistsWins) {
    // Shared by the cases where the variable names an absent folder. Unlike an absent option
    // folder this is a notice and no fault: the status stays 0 and the search goes on to the next
    // place.
    const std::string noEnvironment =
        "canyon-run: CANYON_RUN_DATA names no folder: '/gone'; looking further\n";
    const Case cases[] = {
        {"the option over everything",
         with(builtGame(), "/mine", "/env"),
         {"/mine", "/env", kInstalled, "/src/data"},
         "/mine",
         0,
         ""},
        {"an absent option folder is a fault",
         with(installedGame(), "/gone", "/env"),
         {"/env", kInstalled},
         "",
         2,
         "canyon-run: option '--data': no folder '/gone'\n"},
        {"the environment over the install",
         with(installedGame(), "", "/env"),
         {"/env", kInstalled},
         "/env",
         0,
         ""},
        {"a relative environment folder",
         with(installedGame(), "", "content"),
         {"content", kInstalled},
         "content",
         0,
         ""},
        {"an absent environment folder is passed by",
         with(installedGame(), "", "/gone"),
         {kInstalled},
         kInstalled,
         0,
         noEnvironment},
        {"the environment over content in the working directory",
         [] {
             // Set by hand because with() fills in just the option and the environment. An
             // environment folder that exists still beats content in the working directory.
             DataSearch s = with(builtGame(), "", "/env");
             s.contentHere = true;
             return s;
         }(),
         {"/env", kInstalled, "/src/data"},
         "/env",
         0,
         ""},
        {"content in the working directory over the install and the source tree",
         [] {
             // Both the install folder and the source tree exist here, yet the path stays empty:
             // content in the working directory ends the search before them.
             DataSearch s = builtGame();
             s.contentHere = true;
             return s;
         }(),
         {"/src/build/src/game/../share/games/canyon-run", "/src/data"},
         "",
         0,
         ""},
        {"content in the working directory when the environment names no folder",
         [] {
             // The absent environment folder is reported, then content in the working directory
             // wins over the install that exists.
             DataSearch s = with(installedGame(), "", "/gone");
             s.contentHere = true;
             return s;
         }(),
         {kInstalled},
         "",
         0,
         noEnvironment},
        {"the installed folder beside the executable",
         installedGame(),
         {kInstalled},
         kInstalled,
         0,
         ""},
        {"the install over the source tree",
         builtGame(),
         {"/src/build/src/game/../share/games/canyon-run", "/src/data"},
         "/src/build/src/game/../share/games/canyon-run",
         0,
         ""},
        {"the source tree for a built executable", builtGame(), {"/src/data"}, "/src/data", 0, ""},
        {"no source tree for an installed executable", installedGame(), {"/src/data"}, "", 0, ""},
        {"a sibling of the build tree is not inside it",
         [] {
             // /src/build-other starts with the letters of /src/build, so a bare prefix comparison
             // would take it for a part of the build tree and answer /src/data. The match has to
             // end at a folder boundary.
             DataSearch s = builtGame();
             s.executable = "/src/build-other/canyon-run";
             return s;
         }(),
         {"/src/data"},
         "",
         0,
         ""},
        {"a build tree without its source data", builtGame(), {}, "", 0, ""},
        {"an unknown executable leaves the working directory",
         [] {
             // Without the executable's path there is nothing to resolve the install path against
             // and no telling whether the game lies in the build tree. The folders listed here
             // would tempt a search that joined the paths anyway.
             DataSearch s = builtGame();
             s.executable = "";
             return s;
         }(),
         {kInstalled, "/src/data", "/share/games/canyon-run"},
         "",
         0,
         ""},
        {"an absent environment folder and nothing else",
         with(installedGame(), "", "/gone"),
         {},
         "",
         0,
         noEnvironment},
    };
    for (const Case& c : cases) {
        // The set must be filled before the search, since madeUpFolder reads it during the call.
        folders = c.folders;
        const DataFolder found = findDataFolder(c.search, madeUpFolder);
        EXPECT_EQ(found.path, c.path) << c.what;
        EXPECT_EQ(found.status, c.status) << c.what;
        EXPECT_EQ(found.message, c.message) << c.what;
    }
}

// The executable's folder is the root itself. Joining it with data must give /data; an empty
// folder or a doubled slash would miss the exact match in the set.
TEST(DataFolderTest, ExecutableAtTheRootLooksBesideTheRoot) {
    DataSearch search = installedGame();
    search.executable = "/canyon-run";
    search.installed = "data";
    folders = {"/data"};
    EXPECT_EQ(findDataFolder(search, madeUpFolder).path, "/data");
}

// What the working directory holds, as this process finds it: any one of
// the content files by name, a regular file, not a folder of that name nor
// a file of another name.
TEST(DataFolderTest, ContentHereIsAnyContentFileByName) {
    // The variable is copied before it is unset, as the pointer from getenv may not outlast the
    // change. It has to be out of the way because an environment folder wins over content in the
    // working directory, and the empty path expected below would then not come out.
    const char* environment = std::getenv("CANYON_RUN_DATA");
    const std::string saved = environment != nullptr ? environment : "";
    unsetenv("CANYON_RUN_DATA");
    fixtures::ScratchDir dir;
    EXPECT_FALSE(dataSearch("").contentHere);
    // A folder with a content file's name, then a regular file whose name is not on the list:
    // neither may count as content.
    ASSERT_EQ(mkdir("test.map", 0700), 0);
    fixtures::writeFile("meadow.map", "VMAP");
    EXPECT_FALSE(dataSearch("").contentHere);
    ASSERT_EQ(rmdir("test.map"), 0);
    // Each file is removed again before the next is written, so each name is shown to be enough
    // alone. The files are empty: the name counts and not what is inside.
    for (const char* name : kContentFiles) {
        fixtures::writeFile(name, "");
        EXPECT_TRUE(dataSearch("").contentHere) << name;
        EXPECT_TRUE(findDataFolder(dataSearch(""), isFolder).path.empty()) << name;
        ASSERT_EQ(std::remove(name), 0);
    }
    // Put back for the tests that follow in this process. A variable that was set but empty is
    // restored as empty, and one that was not set stays unset.
    if (environment != nullptr) setenv("CANYON_RUN_DATA", saved.c_str(), 1);
}

}  // namespace

TEST(DataFolderTest, WithoutContentAnywhereOneLineSaysWhereTheGameLooked) {
    DataSearch fromVariable = installedGame();
    fromVariable.environment = "/mine";
    DataSearch fromOption = installedGame();
    fromOption.option = "/given";
    struct NoteCase {
        const char* what;
        DataSearch search;
        std::set<std::string> folders;
        std::string places;
    };
    // The places are named in the order of the search. The source tree appears for the built game,
    // whose /src/data exists, and not for the installed one. With --data given the note names that
    // folder alone, since an absent option folder ends the search.
    const NoteCase cases[] = {
        {"installed",
         installedGame(),
         {},
         std::string("beside the game ") + kInstalled + ", the working folder /home/p"},
        {"built, with its source tree",
         builtGame(),
         {"/src/data"},
         "beside the game /src/build/src/game/../share/games/canyon-run, the source tree "
         "/src/data, the working folder /home/p"},
        {"the variable first",
         fromVariable,
         {},
         std::string("CANYON_RUN_DATA /mine, beside the game ") + kInstalled +
             ", the working folder /home/p"},
        {"--data alone", fromOption, {}, "--data /given"},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.what);
        folders = c.folders;
        EXPECT_EQ(noContentNote(c.search, "/home/p", madeUpFolder),
                  "canyon-run: no content files found (looked in " + c.places +
                      "); playing without them\n");
    }
}

TEST(DataFolderTest, AFolderWithSomeContentIsNamedWithWhatItLacks) {
    fixtures::ScratchDir dir;
    // A stray course of the player's makes a folder the content folder.
    fixtures::writeFile("test.map", "VMAP");
    // The order matters: vectors compare item by item, and the note below lists the names in this
    // same order. test.map is missing from the list because it was just written.
    const std::vector<std::string> lacking = {"logo.bmp",  "player.xml", "player.bmp",  "tiles.bmp",
                                              "smoke.bmp", "crash.wav",  "galtfont.pcx"};
    // The second argument is true when the play is on another course than test.map. It makes no
    // difference here, as test.map is present.
    EXPECT_EQ(lackingContent(isFile, false), lacking);
    EXPECT_EQ(lackingContent(isFile, true), lacking);
    EXPECT_EQ(lackingNote("/home/p/canyon-run", lacking),
              "canyon-run: the content folder /home/p/canyon-run lacks logo.bmp, player.xml, "
              "player.bmp, tiles.bmp, smoke.bmp, crash.wav, galtfont.pcx; playing without them\n");
    // Without its course, it lacks test.map only when the play is on that course.
    for (const char* name : kContentFiles) fixtures::writeFile(name, "");
    ASSERT_EQ(std::remove("test.map"), 0);
    // With test.map as the one file gone, false reports it and true reports nothing, so a player
    // who named another course is not told of a file that the play does not need.
    EXPECT_EQ(lackingContent(isFile, false), std::vector<std::string>{"test.map"});
    EXPECT_EQ(lackingContent(isFile, true), std::vector<std::string>{});
    // A folder in a file's place is no file.
    ASSERT_EQ(std::remove("logo.bmp"), 0);
    // The name exists again, but as a folder; isFile must look at the kind of entry and not just
    // at whether there is one.
    ASSERT_EQ(mkdir("logo.bmp", 0700), 0);
    EXPECT_EQ(lackingContent(isFile, true), std::vector<std::string>{"logo.bmp"});
}
