#!/usr/bin/env bash
# Builds the frame benchmarks twice and runs them:
#   - in the build type players get, RelWithDebInfo (-O2), which a plain
#     `cmake -S . -B build` and ./scripts/play.sh give (in build-bench-default/);
#   - in Release (-O3) (in build-bench/).
# The two builds take turns: the repetitions are split over three rounds,
# each round runs both programs (the first one alternating), so that a
# change of load on the machine falls on both builds alike. For each run it
# prints Google Benchmark's own table and a summary of the medians as ratios
# to the copy floor measured in that same run; then both builds side by
# side (per build, the median over the rounds of each run's median and of
# its ratio), with the gap between the builds and the targets.
#
#   scripts/bench.sh [repetitions] [more --benchmark_* flags]
#
# Repetitions (default 15, 5 a round) run interleaved in random order, so
# that a burst of load from elsewhere on the machine spreads over every
# benchmark instead of landing on one; medians then shrug it off. The
# machine's load average is printed before and after.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
release_build=${VORN_BENCH_BUILD:-$root/build-bench}
default_build=${VORN_BENCH_DEFAULT_BUILD:-$root/build-bench-default}
repetitions=15
if [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then
  repetitions=$1
  shift
fi

rounds=3
per_round=$(( (repetitions + rounds - 1) / rounds ))
summaries=$(mktemp -d)
trap 'rm -rf "$summaries"' EXIT

build() {  # folder, build type
  cmake -S "$root" -B "$1" -DCMAKE_BUILD_TYPE="$2" -DVORN_BENCH=ON >/dev/null
  cmake --build "$1" -j2 --target vorn_bench >/dev/null
}

run() {  # folder, label, round, more flags
  local folder=$1 label=$2 round=$3
  shift 3
  echo
  echo "=== $label, round $round of $rounds ==="
  "$folder/bench/vorn_bench" \
    --benchmark_repetitions="$per_round" \
    --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2 \
    --summary_out="$summaries/$label.$round.tsv" \
    "$@"
}

build "$default_build" RelWithDebInfo
build "$release_build" Release
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then
    run "$default_build" RelWithDebInfo "$round" "$@"
    run "$release_build" Release "$round" "$@"
  else
    run "$release_build" Release "$round" "$@"
    run "$default_build" RelWithDebInfo "$round" "$@"
  fi
done
echo
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

# Per build, the median over the rounds of each benchmark's median and ratio.
for label in RelWithDebInfo Release; do
  cat "$summaries/$label".*.tsv 2>/dev/null | awk -F'\t' '
    function median(list, n,   values, i, j, t) {
      n = split(list, values, " ")
      for (i = 2; i <= n; ++i)
        for (j = i; j > 1 && values[j - 1] + 0 > values[j] + 0; --j) {
          t = values[j]; values[j] = values[j - 1]; values[j - 1] = t
        }
      return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
    }
    !($1 in cpu) { order[++count] = $1 }
    { cpu[$1] = cpu[$1] " " $2; ratio[$1] = ratio[$1] " " $3 }
    END {
      for (k = 1; k <= count; ++k)
        printf "%s\t%.2f\t%.3f\n", order[k], median(cpu[order[k]]), median(ratio[order[k]])
    }' >"$summaries/$label.tsv"
done

if [ ! -s "$summaries/RelWithDebInfo.tsv" ] || [ ! -s "$summaries/Release.tsv" ]; then
  echo "(no side-by-side summary: a run measured no floor)"
  exit 0
fi

# Both summaries side by side; gap = RelWithDebInfo's ratio over Release's.
echo
echo "Both builds, medians of CPU time over the rounds; x floor = time / floor of the same run"
echo
awk -F'\t' '
  FNR == NR { cpu[$1] = $2; ratio[$1] = $3; next }
  FNR == 1 {
    print "| benchmark | RelWithDebInfo (us) | x floor | Release (us) | x floor | gap |"
    print "|---|---:|---:|---:|---:|---:|"
  }
  ($1 in cpu) {
    gap = $3 > 0 ? sprintf("%+.0f%%", (ratio[$1] / $3 - 1) * 100) : ""
    printf "| %s | %.1f | %.2f | %.1f | %.2f | %s |\n", $1, cpu[$1], ratio[$1], $2, $3, gap
  }
' "$summaries/RelWithDebInfo.tsv" "$summaries/Release.tsv"

# The targets, for each build alike.
echo
awk -F'\t' '
  function check(ok) { return ok ? "met" : "MISSED" }
  { build = FILENAME; sub(/.*\//, "", build); sub(/\.tsv$/, "", build)
    cpu[build, $1] = $2; ratio[build, $1] = $3; builds[build] = 1 }
  END {
    split("RelWithDebInfo Release", order, " ")
    for (k = 1; k <= 2; ++k) {
      b = order[k]
      fast = cpu[b, "fire_step/fast"]; reference = cpu[b, "fire_step/reference"]
      if (fast > 0 && reference > 0)
        printf "%s: fire step %.1fx faster than the reference (>= 60: %s)\n", b,
               reference / fast, check(reference / fast >= 60)
      if ((b, "frame/heavy") in ratio)
        printf "%s: heavy frame %.2fx floor (<= 1.3: %s)\n", b, ratio[b, "frame/heavy"],
               check(ratio[b, "frame/heavy"] <= 1.3)
      if ((b, "frame/course") in ratio)
        printf "%s: course frame %.2fx floor (<= 0.95: %s)\n", b, ratio[b, "frame/course"],
               check(ratio[b, "frame/course"] <= 0.95)
    }
    split("fire_step/fast frame/heavy", gaps, " ")
    for (k = 1; k <= 2; ++k) {
      name = gaps[k]
      if (!(("Release", name) in ratio) || ratio["Release", name] <= 0) continue
      gap = ratio["RelWithDebInfo", name] / ratio["Release", name] - 1
      printf "gap between builds, %s: %+.0f%% (under 15%%: %s)\n", name, gap * 100,
             check(gap < 0.15 && gap > -0.15)
    }
  }
' "$summaries/RelWithDebInfo.tsv" "$summaries/Release.tsv"
