// The verdict the editor shows as a course is built: its words, the route
// and the gap it marks, and the worker that keeps only the newest change's
// check.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Verdict.h"

namespace {

// rows of open canyon (columns 4..15 open), '#' rows replaced as given.
vorn::MapContents canyon(int rows, std::vector<std::pair<int, std::string>> changes = {}) {
    vorn::MapContents course;
    course.width = 20;
    course.height = rows;
    std::vector<std::string> lines(rows, "####............####");
    for (const auto& [row, text] : changes) lines[row] = text;
    for (const std::string& line : lines) {
        for (char c : line) course.cells.push_back(c == '#' ? 97 : 0);
    }
    return course;
}

std::vector<std::pair<int, std::string>> walls(int first, int count, int every) {
    std::vector<std::pair<int, std::string>> rows;
    for (int i = 0; i < count; ++i) rows.push_back({first + every * i, "####################"});
    return rows;
}

editor::Verdict waitFor(const editor::VerdictWorker& worker, int revision) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (worker.latestRevision() != revision && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return worker.latest();
}

}  // namespace

TEST(Verdict, SaysTheParOrTheRowNoRunGetsPast) {
    const editor::Verdict open = editor::judge(canyon(40), 1);
    EXPECT_TRUE(open.finishable);
    EXPECT_EQ(editor::verdictWords(open), "finishable, par 0");
    EXPECT_EQ(open.stuckRow, -1);

    const editor::Verdict two = editor::judge(canyon(40, walls(12, 2, 10)), 2);
    EXPECT_EQ(editor::verdictWords(two), "finishable, par 2");
    ASSERT_EQ(two.crashes.size(), 2u);

    const editor::Verdict closed = editor::judge(canyon(90, walls(12, 10, 6)), 3);
    EXPECT_FALSE(closed.finishable);
    EXPECT_EQ(editor::verdictWords(closed), "not finishable: no way past row 66");
}

// The route is the craft's x tick by tick, and it goes through the gap it
// names as the narrowest.
TEST(Verdict, TheRoutePassesTheNarrowestGap) {
    const editor::Verdict verdict = editor::judge(canyon(40, {{20, "#######.############"}}), 1);
    ASSERT_TRUE(verdict.finishable);
    EXPECT_EQ(verdict.narrowest.cells, 1);
    EXPECT_EQ(verdict.narrowest.row, 20);
    EXPECT_EQ(verdict.narrowest.firstColumn, 7);
    bool through = false;
    for (int tick = 0; tick < static_cast<int>(verdict.route.size()); ++tick) {
        const int top = 256 + 4 * tick;
        if (top / 32 == 20 || top / 32 + 1 == 20)
            through = through || verdict.route[tick] == 7 * 32;
        EXPECT_GE(verdict.route[tick], 128);
        EXPECT_LE(verdict.route[tick], 480);
    }
    EXPECT_TRUE(through);
}

// A newer change stops the check of an older one: only the newest verdict
// is ever the worker's last, and one that is asked for alone arrives.
TEST(Verdict, TheNewestChangeIsTheOneChecked) {
    editor::VerdictWorker worker;
    EXPECT_EQ(worker.latestRevision(), -1);
    const vorn::MapContents open = canyon(255);
    const vorn::MapContents closed = canyon(255, walls(20, 10, 6));
    for (int revision = 1; revision <= 20; ++revision) {
        worker.ask(revision % 2 == 0 ? closed : open, revision);
    }
    const editor::Verdict last = waitFor(worker, 20);
    EXPECT_EQ(last.revision, 20);
    EXPECT_FALSE(last.finishable);
    worker.ask(open, 21);
    EXPECT_TRUE(waitFor(worker, 21).finishable);
}

TEST(Verdict, QuitsWithACheckInHand) {
    const auto began = std::chrono::steady_clock::now();
    {
        editor::VerdictWorker worker;
        worker.ask(canyon(255), 1);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
}
