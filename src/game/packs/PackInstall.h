// Opening a course pack: read and checked whole (PackReader.h), then its
// course laid into the player's courses folder (CourseFolder.h) and its
// maker's run kept where the front end finds it by the course's hash:
//   makers/HASH.replay   in the player's data folder, HASH as results.cfg
//                        writes it; a newer pack's run replaces an older one
// A course already there by its content hash (or one of the game's own)
// is not copied again: the answer is that course. Otherwise the pack's name
// names it, with "-2", "-3", ... when a different course has the name. The
// course is unpacked only into a new hidden folder inside the courses
// folder and renamed into place from there, never over anything; a failure
// leaves no trace of it. Nothing at all is written for a pack refused.
#ifndef PACKS_PACK_INSTALL_H
#define PACKS_PACK_INSTALL_H

#include <cstdint>
#include <string>
#include <vector>

#include "About.h"
#include "PackReader.h"

namespace packs {

struct PackPlaces {
    std::string playerFolder;   // $XDG_DATA_HOME/canyon-run; empty: keep nothing
    std::string coursesFolder;  // the player's courses, in the player's folder
    // Course files a pack's course may already be beside those of the
    // courses folder: the game's own. Their names are taken too.
    std::vector<std::string> knownCourses;
};

struct Installed {
    std::string coursePath;          // the course's map file, as the game opens it
    std::uint32_t hash = 0;          // its content hash
    bool copied = false;             // false: it was there already, at coursePath
    About about;                     // as the pack tells it, par as the checker finds it
    std::string makersRun;           // the maker's run for this course, kept; empty: none
    std::vector<std::string> notes;  // lines for the player: what was left out and why
};

// Where the maker's run of the course with this hash is kept; empty
// without a player folder. The front end offers "Race their best" when
// this names a file.
std::string makersRunPath(const std::string& playerFolder, std::uint32_t hash);

// The name a pack's course is given in the courses folder before any
// suffix: its name made a plain file name ("course" when nothing is left).
std::string courseNameOf(const std::string& packName);

// Lays a read pack's course and run in; false with *error, one line naming
// the pack (packPath) and the fault, when the course cannot be put in.
bool installPack(const Pack& pack, const std::string& packPath, const PackPlaces& places,
                 Installed& out, std::string* error);

// readPack, then installPack: all the front end does to open a pack.
bool openPack(const std::string& packPath, const PackPlaces& places, Installed& out,
              std::string* error);

}  // namespace packs

#endif
