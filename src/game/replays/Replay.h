// Replay files: a recorded run, its reader and its writer side by side.
//
// A replay holds every tick's steering and the end the run reached, tied to
// its course by the course's content hash (CourseCells::contentHash). The
// rules depend on nothing else, so playing the inputs again over the same
// course reaches the same end in the same tick with the same health.
//
// Layout, multi-byte numbers little-endian:
//   0   4  "CRPL"
//   4   1  format version, 1
//   5   4  the whole file's length in bytes, checksum included
//   9   4  the course's content hash
//  13   1  n, the length of the course's file name (0..255)
//  14   n  the course's file name, printable ASCII, no folder
//   .   1  how the run ended: 0 quit, 1 won, 2 lost
//   .   4  the tick it ended at (ticks run), 0..kMaxTicks
//   .   1  health left, 0..10
//   .   .  the steering, in runs of equal ticks, one byte each: bits 7-6 the
//          input (bit 6 left, bit 7 right), bits 5-0 the run's length - 1;
//          the runs add up to the end tick
//  end-4 4 CRC-32 of every byte before it
// The length field tells a truncated file from a damaged one; the checksum
// catches any other damage.
#ifndef REPLAY_H
#define REPLAY_H

#include <cstdint>
#include <string>
#include <vector>

#include "PlayEnd.h"
#include "Rules.h"

namespace replay {

const int kVersion = 1;
// Above any play: the tallest course (255 rows) is won by tick 1920.
const int kMaxTicks = 4096;
const int kMaxNameBytes = 255;
// The longest valid file: a header with the longest name and one run a tick.
const std::size_t kMaxFileBytes = 14 + kMaxNameBytes + 6 + kMaxTicks + 4;

struct Replay {
    std::uint32_t courseHash = 0;
    std::string courseName;               // at most kMaxNameBytes printable characters
    std::vector<rules::TickInput> ticks;  // one per tick run: end.tick of them
    PlayEnd end;

    bool operator==(const Replay& other) const {
        return courseHash == other.courseHash && courseName == other.courseName &&
               ticks == other.ticks && end == other.end;
    }
    bool operator!=(const Replay& other) const { return !(*this == other); }
};

// The bytes of a replay; the name is cut to kMaxNameBytes and anything
// unprintable in it becomes '?', so that what is written reads back.
std::vector<std::uint8_t> encode(const Replay& replay);

// False, with *error set to one line naming the fault (without a file name),
// unless the bytes are a whole, undamaged replay of a known version. Bytes
// that are something else are said to be what they are: "is a PNG image,
// not a replay".
bool decode(const std::uint8_t* bytes, std::size_t size, Replay& out, std::string* error);

// The same from a file, refused when larger than kMaxFileBytes (reading no
// more than that and a byte); *error starts with the file's name.
bool readFile(const std::string& fileName, Replay& out, std::string* error);

// The course file's name without its folders: what a replay records.
std::string courseFileName(const std::string& coursePath);

// The replay of a run on the course at coursePath, whose content hash is
// courseHash: the one way a run is made into a replay.
Replay runOn(std::uint32_t courseHash, const std::string& coursePath,
             std::vector<rules::TickInput> ticks, const PlayEnd& end);

// Whether run was recorded on the course whose content hash is courseHash;
// false with one line in *error naming the replay, the course it was
// recorded on and the course at coursePath.
bool recordedOn(const Replay& run, std::uint32_t courseHash, const std::string& replayPath,
                const std::string& coursePath, std::string* error);

// Writes atomically: a temporary file beside the target, then a rename, so
// a failed write leaves what was there before. False with *error on failure.
bool writeFile(const std::string& fileName, const Replay& replay, std::string* error);
// writeFile into the player's own data, whose folders are made first,
// private to the player as the XDG layout asks.
bool keepFile(const std::string& fileName, const Replay& replay, std::string* error);

}  // namespace replay

#endif
