// The player's records: which run is better, the results file read and
// written, the best replay beside it, two copies keeping results in one
// folder at once, the courses listed, and par worked out off the main
// thread.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "CourseList.h"
#include "FileBytes.h"
#include "FileLock.h"
#include "Fixtures.h"
#include "OtherKinds.h"
#include "ParCache.h"
#include "ResultsStore.h"

using menu::ResultsStore;

namespace {

// The arguments come in the order a results line writes them after its kind: end(EndKind::Won,
// 1880, 10) is what "won 1880 10" reads back as.
PlayEnd end(EndKind kind, int tick, int health) {
    PlayEnd e;
    e.kind = kind;
    e.tick = tick;
    e.health = health;
    return e;
}

// A file that cannot be opened comes back as "", the same as an empty one. Equal results before
// and after an offer therefore mean unchanged bytes only where there was content to begin with.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The run agrees with its own end: one default input for each tick, so a run ending at tick 300
// holds 300 of them. The hash is what the store files it under; the course name is the same for
// all runs made here.
replay::Replay run(std::uint32_t hash, const PlayEnd& e) {
    replay::Replay r;
    r.courseHash = hash;
    r.courseName = "mine.map";
    r.end = e;
    // The tick must not be negative: the cast would turn -1 into the largest size and the assign
    // would fail.
    r.ticks.assign(static_cast<std::size_t>(e.tick), rules::TickInput{});
    return r;
}

// A failed parse is reported with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The map comes back even so, and the caller's comparison still runs.
std::map<std::uint32_t, PlayEnd> resultsIn(const std::string& path) {
    std::map<std::uint32_t, PlayEnd> results;
    std::string error;
    EXPECT_TRUE(menu::parseResults(slurp(path), path, results, &error)) << error;
    return results;
}

// The end kept in a replay file; Quit when it cannot be read.
PlayEnd replayEnd(const std::string& path) {
    replay::Replay kept;
    std::string error;
    // The callers expect a win or a loss, so an unreadable replay fails their comparison without a
    // separate check.
    if (!replay::readFile(path, kept, &error)) return PlayEnd();
    return kept.end;
}

// While it lives, no file of this process grows past bytes: a write fails
// then, root's too, where a folder's permissions would let root through.
class FileSizeLimit {
public:
    // The old limit and handler are kept for the destructor. The limit belongs to the whole
    // process, so it also binds other threads and any test output sent to a regular file: keep the
    // object's scope down to the one call under test.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit limit = before;
        // Only the soft limit comes down. The hard one stays as it was, so the destructor may
        // raise the soft one again without special rights.
        limit.rlim_cur = bytes;
        // Ignored, the signal leaves the write to fail with EFBIG.
        previous = std::signal(SIGXFSZ, SIG_IGN);
        // Lowered only once the signal is ignored; the other way round, a write in between could
        // end the process by SIGXFSZ.
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in the opposite order to the constructor: the limit goes back up before the signal
    // can be deadly again.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
    }
    // A copy would put the old limit back when it died, while the first object was still meant to
    // hold it down.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before;
    void (*previous)(int);
};

// A store over a folder two levels into a scratch directory (neither level
// there yet), not yet loaded.
class ResultsStoreTest : public ::testing::Test {
protected:
    // The order of these members matters: folder is built from dir.path, resultsFile and store
    // from folder. Destruction runs backwards, so the store is gone before the scratch directory.
    fixtures::ScratchDir dir;
    const std::string folder = dir.path + "/data/canyon-run";
    const std::string resultsFile = folder + "/results.cfg";
    std::vector<std::string> messages;
    // Each test calls load itself, so it can first put a results file in place or let a second
    // store read the same state.
    ResultsStore store{folder};
};

}  // namespace

