#ifndef VORN_BENCH_BENCHMARKS_H
#define VORN_BENCH_BENCHMARKS_H

namespace vorn_bench {

class Stage;

// Registers every benchmark; the stage must outlive the run.
void registerBenchmarks(Stage& stage);

}  // namespace vorn_bench

#endif
