#ifndef VORN_BENCH_BENCHMARKS_H
#define VORN_BENCH_BENCHMARKS_H

namespace vorn_bench {

class Frame;

// Registers every benchmark; the frame must outlive the run.
void registerBenchmarks(Frame& frame);

}  // namespace vorn_bench

#endif
