#!/usr/bin/env bash
# Builds the frame benchmarks in Release (in build-bench/) and runs them:
# first Google Benchmark's own table, then a summary of the medians as
# ratios to the copy floor measured in the same run.
#
#   scripts/bench.sh [repetitions] [more --benchmark_* flags]
#
# Repetitions (default 15) run interleaved in random order, so that a burst
# of load from elsewhere on the machine spreads over every benchmark instead
# of landing on one; medians then shrug it off.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${VORN_BENCH_BUILD:-$root/build-bench}
repetitions=15
if [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then
  repetitions=$1
  shift
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORN_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target vorn_bench >/dev/null
exec "$build/bench/vorn_bench" \
  --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.2 \
  "$@"
