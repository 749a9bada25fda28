#!/usr/bin/env bash
# The whole test suite: installs what is missing, builds, and runs every test
# (unit, game rules, content, end to end, fuzzing) in a normal build and again
# with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

# Each phase says how long it took, so that the suite's time stays in sight.
phase_start=$SECONDS
took() {
  echo "== $1 took $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}

bash scripts/deps.sh game headless test
took "installing"

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1
# Every build goes through the compiler cache, the ones the tests make too (the modding test's
# fresh clone, which lies inside the build under test: the same paths relative to the source
# tree then, and so the same compilations).
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
fi

echo "== normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build -j"$jobs"
took "the normal build"
# The tests that play the game take game slots (tests/CMakeLists.txt); the rest fill the cores.
ctest --test-dir build -j"$jobs" --timeout 600
took "its tests"

echo "== sanitizer build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DVORN_SANITIZE=ON \
  -DVORN_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
took "the sanitizer build"
ctest --test-dir build-asan -j"$jobs" --timeout 900
took "its tests"

if [ -f fuzz/CMakeLists.txt ]; then
  echo "== fuzzing"
  # Half a minute a target keeps the whole command near ten minutes; longer
  # runs: -DFUZZ_SECONDS=N on this build.
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DBUILD_TESTING=ON -DVORN_FUZZ=ON -DVORN_BENCH=OFF \
    -DFUZZ_SECONDS=30 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-fuzz -j"$jobs" --target fuzzers
  took "the fuzz build"
  # A target keeps a core busy for its time: one on each core.
  ctest --test-dir build-fuzz -L fuzz -j"$jobs" --timeout 900
  took "its runs"
fi
echo "== every test passed in $SECONDS s"
