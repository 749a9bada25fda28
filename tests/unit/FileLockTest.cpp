// The lock between two copies that rewrite one file: on a file of its own
// beside the data, exclusive until its holder lets go, and still so after
// the data was renamed over.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <memory>
#include <thread>

#include "FileBytes.h"
#include "FileLock.h"
#include "Fixtures.h"

using vorn::FileLock;

namespace {

bool onDisk(const char* path) {
    struct stat info;
    return stat(path, &info) == 0;
}

}  // namespace

TEST(FileLock, TakesAFileBesideTheDataOrSaysWhyNot) {
    fixtures::ScratchDir dir;
    {
        const FileLock lock("data");
        EXPECT_TRUE(lock.held());
        EXPECT_EQ(lock.fault(), "");
        EXPECT_TRUE(onDisk("data.lock"));
        EXPECT_FALSE(onDisk("data")) << "the data is the writer's to make";
    }
    EXPECT_TRUE(onDisk("data.lock")) << "removed, two copies could lock two files";

    const FileLock nowhere("no/such/folder/data");
    EXPECT_FALSE(nowhere.held());
    EXPECT_EQ(nowhere.fault(), "cannot lock no/such/folder/data.lock: No such file or directory");
}

// The second holder is another thread: each FileLock opens the lock file
// itself, so it waits as another process would.
TEST(FileLock, ASecondHolderWaitsUntilTheFirstLetsGo) {
    fixtures::ScratchDir dir;
    fixtures::writeFile("data", "old");
    auto first = std::make_unique<FileLock>("data");
    ASSERT_TRUE(first->held());
    // Renamed over as every write does: a lock on the old data file would
    // now keep no one out.
    std::string fault;
    ASSERT_TRUE(vorn::FileBytes::writeAtomic("data", "new", &fault)) << fault;

    std::atomic<bool> taken{false};
    std::thread second([&taken] {
        const FileLock lock("data");
        taken = lock.held();
    });
    const bool settled =
        fixtures::waitUntil([&taken] { return taken || fixtures::lockAwaited("data.lock"); });
    const bool takenWhileHeld = taken;
    first.reset();
    second.join();
    EXPECT_TRUE(settled);
    EXPECT_FALSE(takenWhileHeld) << "two holders at once";
    EXPECT_TRUE(taken) << "not taken once the first let go";
}
