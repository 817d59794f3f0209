#!/usr/bin/env bash
# Builds zub and zubcfg and runs every test: once with warnings as errors, once
# under AddressSanitizer and UndefinedBehaviorSanitizer. Installs what the
# machine lacks (Debian packages, as root).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=$(nproc)
cmake -S . -B build/release -DZUB_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs"
cmake -S . -B build/sanitize -DZUB_WERROR=ON -DZUB_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j"$jobs"
ZUB_JOBS="$jobs" ./fuzz/run.sh
