#!/bin/bash
# The held-writer cases many times over, outside ctest (which runs each a
# few times): a replace, an append, a commit's F1 and moves, and --add,
# each with a writer that keeps the list open while it writes, pausing
# 0.05, 0.3, 1 and 3 s inside a line or writing lines over 5 s; every line
# is counted. Then --add against a writer that never closes the list: it
# gives up after 30 s with the busy line and exit 1.
#   scripts/held_writer_soak.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build/release}
runs=${2:-100}
export ZUB_SOAK_RUNS=$runs ZUB_BUILD_DIR=$(cd "$build" && pwd)
"$build/tests/test_lists" --gtest_filter='HeldWriterTest.*'
"$build/tests/test_model" --gtest_filter='HeldWriterCommitTest.*'
"$build/tests/test_e2e" --gtest_filter='Batch.AddWaitsForAWriterHoldingTheListOpen'

board=$(mktemp -d)
trap 'rm -rf "$board"' EXIT
mkdir -p "$board/c/FILES/UTIL"
printf 'C:\\FILES\\UTIL\\ Utilities\r\n' >"$board/c/FLSEARCH.CTL"
printf 'OLD.ZIP       old\r\n' >"$board/c/FILES/UTIL/FILES.BBS"
echo new >"$board/c/FILES/UTIL/NEW.ZIP"
# The writer holds the list until its standard input ends.
sleep 40 | "$build/tests/held_writer/held_writer" "$board/c/FILES/UTIL/FILES.BBS" 'text:UP000000.ZIP upl' hold >/dev/null &
writer=$!
sleep 0.2
code=0
ZUB_DRIVE_C="$board/c" "$build/zub" 'RA=C:\' --add 2>"$board/err" >/dev/null || code=$?
kill "$writer" 2>/dev/null || true
echo "--add against a writer that never closes: exit $code, $(cat "$board/err")"
[ "$code" = 1 ] && grep -q $'^Utilities\tbusy\t' "$board/err"
[ "$(cat "$board/c/FILES/UTIL/FILES.BBS")" = "$(printf 'OLD.ZIP       old\r\nUP000000.ZIP upl')" ]
echo "held-writer soak: all passed"
