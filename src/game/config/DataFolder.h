// Where the game's content files come from. The first of these that names an
// existing folder wins:
//   1. the --data option (naming no folder there is a usage fault);
//   2. the CANYON_RUN_DATA environment variable;
//   3. the working directory, when it holds any of kContentFiles: a game
//      started beside its content plays that content, as it always did;
//   4. the folder installed with the game, found from the executable's real
//      location, so that a moved or unpacked install still finds its own;
//   5. the source tree's data/, for an executable inside the build tree;
//   6. the working directory, as it is.
// The game then changes into that folder and reads every file by name.
//
// findDataFolder is the choice alone, over facts handed in; dataSearch
// gathers those facts for this process.
#ifndef DATA_FOLDER_H
#define DATA_FOLDER_H

#include <string>
#include <vector>

#include "ContentFiles.h"

struct DataSearch {
    std::string option;        // --data; empty: not given
    std::string environment;   // $CANYON_RUN_DATA; empty: unset
    bool contentHere = false;  // the working directory holds one of kContentFiles
    std::string executable;    // the executable's real path; empty: unknown
    std::string installed;     // the installed folder relative to the executable's folder
    std::string buildTree;     // the build tree's real path; empty: none
    std::string sourceData;    // the source tree's data folder
};

struct DataFolder {
    std::string path;     // the folder to change into; empty: the working directory
    int status = 0;       // 2 when --data names no folder, else 0
    std::string message;  // one line for stderr (the fault, or a note), else empty
};

// isFolder answers whether a path names an existing folder.
DataFolder findDataFolder(const DataSearch& search, bool (*isFolder)(const std::string&));

// The facts of this process: the environment, the working directory's
// content files, /proc/self/exe, and the folders the build compiled in.
// Looks only as far as it needs: nothing past the option, nor past a
// working directory that holds content.
DataSearch dataSearch(const std::string& option);

bool isFolder(const std::string& path);
bool isFile(const std::string& path);  // a regular file, or a link to one

// When the folder the game changed into holds none of its content files, the
// play goes on without them (as with each file missing); this one line for
// stderr then says where the game looked, in the order it looked.
// workingFolder is where the game was started.
std::string noContentNote(const DataSearch& search, const std::string& workingFolder,
                          bool (*isFolder)(const std::string&));

// Whether the working folder holds any of the files the game reads by name.
bool holdsContent(bool (*isFile)(const std::string&));

// The content files the working folder lacks, in kContentFiles' order;
// test.map is left out when the play is on a course the player named.
std::vector<std::string> lackingContent(bool (*isFile)(const std::string&), bool courseGiven);

// When a folder holds some content files but not all, the play goes on with
// what is there (a black course, no craft, a text without its font); beyond
// the plain default path this one line for stderr names the folder and what
// it lacks, since a stray file of the player's can make a folder the content
// folder.
std::string lackingNote(const std::string& folder, const std::vector<std::string>& lacking);

#endif