// a: the new run, b: the stored one.
TEST(IsBetter, WinOverLossMoreHealthBetweenWinsFurtherBetweenLosses) {
    struct Case {
        PlayEnd a, b;
        bool better;
    };
    // A tie is not better, so an equal run leaves the stored one standing. Between wins the tick
    // does not count: 800 against 900, both with health 7, is false. A quit beats neither a loss
    // nor another quit, even at tick 90 against 10.
    const Case cases[] = {
        {end(EndKind::Won, 900, 1), end(EndKind::Lost, 100, 0), true},
        {end(EndKind::Lost, 1000, 0), end(EndKind::Won, 900, 1), false},
        {end(EndKind::Won, 900, 8), end(EndKind::Won, 900, 7), true},
        {end(EndKind::Won, 900, 7), end(EndKind::Won, 900, 8), false},
        {end(EndKind::Won, 900, 7), end(EndKind::Won, 900, 7), false},
        {end(EndKind::Won, 800, 7), end(EndKind::Won, 900, 7), false},
        // 14.55 s against 13.21 s: the one that got further.
        {end(EndKind::Lost, 873, 0), end(EndKind::Lost, 793, 0), true},
        {end(EndKind::Lost, 793, 0), end(EndKind::Lost, 873, 0), false},
        {end(EndKind::Lost, 873, 0), end(EndKind::Lost, 873, 0), false},
        {end(EndKind::Quit, 10, 10), end(EndKind::Lost, 400, 0), false},
        {end(EndKind::Lost, 400, 0), end(EndKind::Quit, 10, 10), true},
        {end(EndKind::Quit, 90, 10), end(EndKind::Quit, 10, 10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.a) + " vs " + describe(c.b));
        EXPECT_EQ(menu::isBetter(c.a, c.b), c.better);
    }
}

