#!/usr/bin/env bash
# Runs one fuzz target for a bounded time over a scratch copy of its seed
# corpus (new inputs stay out of the repository). Any crash, leak, timeout
# or memory blow-up is a finding: the input is kept and the run fails.
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3 dict=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp -r "$seeds"/. "$work/corpus/"
dict_args=()
case "$(basename "$fuzzer")" in sprite_* | tmx_*) dict_args=(-dict="$dict") ;; esac
if ! "$fuzzer" "$work/corpus" "${dict_args[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="$work/" -print_final_stats=1; then
  mkdir -p findings
  cp "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* findings/ 2>/dev/null || true
  echo "fuzzer found a problem; inputs kept in $(pwd)/findings" >&2
  exit 1
fi
# Every seed, the regressions among them, must still run cleanly on its own.
"$fuzzer" "$seeds"/* >/dev/null 2>&1
