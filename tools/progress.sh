#!/usr/bin/env bash
# Runs a command that may be silent for a while, and says every few seconds that it still runs, so
# that a quiet step is not taken for a hung one. The command's exit code passes through, and its
# output too unless --log sends it to a file (the lines of this script go to the terminal then).
# usage: progress.sh [--log FILE] "WHAT" COMMAND [ARG...]   (PROGRESS_EVERY: seconds between lines, 10)
set -u
log=
if [ "${1:-}" = --log ]; then
  log=$2
  shift 2
fi
what=$1
shift
every=${PROGRESS_EVERY:-10}
start=$(date +%s)
(
  while sleep "$every"; do echo "  ... $what: $(($(date +%s) - start)) s"; done
) &
ticker=$!
if [ -n "$log" ]; then
  "$@" >"$log" 2>&1
else
  "$@"
fi
code=$?
kill "$ticker" 2>/dev/null
wait "$ticker" 2>/dev/null
exit "$code"
