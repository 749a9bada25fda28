// Making a course pack (PackReader.h says what it holds) of a course file,
// for "Share" in the front end and `maptool pack`. What goes in is checked
// as the reader will check it, so that a pack made here always opens: the
// course whole and finishable, the maker's run played over it to its
// recorded end. Entries that would expand more than the reader allows (a
// big, plain course) are stored rather than compressed.
//
// The tile sheet goes in when the course has one of its own: a file of the
// name the map gives lies beside the course (where the game looks first),
// and it is not the game's own sheet of that name, byte for byte, in the
// game's content folder. Without a file beside it the course is drawn with
// the game's sheet of that name, and the pack carries none.
//
// The pack is written atomically: a failed write leaves what was there.
#ifndef PACKS_PACK_WRITER_H
#define PACKS_PACK_WRITER_H

#include <string>

namespace packs {

struct PackSource {
    std::string coursePath;  // the map file
    std::string runPath;     // the maker's best run, a replay file; empty: none
    std::string title;       // empty: the course file's name without ".map"
    std::string author;      // empty: none said
    // The game's content folder, to tell its own sheets by; empty: not
    // known, and a sheet beside the course always goes in.
    std::string shippedFolder;
};

// False with *error, one line naming the file at fault (the course, its
// sheet, the run, or the pack that could not be written) and the fault.
bool writePack(const PackSource& source, const std::string& packPath, std::string* error);

// Where Share puts a course's pack: shared/NAME.canyon in the player's
// data folder, NAME the course file's name without ".map".
std::string sharedPackPath(const std::string& playerFolder, const std::string& coursePath);
// Share: writePack to sharedPackPath, its folders made first (private to
// the player); the path written in *packPath. A pack of the same name there
// is replaced: the newest best is the one to send.
bool sharePack(const PackSource& source, const std::string& playerFolder, std::string* packPath,
               std::string* error);

}  // namespace packs

#endif
