// Runs the frame benchmarks on memory bitmaps only (no window, no timer),
// then prints every result as a ratio to the copy floor measured in the same
// run, so that a busy machine slows both sides of each ratio alike.
//
// --summary_out=FILE also writes that summary as tab-separated lines (name,
// CPU microseconds, ratio to the floor), which scripts/bench.sh puts side by
// side for its two builds.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Benchmarks.h"
#include "Scene.h"

namespace {

// Must match the name registered in Benchmarks.cpp letter for letter: find compares whole names,
// and without a match no ratio can be computed.
const char* const kFloorName = "floor/memcpy_2_frames";
const char* const kSummaryFlag = "--summary_out=";

// One kept row per benchmark name. family is the library's index of the registered benchmark,
// which puts the table in registration order; median tells an aggregate from a single run.
struct Result {
    int64_t family;
    std::string name;
    double realMicros;
    double cpuMicros;
    bool median;
};

// The multiplier is the number of units in a second, so 2 ms becomes 2 * 1e6 / 1e3 = 2000
// microseconds.
double toMicros(double value, benchmark::TimeUnit unit) {
    return value * 1e6 / benchmark::GetTimeUnitMultiplier(unit);
}

// Keeps the medians (or the single runs when there are no repetitions) and
// prints the ratio table once everything has run.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    explicit SummaryReporter(std::string summaryPath) : summaryPath(std::move(summaryPath)) {}

    // The base class still prints its usual console lines. The runs are only collected here,
    // because the ratios need the floor, which may not be known until everything has run.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) keep(run);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        printSummary();
    }

private:
    // Drops failed runs, whose times mean nothing, and aggregates other than the median, such as
    // the mean or the standard deviation.
    void keep(const Run& run) {
        if (run.error_occurred) return;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median) return;
        // The function name leaves out the arguments: a benchmark registered as floor/memcpy_2x
        // with Arg(2) is kept as floor/memcpy_2x, the name printSummary asks for. Runs that differ
        // only in their arguments therefore share one row.
        const std::string name = run.run_name.function_name;
        auto same = [&](const Result& r) { return r.name == name; };
        auto found = std::find_if(results.begin(), results.end(), same);
        // A single run never replaces a median. Otherwise the later result overwrites the earlier
        // one in place, so a name appears once.
        if (found != results.end() && found->median && !median) return;
        const Result result{run.family_index, name,
                            toMicros(run.GetAdjustedRealTime(), run.time_unit),
                            toMicros(run.GetAdjustedCPUTime(), run.time_unit), median};
        if (found != results.end()) {
            *found = result;
        } else {
            results.push_back(result);
        }
    }

    const Result* find(const std::string& name) const {
        for (const Result& result : results) {
            if (result.name == name) return &result;
        }
        return nullptr;
    }

    void printSummary() {
        // Sort before the first find: find returns pointers into results, and reordering or
        // growing the vector afterwards would make them point at the wrong row or at freed memory.
        std::sort(results.begin(), results.end(),
                  [](const Result& a, const Result& b) { return a.family < b.family; });
        const Result* floor = find(kFloorName);
        // Happens for instance when a filter leaves the floor out. Returning here also skips the
        // summary file, and it keeps zero out of the divisions below.
        if (floor == nullptr || floor->cpuMicros <= 0.0) {
            std::printf("\n(no floor measured in this run: ratios need %s)\n", kFloorName);
            return;
        }
        const bool medians = floor->median;
        std::printf("\n%s, CPU time; ratio = time / time of %s in this run\n\n",
                    medians ? "Medians over the repetitions" : "Single runs (no repetitions)",
                    kFloorName);
        std::printf("| benchmark | real (us) | CPU (us) | x floor |\n");
        std::printf("|---|---:|---:|---:|\n");
        for (const Result& r : results) {
            std::printf("| %s | %.1f | %.1f | %.2f |\n", r.name.c_str(), r.realMicros, r.cpuMicros,
                        r.cpuMicros / floor->cpuMicros);
        }
        writeSummary(*floor);
        const Result* fast = find("fire_step/fast");
        const Result* reference = find("fire_step/reference");
        if (fast != nullptr && reference != nullptr && fast->cpuMicros > 0.0) {
            std::printf("\nfire step: reference / fast = %.1f\n",
                        reference->cpuMicros / fast->cpuMicros);
        }
        // Each scaled copy is measured against a memcpy of its own size, not the two-frame floor:
        // 1200 us against 800 us prints 1.50. A pair with either side filtered out is skipped.
        for (const char* factor : {"2x", "3x"}) {
            const Result* scaled = find(std::string("scale/") + factor);
            const Result* same = find(std::string("floor/memcpy_") + factor);
            if (scaled == nullptr || same == nullptr || same->cpuMicros <= 0.0) continue;
            std::printf("scaled copy %s: %.2f x a memcpy of its size\n", factor,
                        scaled->cpuMicros / same->cpuMicros);
        }
    }

    // Relies on printSummary having ruled out a zero floor and sorted the rows. An existing file
    // is replaced.
    void writeSummary(const Result& floor) const {
        if (summaryPath.empty()) return;
        std::FILE* file = std::fopen(summaryPath.c_str(), "w");
        if (file == nullptr) {
            std::fprintf(stderr, "cannot write %s\n", summaryPath.c_str());
            return;
        }
        for (const Result& r : results) {
            std::fprintf(file, "%s\t%.2f\t%.3f\n", r.name.c_str(), r.cpuMicros,
                         r.cpuMicros / floor.cpuMicros);
        }
        std::fclose(file);
    }

    std::string summaryPath;  // "" when no summary file is asked for
    std::vector<Result> results;
};

// Takes --summary_out=FILE out of the arguments, before the library sees
// them; "" when it is not given.
std::string takeSummaryPath(int& argc, char** argv) {
    std::string path;
    // Starts at 1 so that the program name stays in place.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kSummaryFlag, std::strlen(kSummaryFlag)) == 0) {
            path = argv[i] + std::strlen(kSummaryFlag);
        } else {
            // Closes the gaps in place. kept never runs ahead of i, so no argument is overwritten
            // before it is read. If the flag is repeated, the last one wins.
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    // Must come first: ReportUnrecognizedArguments would reject the flag and end the program with
    // status 1.
    const std::string summaryPath = takeSummaryPath(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    // Has to precede the Stage, whose smoke and craft are made in the current colour depth.
    set_color_depth(32);
    int status = 0;
    {
        // The registered benchmarks hold a reference to the stage, so it lives until the run is
        // over. Its bitmaps are destroyed at the end of the block, before allegro_exit runs from
        // atexit.
        vorn_bench::Stage stage;
        if (stage.ready()) {
            vorn_bench::registerBenchmarks(stage);
            SummaryReporter reporter(summaryPath);
            benchmark::RunSpecifiedBenchmarks(&reporter);
        } else {
            std::fprintf(stderr, "could not build the benchmark scene\n");
            status = 3;
        }
    }
    benchmark::Shutdown();
    return status;
}