TEST(ResultsFile, ReadsWhatItWritesAndRefusesAnythingElse) {
    // The two hashes sit at the edges of the eight hex digits: one needs its leading zero kept,
    // the other uses all 32 bits. One win and one loss cover both words of the format.
    std::map<std::uint32_t, PlayEnd> results = {{0x0badf00du, end(EndKind::Won, 1880, 10)},
                                                {0xffffffffu, end(EndKind::Lost, 77, 0)}};
    std::map<std::uint32_t, PlayEnd> back;
    std::string error;
    ASSERT_TRUE(menu::parseResults(menu::formatResults(results), "r", back, &error)) << error;
    EXPECT_EQ(back, results);

    struct Case {
        const char* text;
        const char* fault;
    };
    const Case bad[] = {
        {"0badf00d = won 1880\n", "line 1: not"},
        {"# fine\n0BADF00D = won 1880 10\n", "line 2: not"},
        {"0badf00d = tied 1880 10\n", "won or lost"},
        {"0badf00d = won 5000 10\n", "out of range"},
        {"0badf00d = won 100 11\n", "out of range"},
        {"0badf00d = lost 100 3\n", "does not fit"},
        {"0badf00d = won 100 0\n", "does not fit"},
        {"0badf00d = won 1 1\n0badf00d = won 1 2\n", "line 2: a second line"},
        {"0badf00d = won -1 1\n", "out of range"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(menu::parseResults(c.text, "r.cfg", back, &error));
        EXPECT_NE(error.find("r.cfg: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        // In the first round the map still holds the two results read back above, so this shows
        // that a refused text clears the map and does not merely leave it untouched.
        EXPECT_TRUE(back.empty());
    }
    // One byte over the cap. The text is a single long comment, which would be accepted at a
    // smaller size, so only the length can be the reason for the refusal.
    EXPECT_FALSE(
        menu::parseResults(std::string(menu::kMaxResultsBytes + 1, '#'), "r", back, &error));
    // Blank lines, spaces, a carriage return and comments add up to a valid file with no results,
    // which is different from a damaged one.
    EXPECT_TRUE(menu::parseResults("\n  \r\n# only comments\n", "r", back, &error));
}

TEST_F(ResultsStoreTest, KeepsABetterRunAndLeavesAWorseOneOut) {
    store.load(messages);
    EXPECT_TRUE(messages.empty());
    const std::uint32_t hash = 0x12345678u;
    EXPECT_EQ(store.best(hash), nullptr);
    // The path is worked out from the hash alone, as eight hex digits, and is given even though no
    // replay is there yet.
    EXPECT_EQ(store.bestReplayPath(hash), folder + "/best/12345678.replay");

    std::string error;
    // Nothing is stored for this course, yet a quit is still turned down: having no best does not
    // make every run better.
    EXPECT_EQ(store.offer(run(hash, end(EndKind::Quit, 50, 10)), &error),
              ResultsStore::Offer::NotBetter);
    EXPECT_FALSE(std::ifstream(folder + "/results.cfg").good()) << "a quit writes nothing";

    ASSERT_EQ(store.offer(run(hash, end(EndKind::Won, 300, 7)), &error), ResultsStore::Offer::Saved)
        << error;
    replay::Replay kept;
    ASSERT_TRUE(replay::readFile(store.bestReplayPath(hash), kept, &error)) << error;
    EXPECT_EQ(kept.end, end(EndKind::Won, 300, 7));
    const std::string resultsBefore = slurp(folder + "/results.cfg");
    const std::string replayBefore = slurp(store.bestReplayPath(hash));

    // Health 6 against the stored 7. Both files are compared byte for byte with the copies taken
    // above, so even a rewrite with other contents would show.
    EXPECT_EQ(store.offer(run(hash, end(EndKind::Won, 300, 6)), &error),
              ResultsStore::Offer::NotBetter);
    EXPECT_EQ(slurp(folder + "/results.cfg"), resultsBefore);
    EXPECT_EQ(slurp(store.bestReplayPath(hash)), replayBefore);

    EXPECT_EQ(store.offer(run(hash, end(EndKind::Won, 300, 9)), &error),
              ResultsStore::Offer::Saved);
    // A second store has only the disk to go by, so this shows the result was written and not just
    // remembered.
    ResultsStore again(folder);
    again.load(messages);
    EXPECT_TRUE(messages.empty());
    ASSERT_NE(again.best(hash), nullptr);
    EXPECT_EQ(*again.best(hash), end(EndKind::Won, 300, 9));
}

TEST_F(ResultsStoreTest, ADamagedFileIsSaidOnceUsedAsEmptyAndNeverOverwritten) {
    // mkdir makes one level at a time, and the fixture's folder is two levels below a directory
    // that has neither.
    mkdir((dir.path + "/data").c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    // The first line is valid by itself. That best finds nothing for 0badf00d below shows that one
    // bad line discards the whole file, not just that line.
    const std::string damaged = "0badf00d = won 1880 10\ngarbage\n";
    fixtures::writeFile(folder + "/results.cfg", damaged);
    store.load(messages);
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests for a prefix: the message
    // opens with the name of the store's folder.
    EXPECT_EQ(messages[0].rfind("canyon-run: ", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find("results.cfg: line 2"), std::string::npos) << messages[0];
    EXPECT_EQ(store.best(0x0badf00du), nullptr);
    std::string error;
    // With no best in memory this win would normally be saved. Because load found the file
    // damaged, the offer is turned down as NotBetter; damage first met during an offer gives
    // Failed instead, as a later test shows.
    EXPECT_EQ(store.offer(run(1u, end(EndKind::Won, 300, 9)), &error),
              ResultsStore::Offer::NotBetter);
    EXPECT_EQ(slurp(folder + "/results.cfg"), damaged);
    EXPECT_FALSE(std::ifstream(store.bestReplayPath(1u)).good());
}

TEST(ResultsStore, AFailedWriteIsSaidAndTheOldBestStands) {
    fixtures::ScratchDir dir;
    // A plain file in the middle of the path stops the folder from being made whatever the user's
    // rights, so the test works for root too.
    fixtures::writeFile(dir.path + "/blocker", "a file where the folder should be");
    ResultsStore store(dir.path + "/blocker/canyon-run");
    std::string error;
    EXPECT_EQ(store.offer(run(7u, end(EndKind::Won, 300, 9)), &error), ResultsStore::Offer::Failed);
    EXPECT_FALSE(error.empty());
    // The new best enters memory only with a successful save; after a failed one the store still
    // knows nothing of course 7.
    EXPECT_EQ(store.best(7u), nullptr);
}

TEST_F(ResultsStoreTest, AStoredShorterLossIsBeatenByALongerOne) {
    mkdir((dir.path + "/data").c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    fixtures::writeFile(resultsFile, "0badf00d = lost 793 0\n");
    store.load(messages);
    std::string error;
    // Both sides of the stored tick 793 are tried: 700 got less far and is turned down, 873 got
    // further and is saved.
    EXPECT_EQ(store.offer(run(0x0badf00du, end(EndKind::Lost, 700, 0)), &error),
              ResultsStore::Offer::NotBetter);
    ASSERT_EQ(store.offer(run(0x0badf00du, end(EndKind::Lost, 873, 0)), &error),
              ResultsStore::Offer::Saved)
        << error;
    // The newline in front makes this match a whole line, and so also expects something written
    // above the first result.
    EXPECT_NE(slurp(resultsFile).find("\n0badf00d = lost 873 0\n"), std::string::npos)
        << slurp(resultsFile);
    EXPECT_EQ(replayEnd(store.bestReplayPath(0x0badf00du)), end(EndKind::Lost, 873, 0));
}

// The results file cannot be replaced (no file may grow past a few dozen
// bytes, the staged replay's size): the better run must not have replaced
// the best replay either, or "Watch best run" would show a run the results
// do not know.
TEST_F(ResultsStoreTest, AResultsFileThatCannotBeWrittenLeavesTheBestReplayAlone) {
    store.load(messages);
    const std::uint32_t hash = 0xabcdef01u;
    std::string error;
    ASSERT_EQ(store.offer(run(hash, end(EndKind::Won, 300, 7)), &error), ResultsStore::Offer::Saved)
        << error;
    const std::string resultsBefore = slurp(resultsFile);
    const std::string replayBefore = slurp(store.bestReplayPath(hash));
    // The limit below has to fall between the two sizes. With a replay of 40 bytes it would be 50,
    // and the results file would have to be over 60: the staged replay still fits, and the results
    // file is the write that fails.
    ASSERT_LT(replayBefore.size() + 20, resultsBefore.size());

    // Declared outside the block so that the limit is lifted before the answer is checked and any
    // failure is printed.
    ResultsStore::Offer answer;
    {
        const FileSizeLimit limit(replayBefore.size() + 10);
        answer = store.offer(run(hash, end(EndKind::Won, 300, 9)), &error);
    }
    EXPECT_EQ(answer, ResultsStore::Offer::Failed);
    EXPECT_NE(error.find("results.cfg"), std::string::npos) << error;
    EXPECT_EQ(slurp(resultsFile), resultsBefore);
    EXPECT_EQ(slurp(store.bestReplayPath(hash)), replayBefore);
    // The replay is staged under this name before it takes the place of the best one, so a failed
    // offer has to remove it again.
    EXPECT_FALSE(std::ifstream(store.bestReplayPath(hash) + ".new").good()) << "left behind";
    ASSERT_NE(store.best(hash), nullptr);
    EXPECT_EQ(*store.best(hash), end(EndKind::Won, 300, 7));
}

// Found so only when a run is offered: the file is left as it is, the best
// replay too, and the offer says why.
TEST_F(ResultsStoreTest, AResultsFileUnreadableAtTheOfferIsLeftAloneAndSaid) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // path of the results file and spoils that file or its lock.
        void (*spoil)(const std::string& results);
        const char* fault;
    };
    const Case cases[] = {
        {"damaged",
         [](const std::string& results) {
             fixtures::writeFile(results, "abcdef01 = won 300 7\nhalf a line\n");
         },
         "results.cfg: line 2: not"},
        {"too large",
         [](const std::string& results) {
             fixtures::writeFile(results, std::string(menu::kMaxResultsBytes + 1, '#'));
         },
         "results.cfg: larger than"},
        {"a folder",
         [](const std::string& results) {
             std::remove(results.c_str());
             mkdir(results.c_str(), 0700);
             fixtures::writeFile(results + "/keep", "so that nothing can rename over it");
         },
         "results.cfg: Is a directory"},
        {"its lock a folder",
         [](const std::string& results) {
             // Here the results file itself stays good. The offer has to fail on the lock alone,
             // before it trusts what it could read.
             const std::string lock = vorn::FileLock::lockPath(results);
             std::remove(lock.c_str());
             mkdir(lock.c_str(), 0700);
         },
         "cannot lock"},
    };
    const std::uint32_t hash = 0xabcdef01u;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that what one case spoils cannot affect the next.
        fixtures::ScratchDir scratch;
        ResultsStore mine(scratch.path);
        // Loaded while all is well: the damage comes later, and only the offer's own fresh look at
        // the file can find it.
        mine.load(messages);
        std::string error;
        ASSERT_EQ(mine.offer(run(hash, end(EndKind::Won, 300, 7)), &error),
                  ResultsStore::Offer::Saved)
            << error;
        const std::string results = scratch.path + "/results.cfg";
        c.spoil(results);
        const std::string spoilt = slurp(results);
        const std::string replayBefore = slurp(mine.bestReplayPath(hash));

        EXPECT_EQ(mine.offer(run(hash, end(EndKind::Won, 300, 9)), &error),
                  ResultsStore::Offer::Failed);
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_EQ(slurp(results), spoilt);
        EXPECT_EQ(slurp(mine.bestReplayPath(hash)), replayBefore);
        EXPECT_FALSE(std::ifstream(mine.bestReplayPath(hash) + ".new").good()) << "left behind";
        // Memory keeps the 7 that was saved before the damage; the refused 9 must not show up as
        // the best.
        ASSERT_NE(mine.best(hash), nullptr);
        EXPECT_EQ(*mine.best(hash), end(EndKind::Won, 300, 7));
    }
}

// Two copies of the game, each with the results it read at its start: each
// offer is measured against the file as it is then, and keeps the other's
// lines and replays.
TEST_F(ResultsStoreTest, TwoStoresOnOneFolderKeepEachOthersResults) {
    // Both stores load before either has written, so each starts out with no results and can learn
    // of the other's only through an offer.
    ResultsStore other(folder);
    store.load(messages);
    other.load(messages);
    std::string error;
    ASSERT_EQ(store.offer(run(1u, end(EndKind::Won, 300, 7)), &error), ResultsStore::Offer::Saved)
        << error;
    // Another course: the first copy's line stays, and this copy learns it.
    ASSERT_EQ(other.offer(run(2u, end(EndKind::Won, 400, 9)), &error), ResultsStore::Offer::Saved)
        << error;
    EXPECT_EQ(resultsIn(resultsFile),
              (std::map<std::uint32_t, PlayEnd>{{1u, end(EndKind::Won, 300, 7)},
                                                {2u, end(EndKind::Won, 400, 9)}}));
    // This store neither offered course 1 nor loaded again: it took the line in when its own offer
    // for course 2 read the file.
    ASSERT_NE(other.best(1u), nullptr);
    EXPECT_EQ(*other.best(1u), end(EndKind::Won, 300, 7));

    // The same course: the second copy betters the first one's result...
    ASSERT_EQ(other.offer(run(1u, end(EndKind::Won, 300, 9)), &error), ResultsStore::Offer::Saved)
        << error;
    // ...and the first copy's next run, better than what it read, is not
    // better than what is there now.
    EXPECT_EQ(store.offer(run(1u, end(EndKind::Won, 300, 8)), &error),
              ResultsStore::Offer::NotBetter);
    EXPECT_EQ(resultsIn(resultsFile),
              (std::map<std::uint32_t, PlayEnd>{{1u, end(EndKind::Won, 300, 9)},
                                                {2u, end(EndKind::Won, 400, 9)}}));
    EXPECT_EQ(replayEnd(store.bestReplayPath(1u)), end(EndKind::Won, 300, 9));
    EXPECT_EQ(replayEnd(store.bestReplayPath(2u)), end(EndKind::Won, 400, 9));
    // The first store's last offer was turned down, yet it has learnt course 2 and the better
    // result for course 1: an offer refreshes memory from the file even when it saves nothing.
    ASSERT_NE(store.best(2u), nullptr);
    EXPECT_EQ(*store.best(1u), end(EndKind::Won, 300, 9));
    EXPECT_EQ(*store.best(2u), end(EndKind::Won, 400, 9));
}

// Another copy holds the lock (a thread here: each lock opens its own lock
// file, so it waits as another process would) and keeps a result meanwhile.
TEST_F(ResultsStoreTest, AnOfferWaitsForTheLockAndKeepsWhatWasWrittenMeanwhile) {
    store.load(messages);
    std::string fault;
    // No offer has run yet to make the folder, so the test makes it before taking the lock and
    // writing there.
    ASSERT_TRUE(vorn::FileBytes::makeFolders(folder, &fault)) << fault;
    // Held through a pointer so that the lock can be let go in the middle of the test, with reset.
    auto otherCopy = std::make_unique<vorn::FileLock>(resultsFile);
    ASSERT_TRUE(otherCopy->held()) << otherCopy->fault();

    // Atomic because this thread polls it while the other runs. The answer and error are plain
    // variables, and may be read only after join.
    std::atomic<bool> done{false};
    ResultsStore::Offer answer = ResultsStore::Offer::NotBetter;
    std::string error;
    std::thread offering([&] {
        answer = store.offer(run(1u, end(EndKind::Won, 300, 9)), &error);
        done = true;
    });
    // Ends as soon as the offer is seen waiting for the lock or, wrongly, has finished. Without
    // the second condition an offer that ignored the lock would only show as a timeout.
    const bool settled = fixtures::waitUntil(
        [&] { return done || fixtures::lockAwaited(vorn::FileLock::lockPath(resultsFile)); });
    // Sampled before the lock is released, since from then on the offer is free to finish.
    const bool doneWhileHeld = done;
    // Written while the lock is held, as another copy would. The outcome is only noted here: an
    // ASSERT that returned now would destroy a running thread and end the whole test program.
    const bool wrote = vorn::FileBytes::writeAtomic(
        resultsFile, menu::formatResults({{2u, end(EndKind::Lost, 500, 0)}}), &fault);
    // The release must come before join, or the two threads would wait for each other for good.
    otherCopy.reset();
    offering.join();

    EXPECT_TRUE(settled);
    EXPECT_FALSE(doneWhileHeld) << "the offer did not wait for the lock";
    ASSERT_TRUE(wrote) << fault;
    ASSERT_EQ(answer, ResultsStore::Offer::Saved) << error;
    // Course 2 survives only if the offer reads the file after it gets the lock; a copy read
    // before the wait would have written it away.
    EXPECT_EQ(resultsIn(resultsFile),
              (std::map<std::uint32_t, PlayEnd>{{1u, end(EndKind::Won, 300, 9)},
                                                {2u, end(EndKind::Lost, 500, 0)}}));
    ASSERT_NE(store.best(2u), nullptr);
    EXPECT_EQ(*store.best(2u), end(EndKind::Lost, 500, 0));
}

TEST(CourseList, ShippedFirstThenTheOwnSortedWithWhyForTheUnreadable) {
    fixtures::ScratchDir dir;
    const std::vector<int> open(20 * 30, 0);
    fixtures::writeFile("test.map", fixtures::mapBytes(20, 30, "tiles.bmp", open));
    fixtures::writeFile("meadow.map", fixtures::mapBytes(20, 30, "tiles.bmp", open));
    mkdir("own", 0700);
    fixtures::writeFile("own/zeta.map",
                        fixtures::mapBytes(20, 12, "tiles.bmp", std::vector<int>(20 * 12, 0)));
    fixtures::writeFile("own/alpha.map",
                        fixtures::mapBytes(20, 40, "tiles.bmp", std::vector<int>(20 * 40, 0)));
    fixtures::writeFile("own/empty.map", fixtures::mapBytes(0, 0, "tiles.bmp", {}));
    fixtures::writeFile("own/notes.txt", "not a course");
    // A course with its own sheet is a folder of its name; an unfinished
    // install is hidden.
    mkdir("own/beta", 0700);
    fixtures::writeFile("own/beta/beta.map", fixtures::mapBytes(20, 30, "rock.bmp", open));
    mkdir("own/loose", 0700);
    // A folder counts as a course only through a map of the folder's own name, so loose/other.map
    // is not listed, while beta/beta.map above is.
    fixtures::writeFile("own/loose/other.map", fixtures::mapBytes(20, 30, "tiles.bmp", open));
    mkdir("own/.pack-x1y2z3", 0700);
    fixtures::writeFile("own/.pack-x1y2z3/course.map", fixtures::mapBytes(20, 30, "t.bmp", open));
    fixtures::writeFile("own/.hidden.map", fixtures::mapBytes(20, 30, "tiles.bmp", open));
    // A picture renamed, and a map one cell short: neither is a course here.
    fixtures::writeFile("own/broken.map", fixtures::otherKinds().front().bytes);
    fixtures::writeFile("own/cut.map", fixtures::mapBytes(20, 30, "tiles.bmp", {1, 2, 3}));
    const std::vector<menu::CourseEntry> courses = menu::listCourses("", "own");
    std::vector<std::string> names;
    for (const menu::CourseEntry& c : courses) names.push_back(c.name);
    // The five shipped names keep their fixed order; the player's own follow alphabetically,
    // whether they are files or folders. Unreadable maps stay in the list with a fault, but the
    // text file, the hidden entries and the loose folder are left out. The indexes below rely on
    // this order: 5 is alpha, 7 broken, 8 cut, 9 empty.
    EXPECT_EQ(names, (std::vector<std::string>{"test", "meadow", "gauntlet", "rockslide", "icefall",
                                               "alpha", "beta", "broken", "cut", "empty", "zeta"}));
    EXPECT_TRUE(courses[0].playable);
    EXPECT_EQ(courses[0].rows, 30);
    EXPECT_FALSE(courses[2].playable) << "gauntlet.map is missing here";
    EXPECT_EQ(courses[2].fault, "No such file or directory");
    EXPECT_EQ(courses[5].rows, 40);
    EXPECT_EQ(courses[5].path, "own/alpha.map");
    EXPECT_EQ(courses[6].path, "own/beta/beta.map");
    EXPECT_FALSE(courses[7].playable);
    EXPECT_EQ(courses[7].fault, "is a PNG image, not a map file");
    EXPECT_FALSE(courses[8].playable);
    // A cell takes one byte and the rest of the file 21: three cells make 24 bytes, and the 20 x
    // 30 = 600 the map claims would make 621.
    EXPECT_EQ(courses[8].fault, "not a map file: 24 bytes; a 20 x 30 map has 621");
    EXPECT_FALSE(courses[9].playable);
    EXPECT_EQ(courses[9].fault, "an empty course");
    EXPECT_EQ(courses[0].hash, courses[1].hash) << "the same cells, the same course";
    EXPECT_NE(courses[0].hash, courses[5].hash);
    // A missing folder of own courses is no error; just the five shipped entries remain.
    EXPECT_EQ(menu::listCourses("", "missing-folder").size(), 5u);
}

TEST(ParCache, WorksOutTheFewestCrashesOnceACourse) {
    fixtures::ScratchDir dir;
    std::vector<int> open(20 * 30, 0);
    std::vector<int> walled = open;
    // Cells run row by row, 20 to a row, so 20 * 20 + c covers indexes 400 to 419: all of row 20,
    // counted from 0.
    for (int c = 0; c < 20; ++c) walled[20 * 20 + c] = 95;  // a solid row, no way round
    fixtures::writeFile("open.map", fixtures::mapBytes(20, 30, "tiles.bmp", open));
    fixtures::writeFile("walled.map", fixtures::mapBytes(20, 30, "tiles.bmp", walled));
    menu::ParCache pars;
    // A course nobody has asked for answers the same as one still being worked out.
    EXPECT_EQ(pars.par(1u), menu::ParCache::kPending);
    pars.request(1u, "open.map");
    pars.request(2u, "walled.map");
    pars.request(3u, "missing.map");
    // The work goes on in another thread, so the test polls. The deadline turns a check that never
    // ends into a failed comparison below instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((pars.par(1u) == menu::ParCache::kPending || pars.par(2u) == menu::ParCache::kPending ||
            pars.par(3u) == menu::ParCache::kPending) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(pars.par(1u), 0);
    // The wall is one row thick and spans the full width, so a single crash gets through it. A map
    // that cannot be read counts as unfinishable and does not stay pending.
    EXPECT_EQ(pars.par(2u), 1);
    EXPECT_EQ(pars.par(3u), menu::ParCache::kUnfinishable);
}

TEST(ParCache, QuitsWithChecksStillWaiting) {
    fixtures::ScratchDir dir;
    fixtures::writeFile("open.map",
                        fixtures::mapBytes(20, 255, "tiles.bmp", std::vector<int>(20 * 255, 0)));
    // Declared after the scratch directory and so destroyed before it: the worker has stopped by
    // the time the map is removed.
    menu::ParCache pars;
    // Requests are told apart by hash, not by path, so the same long map under 50 hashes gives 50
    // checks, far more than can be done before the test returns.
    for (std::uint32_t hash = 1; hash <= 50; ++hash) pars.request(hash, "open.map");
    // The destructor stops the check in hand and drops the rest.
}
