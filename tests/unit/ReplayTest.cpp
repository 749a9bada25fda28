// Replay files: what is written reads back the same, any damage is refused
// with a message that says what is wrong, and a write never leaves a partial
// file; the verifier plays a replay over its course with the rules alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>

#include "CourseCells.h"
#include "Fixtures.h"
#include "OtherKinds.h"
#include "Replay.h"
#include "Verify.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

rules::TickInput in(bool left, bool right) {
    rules::TickInput input;
    input.left = left;
    input.right = right;
    return input;
}

replay::Replay makeReplay(std::vector<rules::TickInput> ticks, EndKind kind, int health,
                          const std::string& name = "test.map") {
    replay::Replay replay;
    replay.courseHash = 0xDEADBEEF;
    replay.courseName = name;
    // The end tick is taken from the number of ticks, so end and steering agree unless a test
    // changes one of them. It must be read before the next line moves the ticks away.
    replay.end = {kind, static_cast<int>(ticks.size()), health};
    replay.ticks = std::move(ticks);
    return replay;
}

// Every input kind, runs shorter and longer than one byte holds.
std::vector<rules::TickInput> mixedTicks() {
    // A byte holds a run of up to 64 ticks, so 300 needs five bytes, 64 just one and 65 two. The
    // last loop never repeats an input from one tick to the next and includes left and right
    // together, so it gives 40 runs of one tick. That makes 469 ticks in all, a number the damage
    // test expects in a message.
    std::vector<rules::TickInput> ticks;
    for (int i = 0; i < 300; ++i) ticks.push_back(in(false, false));
    for (int i = 0; i < 64; ++i) ticks.push_back(in(true, false));
    for (int i = 0; i < 65; ++i) ticks.push_back(in(false, true));
    for (int i = 0; i < 40; ++i) ticks.push_back(in(i % 2 == 0, i % 3 == 0));
    return ticks;
}

// An empty string means the bytes were accepted. A refusal that gives no message gets a text of
// its own, so it cannot pass for an acceptance.
std::string decodeError(const Bytes& bytes) {
    replay::Replay out;
    std::string error;
    if (replay::decode(bytes.data(), bytes.size(), out, &error)) return "";
    return error.empty() ? "(refused without a message)" : error;
}

// Puts a right checksum back after a deliberate change, so that the fields
// themselves are what the reader must refuse.
Bytes resealed(Bytes bytes) {
    // The last four bytes are the CRC-32 of everything before them, lowest byte first: 0x12345678
    // is stored as 78 56 34 12. The input must hold at least four bytes, or the subtraction wraps
    // around.
    const std::size_t body = bytes.size() - 4;
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(body));
    for (int i = 0; i < 4; ++i) bytes[body + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    return bytes;
}

}  // namespace

