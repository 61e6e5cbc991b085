#!/usr/bin/env bash
# `make run` with a list of one's own (tools/render/play.sh): every model the list names is in the
# game, as a ped unless VEHICLES or PROPS names it, and a message names the scenario's own file and
# line. usage: play_test.sh HOST_EXE PLUGIN RENDERER WORK_DIR   (WINEPREFIX set)
set -uo pipefail
host=$1 plugin=$2 renderer=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
play=$here/../../tools/render/play.sh
mkdir -p "$work"
failed=0
fail() { echo "FAIL  play: $*"; failed=1; }

VEHICLES=adder PROPS=prop_bench_01 "$play" "$host" "$plugin" "$here/own_list.scn" "$work/out" "$work/run" "$renderer" \
  "$here/own_list.xml" >"$work/own_list.log" 2>&1 || fail "own_list.scn with VEHICLES and PROPS: $(tail -n1 "$work/own_list.log")"
grep -q "the game has the 4 models it names, as peds but adder (a vehicle), prop_bench_01 (a prop)" "$work/own_list.log" ||
  fail "no line of the models the list names in $work/own_list.log"

VEHICLES=adder PROPS=prop_bench_01 "$play" "$host" "$plugin" "$here/own_list_wrong.scn" "$work/out" "$work/run" \
  "$renderer" "$here/own_list.xml" >"$work/own_list_wrong.log" 2>&1
code=$?
message=$(grep -m1 -E '\.scn:[0-9]+: ' "$work/own_list_wrong.log")
[ "$code" -eq 1 ] && [ "${message%%: *}" = "own_list_wrong.scn:6" ] ||
  fail "own_list_wrong.scn must fail at its own line 6, exited $code with: ${message:-$(tail -n1 "$work/own_list_wrong.log")}"

[ "$failed" -eq 0 ] && echo "PASS  play: a list of one's own lists only its peds, and a message names the scenario's own line"
exit "$failed"
