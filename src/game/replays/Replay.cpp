/*
 * Packs a recorded run into checksummed bytes and unpacks it again, on disk or in memory. Writing
 * goes from keepFile through writeFile to encode, which appends the fields in file order and seals
 * them with the checksum. Reading goes from readFile to decode, where checkFrame settles length
 * and checksum before the fields are parsed and readRuns expands the steering last. decode fills
 * its output as it goes, so after a false answer the Replay may hold part of a file and must not
 * be used.
 */
#include "Replay.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "FileBytes.h"
#include "FileKind.h"

namespace replay {

namespace {

const char kMagic[4] = {'C', 'R', 'P', 'L'};
// 4 + 1 + 4 + 4 + 1 bytes. The name starts here, so the offsets 4, 5, 9 and 13 used below have to
// change along with it.
const std::size_t kFixedHead = 14;  // magic, version, length, hash, name length
const std::size_t kEndBytes = 6;    // kind, tick, health
const std::size_t kCrcBytes = 4;
// A run's length less one has to fit the six low bits of its byte, so 64 is the longest run,
// stored as 63.
const int kMaxRun = 64;

// Shifts put the low byte first whatever the host's byte order: 0x01020304 is written as 04 03 02
// 01.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Undoes put32. Each byte is widened to unsigned before its shift, which keeps the top one out of
// an int's sign bit. The caller makes sure that four bytes are there.
std::uint32_t get32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint32_t crcOf(const std::uint8_t* bytes, std::size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    return static_cast<std::uint32_t>(crc32(crc, bytes, static_cast<uInt>(size)));
}

int code(rules::TickInput input) { return (input.left ? 1 : 0) | (input.right ? 2 : 0); }

rules::TickInput input(int code) {
    rules::TickInput in;
    in.left = (code & 1) != 0;
    in.right = (code & 2) != 0;
    return in;
}

// Bytes from 128 up fail on either kind of char: where it is signed they are negative and below
// the space, where it is unsigned they are above 126.
bool printable(char c) { return c >= ' ' && c < 127; }

// Run-length codes the steering. 70 ticks of left alone (code 1) become two bytes: 0x7F for the
// first 64 and 0x45 for the other 6.
void putRuns(std::vector<std::uint8_t>& out, const std::vector<rules::TickInput>& ticks) {
    std::size_t i = 0;
    while (i < ticks.size()) {
        const int value = code(ticks[i]);
        int run = 1;
        while (run < kMaxRun && i + run < ticks.size() && code(ticks[i + run]) == value) ++run;
        out.push_back(static_cast<std::uint8_t>(value << 6 | (run - 1)));
        i += run;
    }
}

bool fail(std::string* error, const std::string& text) {
    if (error != nullptr) *error = text;
    return false;
}

// Said of a file that does not start as a replay: what it is instead, when
// that can be told.
std::string notAReplay(const std::uint8_t* bytes, std::size_t size) {
    const std::string start(reinterpret_cast<const char*>(bytes), size);
    const std::string other = vorn::FileKind::notA(start, vorn::FileKind::Replay, "a replay");
    return other.empty() ? "not a replay file" : other;
}

// The frame around the content: magic, version, length and checksum.
bool checkFrame(const std::uint8_t* bytes, std::size_t size, std::string* error) {
    // Compares only as many bytes as there are, so a file cut inside the magic is called truncated
    // and not taken for another kind.
    const std::size_t magicSeen = size < 4 ? size : 4;
    if (magicSeen > 0 && std::memcmp(bytes, kMagic, magicSeen) != 0) {
        return fail(error, notAReplay(bytes, size));
    }
    // Nine bytes reach the end of the length field, the last one read before size and length are
    // known to agree.
    if (size < 9) return fail(error, "truncated: " + std::to_string(size) + " bytes");
    if (bytes[4] != kVersion) {
        return fail(error, "unknown replay version " + std::to_string(bytes[4]) +
                               " (this game reads version " + std::to_string(kVersion) + ")");
    }
    const std::uint32_t length = get32(bytes + 5);
    if (size < length) {
        return fail(error, "truncated: " + std::to_string(size) + " of " + std::to_string(length) +
                               " bytes");
    }
    if (size > length) {
        return fail(error,
                    "damaged: " + std::to_string(size - length) + " bytes after the replay's end");
    }
    // The smallest replay has no name and no steering: 14 + 6 + 4 = 24 bytes. decode relies on
    // this minimum when it reads the fixed head and subtracts the checksum's size.
    if (length < kFixedHead + kEndBytes + kCrcBytes) return fail(error, "damaged: too short");
    if (crcOf(bytes, size - kCrcBytes) != get32(bytes + size - kCrcBytes)) {
        return fail(error, "damaged: the checksum does not match");
    }
    return true;
}

// Needs out.end.tick set and already held to kMaxTicks, since that is what bounds the memory used
// here.
bool readRuns(const std::uint8_t* at, const std::uint8_t* end, Replay& out, std::string* error) {
    out.ticks.clear();
    for (; at < end; ++at) {
        const int run = (*at & 63) + 1;
        // Tested before the insert, so ticks cannot outgrow the end tick: with an end at 100, a
        // second run of 64 is refused because 128 is too many.
        if (out.ticks.size() + run > static_cast<std::size_t>(out.end.tick)) {
            return fail(error, "damaged: more steering than ticks");
        }
        out.ticks.insert(out.ticks.end(), run, input(*at >> 6));
    }
    if (out.ticks.size() != static_cast<std::size_t>(out.end.tick)) {
        return fail(error, "damaged: steering for " + std::to_string(out.ticks.size()) +
                               " ticks, but the run ends at tick " + std::to_string(out.end.tick));
    }
    return true;
}

}  // namespace

// Does not compare the steering with the end tick. writeFile does so first, as decode refuses
// bytes in which they differ.
std::vector<std::uint8_t> encode(const Replay& replay) {
    std::string name = replay.courseName.substr(0, kMaxNameBytes);
    for (char& c : name) {
        if (!printable(c)) c = '?';
    }
    std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
    out.push_back(static_cast<std::uint8_t>(kVersion));
    put32(out, 0);  // the length, known at the end
    put32(out, replay.courseHash);
    out.push_back(static_cast<std::uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(static_cast<std::uint8_t>(replay.end.kind));
    put32(out, static_cast<std::uint32_t>(replay.end.tick));
    out.push_back(static_cast<std::uint8_t>(replay.end.health));
    putRuns(out, replay.ticks);
    // Counts the four checksum bytes still to come, and replaces the placeholder at offset 5
    // before the checksum is taken, because the checksum covers the length too.
    const std::uint32_t length = static_cast<std::uint32_t>(out.size() + kCrcBytes);
    for (int i = 0; i < 4; ++i) out[5 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    put32(out, crcOf(out.data(), out.size()));
    return out;
}

bool decode(const std::uint8_t* bytes, std::size_t size, Replay& out, std::string* error) {
    if (!checkFrame(bytes, size, error)) return false;
    const std::uint8_t* const contentEnd = bytes + size - kCrcBytes;
    out.courseHash = get32(bytes + 9);
    const std::size_t nameBytes = bytes[13];
    // A 24-byte file that claims a 5-byte name is refused here, as 14 + 5 + 6 = 25 is more than
    // the 20 bytes before the checksum. Past this test the name and the six end bytes can be read
    // without further checks.
    if (kFixedHead + nameBytes + kEndBytes > size - kCrcBytes) {
        return fail(error, "damaged: the header runs past the end");
    }
    out.courseName.assign(reinterpret_cast<const char*>(bytes + kFixedHead), nameBytes);
    for (char c : out.courseName) {
        if (!printable(c)) return fail(error, "damaged: the course name is not printable");
    }
    const std::uint8_t* at = bytes + kFixedHead + nameBytes;
    if (at[0] > static_cast<int>(EndKind::Lost)) {
        return fail(error, "damaged: unknown end " + std::to_string(at[0]));
    }
    out.end.kind = static_cast<EndKind>(at[0]);
    const std::uint32_t tick = get32(at + 1);
    // Compared while still unsigned: 0xFFFFFFFF turned into an int first would be negative and
    // slip under the limit.
    if (tick > static_cast<std::uint32_t>(kMaxTicks)) {
        return fail(error, "damaged: the end tick " + std::to_string(tick) + " is beyond " +
                               std::to_string(kMaxTicks));
    }
    out.end.tick = static_cast<int>(tick);
    out.end.health = at[5];
    if (out.end.health > rules::kStartHealth) {
        return fail(error, "damaged: health " + std::to_string(out.end.health) + " is above " +
                               std::to_string(rules::kStartHealth));
    }
    return readRuns(at + kEndBytes, contentEnd, out, error);
}

bool readFile(const std::string& fileName, Replay& out, std::string* error) {
    std::string bytes;
    vorn::ReadFault fault;
    if (!vorn::FileBytes::readStart(fileName, kMaxFileBytes + 1, bytes, &fault)) {
        return fail(error, fileName + ": " + fault.text);
    }
    // Handled before decode, which would see only the file's start and could call an overlong file
    // truncated.
    if (bytes.size() > kMaxFileBytes) {
        const auto* start = reinterpret_cast<const std::uint8_t*>(bytes.data());
        const bool replay = std::memcmp(start, kMagic, sizeof kMagic) == 0;
        return fail(error, fileName + ": " +
                               (replay ? "damaged: longer than any replay (" +
                                             std::to_string(kMaxFileBytes) + " bytes)"
                                       : notAReplay(start, bytes.size())));
    }
    std::string why;
    if (!decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), out, &why)) {
        return fail(error, fileName + ": " + why);
    }
    return true;
}

bool writeFile(const std::string& fileName, const Replay& replay, std::string* error) {
    // Turns away a mismatch that decode would refuse on reading. A negative end tick becomes a
    // huge std::size_t and fails the first comparison.
    if (replay.ticks.size() != static_cast<std::size_t>(replay.end.tick) ||
        replay.end.tick > kMaxTicks) {
        return fail(error, fileName + ": the run's steering and its end tick disagree");
    }
    const std::vector<std::uint8_t> bytes = encode(replay);
    std::string why;
    if (!vorn::FileBytes::writeAtomic(fileName, std::string(bytes.begin(), bytes.end()), &why)) {
        return fail(error, fileName + ": " + why);
    }
    return true;
}

bool keepFile(const std::string& fileName, const Replay& replay, std::string* error) {
    // A bare file name has an empty parent path, and then no folder needs making.
    const std::string folder = std::filesystem::path(fileName).parent_path().string();
    std::string why;
    if (!folder.empty() && !vorn::FileBytes::makeFolders(folder, &why)) return fail(error, why);
    return writeFile(fileName, replay, error);
}

std::string courseFileName(const std::string& coursePath) {
    // Only '/' separates folders: "courses/a.map" gives "a.map", and a path that ends in a slash
    // gives an empty name.
    const std::size_t slash = coursePath.find_last_of('/');
    return slash == std::string::npos ? coursePath : coursePath.substr(slash + 1);
}

Replay runOn(std::uint32_t courseHash, const std::string& coursePath,
             std::vector<rules::TickInput> ticks, const PlayEnd& end) {
    Replay run;
    run.courseHash = courseHash;
    run.courseName = courseFileName(coursePath);
    run.ticks = std::move(ticks);
    run.end = end;
    return run;
}

bool recordedOn(const Replay& run, std::uint32_t courseHash, const std::string& replayPath,
                const std::string& coursePath, std::string* error) {
    // The hash alone decides, so a renamed course still matches; the recorded name only serves the
    // message. *error is written directly, so it must not be null.
    if (run.courseHash == courseHash) return true;
    *error =
        replayPath + ": recorded on another course (" + run.courseName + "), not on " + coursePath;
    return false;
}

}  // namespace replay
