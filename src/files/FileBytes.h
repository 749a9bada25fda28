// Whole files in and out, for every file the game and its tools read or
// write: content, courses, replays, settings.
//
// Reading is bounded: a reader says how much it can use and never holds more.
// Writing is atomic: the bytes go to a temporary file in the target's folder,
// are flushed to disk, and the temporary file is renamed over the target, so
// a reader never sees half a file and a failed write leaves the old file (or
// none) and no temporary file behind.
#ifndef VORN_FILEBYTES_H
#define VORN_FILEBYTES_H

#include <cstddef>
#include <string>

namespace vorn {

// Why a read failed.
struct ReadFault {
    enum Kind {
        None,
        Missing,     // no such file, or a folder on the way is a file
        Unopenable,  // there, but it cannot be opened (permissions, say)
        Unreadable,  // opened, but a read failed (a folder, say)
        TooLarge     // more bytes than the reader can use
    };
    Kind kind = None;
    std::string text;  // the fault in a few words, without the file's name

    bool opened() const { return kind != Missing && kind != Unopenable; }
};

class FileBytes {
public:
    FileBytes() = delete;

    // The whole file into bytes; false with *fault when it cannot be opened
    // or read, or holds more than maxBytes (then bytes is left empty).
    static bool read(const std::string& path, std::size_t maxBytes, std::string& bytes,
                     ReadFault* fault);
    // At most the first maxBytes of the file; the rest is never read.
    static bool readStart(const std::string& path, std::size_t maxBytes, std::string& bytes,
                          ReadFault* fault);

    // Replaces path with bytes atomically. The file gets the mode any new
    // file of the user's gets. False with *fault (the reason, such as "No
    // space left on device") when it fails; path is then as it was.
    static bool writeAtomic(const std::string& path, const std::string& bytes, std::string* fault);
    // mkdir -p, each folder made private to the user (0700), as the XDG base
    // directory layout asks. False with *fault ("cannot make the folder X:
    // reason") when one cannot be made.
    static bool makeFolders(const std::string& folder, std::string* fault);
};

}  // namespace vorn

#endif