TEST(ReplayFormat, EncodeThenDecodeGivesBackTheRun) {
    const std::string longest(replay::kMaxNameBytes, 'n');
    struct Case {
        const char* what;
        replay::Replay replay;
    };
    std::vector<rules::TickInput> most(replay::kMaxTicks);
    // The inputs go none, left, right and round again, so no two neighbours are equal and no run
    // can be longer than one tick. With kMaxTicks of them this is the largest steering a replay
    // can have, which puts the size limit below to the test.
    for (std::size_t i = 0; i < most.size(); ++i) most[i] = in(i % 3 == 1, i % 3 == 2);
    const Case cases[] = {
        {"quit before the first tick", makeReplay({}, EndKind::Quit, 10)},
        {"every input kind, long and short runs", makeReplay(mixedTicks(), EndKind::Won, 7)},
        {"lost", makeReplay(mixedTicks(), EndKind::Lost, 0)},
        {"the longest name", makeReplay({in(true, false)}, EndKind::Quit, 10, longest)},
        {"no name", makeReplay({in(false, true)}, EndKind::Quit, 3, "")},
        {"the most ticks, a run a tick", makeReplay(most, EndKind::Won, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes bytes = replay::encode(c.replay);
        EXPECT_LE(bytes.size(), replay::kMaxFileBytes);
        replay::Replay back;
        std::string error;
        ASSERT_TRUE(replay::decode(bytes.data(), bytes.size(), back, &error)) << error;
        EXPECT_TRUE(back == c.replay);
    }
}

TEST(ReplayFormat, HoldsASecondOfOneSteeringInOneByte) {
    const Bytes still = replay::encode(makeReplay({}, EndKind::Quit, 10));
    std::vector<rules::TickInput> held(1920, in(false, true));
    // Name and header are the same in both replays, so the difference in size is the steering
    // alone: 1920 equal ticks at 64 to a byte make 30 bytes.
    const Bytes bytes = replay::encode(makeReplay(held, EndKind::Won, 10));
    EXPECT_EQ(bytes.size() - still.size(), 1920u / 64u);
}

TEST(ReplayFormat, NamesItCannotHoldAreMadeReadable) {
    replay::Replay replay =
        makeReplay({}, EndKind::Quit, 10, std::string("a\nb\x01") + std::string(300, 'x'));
    const Bytes bytes = replay::encode(replay);
    replay::Replay back;
    ASSERT_TRUE(replay::decode(bytes.data(), bytes.size(), back, nullptr));
    // The newline and the byte 1 each become a question mark. The name was 304 bytes long and is
    // cut to 255, which leaves the four first characters and 251 of the 300 x's.
    EXPECT_EQ(back.courseName, "a?b?" + std::string(251, 'x'));
}

TEST(ReplayFormat, EveryDamageIsRefusedWithItsReason) {
    const Bytes good = replay::encode(makeReplay(mixedTicks(), EndKind::Won, 7));
    // The offsets used below: version at 4, total length at 5, length of the name at 13, the name
    // at 14. After the name come one byte for the kind of end, four for its tick and one for
    // health, then the steering, and the checksum last. Another name length in good would move
    // everything from end on.
    const std::size_t name = 14;       // where the course name starts
    const std::size_t end = name + 8;  // the end's kind, after "test.map"
    auto changed = [&](std::size_t at, std::uint8_t value) {
        Bytes bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // Writes a 32-bit field lowest byte first into its own copy, so good stays as it was for the
    // other cases.
    auto with32 = [&](Bytes bytes, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        return bytes;
    };
    Bytes extra = good;
    extra.push_back(0);
    Bytes moreSteering = good;
    // The extra byte goes in just before the four checksum bytes, at the end of the steering. The
    // length field, which counts the whole file with its checksum, and the checksum are then put
    // right, or one of them would be refused first and the steering never reached.
    moreSteering.insert(moreSteering.end() - 4, 0x00);
    moreSteering =
        resealed(with32(moreSteering, 5, static_cast<std::uint32_t>(moreSteering.size())));
    Bytes lessSteering = good;
    // The fifth byte from the end is the last one of the steering. It held a run of a single tick,
    // so the steering now covers 468 ticks of 469.
    lessSteering.erase(lessSteering.end() - 5);
    lessSteering =
        resealed(with32(lessSteering, 5, static_cast<std::uint32_t>(lessSteering.size())));
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    // The cases also fix the order of the checks. The wrong first byte, the later version and the
    // added byte are not resealed, yet each must be named for itself and not as a bad checksum, so
    // those checks come first. Changes to the fields behind them are resealed, because there the
    // checksum would speak first.
    const Case cases[] = {
        {"empty", {}, "truncated: 0 bytes"},
        {"cut in the header", Bytes(good.begin(), good.begin() + 7), "truncated: 7 bytes"},
        {"cut in the steering", Bytes(good.begin(), good.end() - 9), "truncated"},
        {"a byte after the end", extra, "1 bytes after the replay's end"},
        {"another file", changed(0, 'X'), "not a replay file"},
        {"a later version", changed(4, 2), "unknown replay version 2 (this game reads version 1)"},
        {"a flipped bit", changed(end + 7, good[end + 7] ^ 0x10), "checksum does not match"},
        {"a changed checksum", changed(good.size() - 1, good.back() ^ 1), "checksum"},
        {"a length that lies short", resealed(with32(good, 5, 12)), "after the replay's end"},
        {"a name running past the end", resealed(changed(13, 250)), "header runs past the end"},
        {"an unprintable name", resealed(changed(name, 7)), "course name is not printable"},
        {"an unknown end", resealed(changed(end, 3)), "unknown end 3"},
        {"health above ten", resealed(changed(end + 5, 11)), "health 11 is above 10"},
        {"a tick beyond any course", resealed(with32(good, end + 1, 1u << 31)), "is beyond 4096"},
        {"more steering than ticks", moreSteering, "more steering than ticks"},
        {"less steering than ticks", lessSteering, "but the run ends at tick 469"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only a part of the message has to match. Bytes that were accepted give an empty string,
        // which contains no reason, so they fail here as well.
        EXPECT_NE(decodeError(c.bytes).find(c.reason), std::string::npos)
            << "got: " << decodeError(c.bytes);
    }
}

// Not one byte of a replay can change, or go missing, unnoticed.
TEST(ReplayFormat, EveryCutAndEveryBitFlipIsRefused) {
    const Bytes good = replay::encode(makeReplay(mixedTicks(), EndKind::Lost, 0));
    for (std::size_t size = 0; size < good.size(); ++size) {
        EXPECT_NE(decodeError(Bytes(good.begin(), good.begin() + size)), "") << size;
    }
    // Nothing is resealed here. A CRC-32 changes with any single flipped bit, and the flips inside
    // the checksum itself make it differ from the untouched bytes before it.
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes bytes = good;
            bytes[at] ^= static_cast<std::uint8_t>(1 << bit);
            EXPECT_NE(decodeError(bytes), "") << "byte " << at << " bit " << bit;
        }
    }
}

TEST(ReplayFile, WritesAtomicallyAndReadsBack) {
    fixtures::ScratchDir dir;
    const replay::Replay run = makeReplay(mixedTicks(), EndKind::Won, 9);
    std::string error;
    // An older file is already in the way, so the write has to replace it and not merely create a
    // new one.
    fixtures::writeFile("run.replay", "an older file");
    ASSERT_TRUE(replay::writeFile("run.replay", run, &error)) << error;
    replay::Replay back;
    ASSERT_TRUE(replay::readFile("run.replay", back, &error)) << error;
    EXPECT_TRUE(back == run);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) files += entry.exists();
    EXPECT_EQ(files, 1) << "a temporary file was left behind";
}

TEST(ReplayFile, AFailedWriteLeavesNothingBehind) {
    fixtures::ScratchDir dir;
    // A folder has the name of the target, and a file cannot be renamed over a folder, so the
    // write fails at its end. The second target fails earlier, because its folder does not exist.
    ASSERT_EQ(mkdir("taken", 0755), 0);
    const replay::Replay run = makeReplay(mixedTicks(), EndKind::Won, 9);
    std::string error;
    EXPECT_FALSE(replay::writeFile("taken", run, &error));
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the message begins with the path.
    EXPECT_EQ(error.rfind("taken: ", 0), 0u) << error;
    EXPECT_FALSE(replay::writeFile("no/such/folder/run.replay", run, &error));
    EXPECT_EQ(error.rfind("no/such/folder/run.replay: ", 0), 0u) << error;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) files += entry.exists();
    EXPECT_EQ(files, 1) << "only the folder that was in the way";
}

