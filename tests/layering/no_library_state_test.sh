#!/bin/bash
# Checks that the console and config libraries define no writable data of
# their own (no global or static variables): their state lives in the
# Console and ConfigState objects the programs own and pass.
# Usage: no_library_state_test.sh NM LIBRARY...
set -u
nm_tool=$1
shift
status=0
for lib in "$@"; do
  # B/b: zero-initialised data, D/d: initialised data (local or global).
  found=$("$nm_tool" -C --defined-only "$lib" | grep -E ' [BbDd] ')
  if [ -n "$found" ]; then
    echo "$lib defines writable data:"
    echo "$found"
    status=1
  fi
done
exit $status
