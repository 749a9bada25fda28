// How long one generated course takes to make, the course checker's proof
// included: what the title's Daily waits for the first time in a day, and
// what maptool generate takes. Seeds change from one iteration to the next,
// so a draft that needs drawing again counts as it comes.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "CourseGenerator.h"

namespace {

void generateOne(benchmark::State& state, generate::Difficulty difficulty) {
    generate::Request request;
    request.difficulty = difficulty;
    request.rows = static_cast<int>(state.range(0));
    std::uint64_t seed = 1;
    long draws = 0;
    for (auto _ : state) {
        request.seed = seed++;
        const generate::Course course = generate::generateCourse(request);
        draws += course.draws;
        benchmark::DoNotOptimize(course.cells.data());
    }
    state.counters["draws"] =
        benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kAvgIterations);
}

void easy(benchmark::State& state) { generateOne(state, generate::Difficulty::Easy); }
void normal(benchmark::State& state) { generateOne(state, generate::Difficulty::Normal); }
void hard(benchmark::State& state) { generateOne(state, generate::Difficulty::Hard); }

}  // namespace

BENCHMARK(easy)->Arg(generate::kDefaultRows)->Unit(benchmark::kMillisecond);
BENCHMARK(normal)
    ->Arg(generate::kDefaultRows)
    ->Arg(generate::kMaxRows)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(hard)->Arg(generate::kDefaultRows)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
