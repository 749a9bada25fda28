/*
 * Checks reading, replacing and folder making on real files. The tests work in a scratch folder,
 * where relative names end up, and so need no paths of their own. Reads are judged by the bytes,
 * the kind of fault and its text together; writes by reading the target back and by counting the
 * folder's entries, which would give away a leftover temporary file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "FileBytes.h"
#include "Fixtures.h"

using vorn::FileBytes;
using vorn::ReadFault;

namespace {

// Hidden files count too, as directory_iterator skips just the dot and dot-dot entries; a
// temporary file with a leading dot would show.
int entriesIn(const std::string& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) count += entry.exists();
    return count;
}

// The limit of 1 MiB is far above what these tests write. A failed read is reported with its path,
// but the test goes on.
std::string contentsOf(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(FileBytes::read(path, 1 << 20, bytes, nullptr)) << path;
    return bytes;
}

}  // namespace

TEST(FileBytesRead, AnswersTheFileOrWhyNot) {
    fixtures::ScratchDir dir;
    fixtures::writeFile("ten", "0123456789");
    fixtures::writeFile("file", "x");
    ASSERT_EQ(mkdir("folder", 0755), 0);
    // The limit is inclusive: ten bytes pass with a limit of 10 and are too large for 9.
    const struct {
        const char* path;
        std::size_t maxBytes;
        bool read;
        ReadFault::Kind kind;
        const char* bytes;
    } cases[] = {
        {"ten", 10, true, ReadFault::None, "0123456789"},
        {"ten", 9, false, ReadFault::TooLarge, ""},
        {"missing", 10, false, ReadFault::Missing, ""},
        {"file/inside", 10, false, ReadFault::Missing, ""},  // a file where a folder should be
        {"folder", 10, false, ReadFault::Unreadable, ""},    // opens, but cannot be read
    };
    for (const auto& c : cases) {
        // Filled beforehand to show that a failed read empties the string and leaves no old bytes
        // in it.
        std::string bytes = "old";
        ReadFault fault;
        EXPECT_EQ(FileBytes::read(c.path, c.maxBytes, bytes, &fault), c.read) << c.path;
        EXPECT_EQ(fault.kind, c.kind) << c.path;
        EXPECT_EQ(bytes, c.bytes) << c.path;
        EXPECT_EQ(fault.text.empty(), c.read) << c.path;
    }
    ReadFault fault;
    std::string bytes;
    FileBytes::read("ten", 9, bytes, &fault);
    EXPECT_EQ(fault.text, "larger than 9 bytes");
}

TEST(FileBytesRead, ReadStartTakesTheFirstBytesOnly) {
    fixtures::ScratchDir dir;
    const std::string big(100000, 'a');
    // The one b lies just past the limit, so reading a byte too many would show.
    fixtures::writeFile("big", big + "b");
    std::string bytes;
    ASSERT_TRUE(FileBytes::readStart("big", big.size(), bytes, nullptr));
    EXPECT_EQ(bytes, big);
    // A limit beyond the end is no fault: all 100001 bytes come back.
    ASSERT_TRUE(FileBytes::readStart("big", 1 << 20, bytes, nullptr));
    EXPECT_EQ(bytes.size(), big.size() + 1);
}

TEST(FileBytesWrite, ReplacesTheFileAndLeavesNothingElse) {
    fixtures::ScratchDir dir;
    // Longer than what replaces it, so that any rest of the old bytes would show in the
    // comparison.
    fixtures::writeFile("target", "an older, longer file");
    std::string fault;
    ASSERT_TRUE(FileBytes::writeAtomic("target", "new", &fault)) << fault;
    EXPECT_EQ(contentsOf("target"), "new");
    // Zero bytes must be written by length and not end the content early.
    ASSERT_TRUE(FileBytes::writeAtomic(dir.path + "/fresh", std::string(5, '\0'), &fault));
    EXPECT_EQ(contentsOf("fresh"), std::string(5, '\0'));
    EXPECT_EQ(entriesIn("."), 2) << "a temporary file was left behind";

    // Fixes the mask so that the expected mode doesn't depend on who runs the test: 0666 without
    // the bits of 022 is 0644. The old mask is put back afterwards.
    const mode_t mask = umask(022);
    ASSERT_TRUE(FileBytes::writeAtomic("shared", "x", &fault));
    umask(mask);
    struct stat info;
    ASSERT_EQ(stat("shared", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u) << "the mode of any new file, not mkstemp's 0600";
}

TEST(FileBytesWrite, AFailedWriteKeepsTheOldStateAndNoTemporaryFile) {
    fixtures::ScratchDir dir;
    ASSERT_EQ(mkdir("taken", 0755), 0);
    fixtures::writeFile("taken/kept", "kept");
    // Two ways to fail: a folder stands where the file should go, and the folder for the file
    // doesn't exist.
    const char* targets[] = {"taken", "no/such/folder/file"};
    for (const char* target : targets) {
        std::string fault;
        EXPECT_FALSE(FileBytes::writeAtomic(target, "bytes", &fault)) << target;
        EXPECT_FALSE(fault.empty()) << target;
    }
    EXPECT_EQ(entriesIn("."), 1) << "only the folder that was in the way";
    EXPECT_EQ(entriesIn("taken"), 1);
    EXPECT_EQ(contentsOf("taken/kept"), "kept");
}

TEST(FileBytesFolders, MakesEveryFolderPrivateOrSaysWhichNot) {
    fixtures::ScratchDir dir;
    std::string fault;
    ASSERT_TRUE(FileBytes::makeFolders(dir.path + "/a/b/c", &fault)) << fault;
    ASSERT_TRUE(FileBytes::makeFolders("a/b", &fault)) << "folders already there are fine";
    // The folders on the way are checked as well as the last one: each must be open to its owner
    // alone.
    for (const char* folder : {"a", "a/b", "a/b/c"}) {
        struct stat info;
        ASSERT_EQ(stat(folder, &info), 0) << folder;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << folder;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
    fixtures::writeFile("blocked", "a file, not a folder");
    EXPECT_FALSE(FileBytes::makeFolders("blocked/inside", &fault));
    // Compares just the start of the text; the reason after the colon is left open.
    EXPECT_EQ(fault.rfind("cannot make the folder blocked/inside: ", 0), 0u) << fault;
}
