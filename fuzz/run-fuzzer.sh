#!/usr/bin/env bash
# Runs one fuzz target for a bounded time over a scratch copy of its seed
# corpus (new inputs stay out of the repository). Any crash, leak, timeout
# or memory blow-up is a finding: the input is kept and the run fails.
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3 dict=${4:-} replay=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp -r "$seeds"/. "$work/corpus/"
dict_args=()
[[ -n "$dict" ]] && dict_args=(-dict="$dict")
if ! "$fuzzer" "$work/corpus" "${dict_args[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="$work/" -print_final_stats=1; then
  mkdir -p findings
  cp "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* findings/ 2>/dev/null || true
  echo "fuzzer found a problem; inputs kept in $(pwd)/findings" >&2
  exit 1
fi
# Every seed, the regressions among them, must still run cleanly on its own.
"$fuzzer" "$seeds"/* >/dev/null 2>&1
# The grown corpus again on glibc's checking allocator, for heap damage done
# where the sanitizers do not look (inside uninstrumented libraries).
if [[ -n "$replay" ]]; then
  if ! LD_PRELOAD=libc_malloc_debug.so.0 MALLOC_CHECK_=3 MALLOC_PERTURB_=165 \
      "$replay" -runs=0 "$work/corpus" >"$work/replay.log" 2>&1; then
    tail -n 20 "$work/replay.log" >&2
    echo "the corpus damaged the heap outside the sanitizers' view" >&2
    exit 1
  fi
fi
