// Hundreds of generated courses a difficulty, each proven by the course
// checker afresh: every one finishable with its par in the band, none the
// plain course of the last resort. The same courses are measured for variety
// (what repeats within and across courses, the themes' shares, how dense the
// obstacles are and how wide the gaps), and the numbers are printed.
//
// A program of its own (ctest label "sweep"), its courses made on several
// threads: it takes tens of seconds, which the unit suite should not (a few
// minutes under the sanitizers, which build it with fewer seeds).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "CourseCells.h"
#include "CourseCheck.h"
#include "CourseGenerator.h"
#include "Rules.h"
#include "Terrain.h"

namespace {

using generate::Difficulty;

#ifndef SWEEP_SEEDS
#define SWEEP_SEEDS 300
#endif
const int kSeeds = SWEEP_SEEDS;
const int kWindow = 8;  // rows: a screenful is 15, a pattern one would notice repeat about half
// Obstacle cells a window needs for its layout to count as one: a window of a
// rock or two matches others by chance.
const int kLayoutSolids = 8;
// Rows with obstacles a window needs to count as a pattern: a window of one
// wall matches the other windows of the same wall, whoever made them.
const int kPatternRows = 3;
const int kLaneFirst = check::laneOf(0).firstColumn;
const int kLaneLast = check::laneOf(0).lastColumn;
const int kLaneColumns = kLaneLast - kLaneFirst + 1;

struct Made {
    generate::Course course;
    int checkedPar = -1;
    int narrowest = 0;  // the narrowest gap the best run passes, in cells
};

std::vector<Made> makeAll(Difficulty difficulty) {
    std::vector<Made> made(kSeeds);
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < kSeeds; i = next++) {
            generate::Request request;
            request.seed = static_cast<std::uint64_t>(i + 1);
            request.difficulty = difficulty;
            made[i].course = generate::generateCourse(request);
            rules::CourseCells cells;
            cells.set(generate::kColumns, made[i].course.rows, made[i].course.cells);
            const check::Result result = check::checkCourse(cells);
            made[i].checkedPar = result.finishable ? static_cast<int>(result.crashes.size()) : -1;
            made[i].narrowest = result.narrowest.cells;
        }
    };
    const unsigned threads = std::max(1u, std::min(6u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::thread& thread : pool) thread.join();
    return made;
}

bool inStretch(const generate::Course& course, int row) {
    return course.themeOfRow[static_cast<std::size_t>(row)] >= 0;
}

int cellAt(const generate::Course& course, int column, int row) {
    return course.cells[static_cast<std::size_t>(row * generate::kColumns + column)];
}

std::string laneCells(const generate::Course& course, int row) {
    std::string text;
    for (int column = kLaneFirst; column <= kLaneLast; ++column) {
        text += static_cast<char>(cellAt(course, column, row));
    }
    return text;
}

std::string laneSolids(const generate::Course& course, int row) {
    std::string text;
    for (int column = kLaneFirst; column <= kLaneLast; ++column) {
        text += rules::isSolid(cellAt(course, column, row)) ? '#' : '.';
    }
    return text;
}

double shareOf(long part, long whole) { return whole == 0 ? 0.0 : 100.0 * part / whole; }

// What the numbers of one difficulty came to.
struct Variety {
    double repeatedWindows = 0;        // % of windows whose cells another window has
    double repeatedLayoutsAcross = 0;  // % of obstacle layouts another window has
    double repeatedLayoutsWithin = 0;  // % of obstacle layouts repeated in their own course
    double repeatedPatterns = 0;       // % of layouts of kPatternRows found in another window
    std::map<int, long> themeRows;
    long stretchRows = 0;
};

long repeatedIn(const std::map<std::string, int>& counts) {
    long repeated = 0;
    for (const auto& [key, count] : counts) repeated += count > 1 ? count : 0;
    return repeated;
}

long totalOf(const std::map<std::string, int>& counts) {
    long total = 0;
    for (const auto& [key, count] : counts) total += count;
    return total;
}

template <class Map>
void printShares(const char* what, const Map& counts, long whole) {
    std::printf("  %s:", what);
    for (const auto& [key, count] : counts) std::printf(" %d %.0f%%", key, shareOf(count, whole));
    std::printf("\n");
}