TEST(ReplayFile, RefusesARunWhoseEndDisagreesWithItsSteering) {
    fixtures::ScratchDir dir;
    replay::Replay run = makeReplay(mixedTicks(), EndKind::Won, 9);
    // The end now says 470 while there are 469 ticks of steering. The refusal has to come before
    // any file appears under that name.
    run.end.tick += 1;
    std::string error;
    EXPECT_FALSE(replay::writeFile("run.replay", run, &error));
    EXPECT_FALSE(std::filesystem::exists("run.replay"));
}

TEST(ReplayFile, ReadsNoMoreThanAReplayCanHold) {
    fixtures::ScratchDir dir;
    const std::size_t huge = replay::kMaxFileBytes + 1;
    // The first entry of otherKinds has to be the PNG, since the picture case below expects that
    // name in its message.
    const std::string png = fixtures::otherKinds().front().bytes;
    const struct {
        const char* what;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"a replay's start", "CRPL" + std::string(huge - 4, '\0'),
         "damaged: longer than any replay (" + std::to_string(replay::kMaxFileBytes) + " bytes)"},
        {"a picture", png + std::string(huge, '\x7f'), "is a PNG image, not a replay"},
        {"text", std::string(huge, 'C'), "is a text file, not a replay"},
        {"noise", fixtures::noiseBytes(huge * 2, 5), "not a replay file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::writeFile("huge.replay", c.bytes);
        replay::Replay back;
        std::string error;
        EXPECT_FALSE(replay::readFile("huge.replay", back, &error));
        EXPECT_EQ(error, "huge.replay: " + c.error);
    }
    replay::Replay back;
    std::string error;
    EXPECT_FALSE(replay::readFile("missing.replay", back, &error));
    // The text after the path is the system's own for a file that does not exist.
    EXPECT_EQ(error, "missing.replay: No such file or directory");
}

// A file handed over for a replay that is something else is said to be what it is.
TEST(ReplayFormat, SaysWhatAFileIsInstead) {
    std::vector<fixtures::OtherKind> kinds;
    for (const fixtures::OtherKind& kind : fixtures::otherKinds()) {
        // A replay in the list is left out, as it could not be reported as something other than a
        // replay.
        if (std::string(kind.what) != "replay") kinds.push_back(kind);
    }
    kinds.push_back(
        {"a map", fixtures::mapBytes(2, 2, "tiles.bmp", {0, 1, 2, 3}), "a Canyon Run map"});
    for (const fixtures::OtherKind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        // TMJ has its own message, which tells the player what to do instead. The others are put
        // together from the name of the kind, which brings its own article, as in the map added
        // above. No path stands in front, because decode is given only bytes; readFile adds it.
        const std::string expected = std::string(kind.what) == "TMJ"
                                         ? "is Tiled JSON, which is not read: save it as .tmx"
                                         : std::string("is ") + kind.name + ", not a replay";
        EXPECT_EQ(decodeError(Bytes(kind.bytes.begin(), kind.bytes.end())), expected);
    }
}
