#!/usr/bin/env bash
# Builds the benchmark suite (Release, into build/bench) and runs every
# figure; prints each with its reference, ratio and goal. Scratch trees go to
# build/bench/scratch and are removed afterwards. On a machine with more than
# two cores the run is held to two (ZUB_BENCH_CPUS=all lifts that), so the
# figures compare with the two-core machines the tools are built for.
# The table goes to standard output, the build and Google Benchmark's own
# report to standard error. Extra arguments go to Google Benchmark (e.g.
# --benchmark_filter=Sort).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/bench
jobs=$(nproc)
cmake -S . -B "$build" -DZUB_BENCH=ON -DZUB_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$jobs" --target zub_bench >&2
# The whole-process figures need the real program; without it they show as
# not measured.
cmake --build "$build" -j"$jobs" --target zub >&2 ||
  echo "run.sh: zub did not build; the idle and start-up figures are not measured" >&2

mkdir -p "$build/scratch"
ZUB_BENCH_SCRATCH="$(cd "$build/scratch" && pwd)"
export ZUB_BENCH_SCRATCH

# The CPUs a list such as "0-3,8,10-11" names, one a line.
cpus_of() {
  local part
  for part in ${1//,/ }; do
    if [[ $part == *-* ]]; then seq "${part%-*}" "${part#*-}"; else echo "$part"; fi
  done
}
allowed=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/$$/status)
online=$(cat /sys/devices/system/cpu/online 2>/dev/null || true)
mapfile -t allowed_cpus < <(cpus_of "$allowed")
pin=()
if [ "${ZUB_BENCH_CPUS:-2}" != all ] && [ -n "$allowed" ] && [ "$allowed" = "$online" ] &&
  [ "${#allowed_cpus[@]}" -gt 2 ] && command -v taskset >/dev/null; then
  pin=(taskset -c "${allowed_cpus[0]},${allowed_cpus[1]}")
fi
"${pin[@]}" "$build/bench/zub_bench" --zub="$build/zub" --markdown="$build/results-table.md" "$@"
used=${#allowed_cpus[@]}
[ ${#pin[@]} -gt 0 ] && used=2
echo
echo "Markdown table: $build/results-table.md (run on $used of $(nproc --all) cores)"
