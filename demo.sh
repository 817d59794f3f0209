#!/usr/bin/env bash
# Builds zub and opens it on the bundled demo BBS, made anew in build/demo-bbs
# (the repo itself never changes). ./demo.sh --ctl runs it on the demo's
# FLSEARCH.CTL instead of its FILES.RA; ./demo.sh --cfg runs zubcfg there.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -DZUB_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"$(nproc)" --target zub zubcfg make_demo_tree >/dev/null
tree="$PWD/build/demo-bbs"
build/release/make_demo_tree "$tree" >/dev/null
export ZUB_DRIVE_C="$tree/c"
case "${1:-}" in
  --ctl) cd "$tree" && exec "$OLDPWD/build/release/zub" 'RA=C:\CTLBBS' ;;
  --cfg) cd "$tree/c/BBS" && exec "$OLDPWD/build/release/zubcfg" ;;
  *) cd "$tree" && exec "$OLDPWD/build/release/zub" 'RA=C:\BBS' ;;
esac