Variety measure(const std::vector<Made>& made, Difficulty difficulty) {
    Variety variety;
    std::set<std::string> rowLayouts;
    std::map<std::string, int> windows;
    std::map<std::string, int> layouts;
    std::map<std::string, int> patterns;
    long layoutsWithin = 0;
    std::vector<int> densities;
    std::map<int, long> pars;
    std::map<int, long> narrowest;
    int redrawn = 0;
    for (const Made& one : made) {
        const generate::Course& course = one.course;
        pars[course.par] += 1;
        narrowest[std::min(one.narrowest, 5)] += 1;
        redrawn += course.draws > 1 ? 1 : 0;
        long solids = 0;
        long ownRows = 0;
        std::map<std::string, int> ownLayouts;
        for (int row = 0; row < course.rows; ++row) {
            if (!inStretch(course, row)) continue;
            variety.stretchRows += 1;
            ownRows += 1;
            variety.themeRows[course.themeOfRow[static_cast<std::size_t>(row)]] += 1;
            const std::string mask = laneSolids(course, row);
            rowLayouts.insert(mask);
            solids += std::count(mask.begin(), mask.end(), '#');
            if (row + kWindow > course.rows || !inStretch(course, row + kWindow - 1)) continue;
            std::string cells;
            std::string layout;
            int rowsWithObstacles = 0;
            for (int r = row; r < row + kWindow; ++r) {
                cells += laneCells(course, r);
                const std::string rowLayout = laneSolids(course, r);
                layout += rowLayout;
                rowsWithObstacles += rowLayout.find('#') != std::string::npos ? 1 : 0;
            }
            windows[cells] += 1;
            if (std::count(layout.begin(), layout.end(), '#') < kLayoutSolids) continue;
            layouts[layout] += 1;
            ownLayouts[layout] += 1;
            if (rowsWithObstacles >= kPatternRows) patterns[layout] += 1;
        }
        layoutsWithin += repeatedIn(ownLayouts);
        densities.push_back(static_cast<int>(solids * 1000 / std::max(1L, ownRows * kLaneColumns)));
    }
    variety.repeatedWindows = shareOf(repeatedIn(windows), totalOf(windows));
    variety.repeatedLayoutsAcross = shareOf(repeatedIn(layouts), totalOf(layouts));
    variety.repeatedLayoutsWithin = shareOf(layoutsWithin, totalOf(layouts));
    variety.repeatedPatterns = shareOf(repeatedIn(patterns), totalOf(patterns));

    std::sort(densities.begin(), densities.end());
    long sum = 0;
    for (int d : densities) sum += d;
    std::printf("%s, %d courses of %d rows (%ld rows of stretches):\n",
                generate::difficultyName(difficulty), kSeeds, generate::kDefaultRows,
                variety.stretchRows);
    printShares("par", pars, kSeeds);
    std::printf("  drawn more than once: %d courses\n", redrawn);
    printShares("narrowest gap of the best run, cells (5: 5 or more)", narrowest, kSeeds);
    std::printf("  obstacle layouts of a row: %zu of 4096\n", rowLayouts.size());
    std::printf("  %d-row windows: %ld; with the cells of another: %.2f%%\n", kWindow,
                totalOf(windows), variety.repeatedWindows);
    std::printf(
        "  their obstacle layouts (%d or more obstacles): %ld; found in another window: "
        "%.2f%%, in another of the same course: %.2f%%\n",
        kLayoutSolids, totalOf(layouts), variety.repeatedLayoutsAcross,
        variety.repeatedLayoutsWithin);
    std::printf(
        "  of them with obstacles in %d rows or more: %ld; found in another window: "
        "%.2f%%\n",
        kPatternRows, totalOf(patterns), variety.repeatedPatterns);
    std::printf("  themes:");
    for (const auto& [theme, rows] : variety.themeRows) {
        std::printf(" %s %.0f%%", generate::themeName(static_cast<generate::Theme>(theme)),
                    shareOf(rows, variety.stretchRows));
    }
    std::printf(
        "\n  obstacles per 1000 lane cells of a course: min %d, 10%% %d, median %d, "
        "90%% %d, max %d, mean %ld\n",
        densities.front(), densities[densities.size() / 10], densities[densities.size() / 2],
        densities[densities.size() * 9 / 10], densities.back(),
        sum / static_cast<long>(densities.size()));
    return variety;
}

class GenerateSweep : public ::testing::TestWithParam<Difficulty> {};

TEST_P(GenerateSweep, EveryCourseIsFinishableWithParInBandAndTheyDiffer) {
    const Difficulty difficulty = GetParam();
    const std::vector<Made> made = makeAll(difficulty);
    const generate::ParBand band = generate::parBand(difficulty, generate::kDefaultRows);
    std::set<std::string> files;
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE("seed " + std::to_string(i + 1));
        EXPECT_EQ(made[i].checkedPar, made[i].course.par);
        EXPECT_GE(made[i].checkedPar, band.low);
        EXPECT_LE(made[i].checkedPar, band.high);
        EXPECT_FALSE(made[i].course.plain);
        files.insert(generate::courseFile(made[i].course));
    }
    EXPECT_EQ(files.size(), made.size());
    Variety variety = measure(made, difficulty);
    // What does repeat is plain: a wide channel's one bank, a staircase where
    // it opens, the same wall beside a gap at the lane's edge.
    EXPECT_LT(variety.repeatedWindows, 2.0);
    EXPECT_LT(variety.repeatedPatterns, 5.0);
    EXPECT_LT(variety.repeatedLayoutsWithin, 2.0);
    for (int theme = 0; theme < generate::kThemes; ++theme) {
        EXPECT_GT(shareOf(variety.themeRows[theme], variety.stretchRows), 4.0)
            << generate::themeName(static_cast<generate::Theme>(theme));
    }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, GenerateSweep,
                         ::testing::Values(Difficulty::Easy, Difficulty::Normal, Difficulty::Hard),
                         [](const ::testing::TestParamInfo<Difficulty>& info) {
                             return std::string(generate::difficultyName(info.param));
                         });

}  // namespace
