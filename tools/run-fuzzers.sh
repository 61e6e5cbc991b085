#!/usr/bin/env bash
# Runs each libFuzzer target for a bounded time on its seed corpus and prints what it did.
#   tools/run-fuzzers.sh BUILD_DIR SECONDS_EACH
# New inputs go to BUILD_DIR/fuzz-corpus/<target>, crashes to BUILD_DIR/fuzz-crashes/; the seed
# corpora in fuzz/corpus stay as they are.
set -euo pipefail
build=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
public_fixtures=$root/data/fixtures

status=0
for target in addon_scan addon_stream cache_lines catalogue_build; do
  work=$build/fuzz-corpus/$target
  crashes=$build/fuzz-crashes
  mkdir -p "$work" "$crashes"
  seeds=("$root/fuzz/corpus/$target")
  # The real add-on list of another mod seeds the scan too.
  if [ "${target%_*}" = addon ] && [ -d "$public_fixtures" ]; then seeds+=("$public_fixtures"); fi
  log=$build/fuzz-$target.log
  if "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$crashes/$target-" "$work" "${seeds[@]}" >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  corpus=$(find "$work" -type f | wc -l)
  echo "fuzz $target: $result, ${runs:-?} executions in ${took:-$seconds} s, corpus $corpus inputs"
  if [ $result = FAILED ]; then tail -40 "$log" >&2; fi
done
exit $status
