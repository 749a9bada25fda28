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

# The next build runs beside the tests of the one before it, on the cores they leave idle: those
# tests mostly wait on the game's clock, and a build at idle priority (SCHED_IDLE) gets only
# what nothing else wants, so no game ever waits for it. Its output goes to its folder's
# build.log, shown when it is done.
# With two cores or fewer the games need both: the next build then waits for the tests.
side_pid=
side_build() { # FOLDER, then cmake --build's options
  side_dir=$1
  shift
  if [ "$(nproc)" -le 2 ]; then
    side_pid=
    return
  fi
  set -m # a process group of its own, ended with the command
  (
    started=$SECONDS
    chrt --idle 0 cmake --build "$side_dir" "$@" </dev/null >"$side_dir/build.log" 2>&1
    echo $((SECONDS - started)) >"$side_dir/build.seconds"
  ) &
  side_pid=$!
  set +m
}
side_build_done() { # WHAT, BESIDE WHAT, then cmake --build's options
  local what=$1 beside=$2
  shift 2
  if [ -z "$side_pid" ]; then
    cmake --build "$side_dir" "$@"
    took "$what"
    return
  fi
  local status=0
  wait "$side_pid" || status=$?
  side_pid=
  cat "$side_dir/build.log"
  [ "$status" -eq 0 ] || exit "$status"
  echo "== $what took $(cat "$side_dir/build.seconds") s beside $beside," \
    "then $((SECONDS - phase_start)) s more"
  phase_start=$SECONDS
}
trap '[ -z "$side_pid" ] || kill -- -"$side_pid" 2>/dev/null || true' EXIT

bash scripts/deps.sh game headless test
took "installing"

# The tree keeps to .clang-format.
git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format --dry-run --Werror
took "the format check"

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1
# The normal build goes through the compiler cache, and so do the builds the tests make (the
# modding test's fresh clone, which lies inside the build under test: the same paths relative to
# the source tree then, and so the same compilations). The sanitized and fuzz builds share no
# compilation with them and bypass it: a cache that only misses costs time, and with the test
# programs' precompiled header (80 MB in the sanitized build) the sanitized build took twice as
# long through it.
no_cache=()
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
  no_cache=(-DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_COMPILER_LAUNCHER=)
fi
# For the sanitized programs, the test lists that the sanitized build reads from them included.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fuzzing=no
[ ! -f fuzz/CMakeLists.txt ] || fuzzing=yes

echo "== normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build -j"$jobs"
took "the normal build"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DVORN_SANITIZE=ON \
  -DVORN_BENCH=OFF "${no_cache[@]}" >/dev/null
side_build build-asan -j"$jobs"
# The tests that play the game take game slots (tests/CMakeLists.txt); the rest fill the cores.
ctest --test-dir build -j"$jobs" --timeout 600
took "its tests"

echo "== sanitizer build"
side_build_done "the sanitizer build" "the normal tests" -j"$jobs"
if [ "$fuzzing" = yes ]; then
  # Half a minute a target; longer runs: -DFUZZ_SECONDS=N on this build.
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DBUILD_TESTING=ON -DVORN_FUZZ=ON -DVORN_BENCH=OFF \
    -DFUZZ_SECONDS=30 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "${no_cache[@]}" >/dev/null
  side_build build-fuzz -j"$jobs" --target fuzzers
fi
ctest --test-dir build-asan -j"$jobs" --timeout 900
took "its tests"

if [ "$fuzzing" = yes ]; then
  echo "== fuzzing"
  side_build_done "the fuzz build" "the sanitized tests" -j"$jobs" --target fuzzers
  # A target keeps a core busy for its time: one on each core.
  ctest --test-dir build-fuzz -L fuzz -j"$jobs" --timeout 900
  took "its runs"
fi
echo "== every test passed in $SECONDS s"
