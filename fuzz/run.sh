#!/usr/bin/env bash
# Builds the fuzz targets in build/fuzz and runs each for a fixed number of
# inputs, starting from seeds made afresh: libFuzzer under the sanitizers
# with clang, else a plain run over the seeds. Everything a run writes goes
# into a temporary directory, removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${ZUB_FUZZ_RUNS:-2000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# clang with libFuzzer's runtime, else the default compiler and plain drivers.
compiler=()
if echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' |
  clang++ -x c++ -fsanitize=fuzzer - -o "$work/probe" 2>/dev/null; then
  compiler=(-DCMAKE_CXX_COMPILER=clang++)
fi
cmake -S . -B build/fuzz "${compiler[@]}" -DZUB_FUZZ=ON -DZUB_SANITIZE=ON -DZUB_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz -j"${ZUB_JOBS:-$(nproc)}"
build/fuzz/fuzz/make_fuzz_seeds "$work/seeds"
export TMPDIR="$work" ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
for target in archive_description tool_listing find_entry key_decoder list_reader list_append files_ra flsearch_ctl settings checksum_cache zub_conf long_name_line; do
  mkdir "$work/$target"
  echo -n "fuzz_$target, $runs runs: "
  # New inputs go into the first folder; a crashing one into build/fuzz.
  if ! build/fuzz/fuzz/fuzz_"$target" -runs="$runs" -seed=1 -close_fd_mask=2 \
    -artifact_prefix=build/fuzz/crash-"$target"- "$work/$target" "$work/seeds/$target" >"$work/log" 2>&1; then
    cat "$work/log"
    exit 1
  fi
  tail -n 1 "$work/log"
done
