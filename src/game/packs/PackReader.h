// A course pack, NAME.canyon, read and checked whole in memory before
// anything of it is written anywhere. The pack is a ZIP archive (its
// entries checked as ZipEntries.h says) holding:
//   course.map   the course: exactly one whole map file (MapFile.h), neither
//                empty nor unfinishable (the course checker decides)
//   SHEET        its tile sheet, named as the map names it, when it is not
//                the game's own: at most kMaxSheetBytes
//   about.txt    title, author, par and the course's content hash (About.h);
//                the hash must be the course's
//   best.replay  the maker's best run (Replay.h), when there is one
// Other entries are let be: checked like every entry, never read.
//
// Any fault of the pack refuses it whole, with one line naming the pack and
// the fault. The maker's run alone is different: one that cannot be decoded,
// was recorded on another course, does not reach its recorded end, or was
// quit, is left out with a note and the course still comes in. The friend
// was sent a course; a run that the rules of this game play differently (a
// pack from another version, say) should not cost them it.
#ifndef PACKS_PACK_READER_H
#define PACKS_PACK_READER_H

#include <cstddef>
#include <string>
#include <vector>

#include "About.h"
#include "Replay.h"

namespace packs {

const char* const kPackExtension = ".canyon";
const char* const kCourseEntry = "course.map";
const char* const kAboutEntry = "about.txt";
const char* const kRunEntry = "best.replay";

const std::size_t kMaxSheetBytes = 4u << 20;
// Every entry a pack can use, stored, with room for a ZIP's own records.
const std::size_t kMaxPackBytes = 8u << 20;

struct Pack {
    std::string name;       // the pack's file name without its folder and ".canyon"
    std::string course;     // course.map's bytes
    std::string sheetName;  // the sheet the map names
    std::string sheet;      // its bytes from the pack; empty: the game's own sheet of that name
    About about;            // par as the checker finds it
    bool hasRun = false;
    replay::Replay run;              // the maker's best, played over the course; when hasRun
    std::vector<std::string> notes;  // one line each, naming the pack: what was left out and why
};

// Reads the pack file at path (at most kMaxPackBytes); false with *error,
// one line "PATH: FAULT", when it is refused.
bool readPack(const std::string& path, Pack& out, std::string* error);
// The same for a pack's bytes; path names it in the messages and gives its name.
bool readPackBytes(const std::string& path, const std::string& bytes, Pack& out,
                   std::string* error);

// The pack's name from its path: the file name without ".canyon".
std::string packName(const std::string& path);

// Why a map's tile sheet name cannot go in a pack beside it: not a plain
// file name of a picture the game reads (.bmp, .pcx, .png), or a name the
// pack's own entries use. Empty when it can.
std::string sheetNameFault(const std::string& name);

}  // namespace packs

#endif
