#!/usr/bin/env bash
# Plays every scenario against the plugin under Wine, one result line each, then the totals.
# Scenarios under failing/ must fail: exit 1 with the message line kept in NAME.message beside them;
# those under unusable/ must be refused: exit 2, likewise.
# usage: run.sh HOST_EXE PLUGIN OUT_DIR [CHECK_EXE]   (WINEPREFIX set; WINEDEBUG=-all is advised)
# CHECK_EXE is the players' add-on check, for the scenarios that run it.
set -u
host=${1:?usage: run.sh HOST_EXE PLUGIN OUT_DIR}
plugin=${2:?usage: run.sh HOST_EXE PLUGIN OUT_DIR}
out=${3:?usage: run.sh HOST_EXE PLUGIN OUT_DIR}
check=${4:-}
: "${WINEPREFIX:?WINEPREFIX must name the Wine prefix}"
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "${out:?}/work"
mkdir -p "$out"
passed=0
failed=0

play() {  # play SCENARIO NAME [ENV...] -> host's exit code; transcript and messages in $out/NAME.log
  rm -rf "${out:?}/$2"
  mkdir -p "$out/$2"
  env "${@:3}" wine "$host" --plugin "$plugin" ${check:+--check "$check"} --scenario "$1" --out "$out/$2" --work "$out/work" \
    </dev/null >"$out/$2.log" 2>&1
}

message_of() {  # the host's failure line of a log, or its last line
  grep -m1 -E '\.scn:[0-9]+: ' "$1" || tail -n1 "$1"
}

tally() {  # tally yes|no PASS_TEXT FAIL_TEXT: one result line, counted
  if [ "$1" = yes ]; then
    echo "PASS  $2"
    passed=$((passed + 1))
  else
    echo "FAIL  $3"
    failed=$((failed + 1))
  fi
}

for scenario in "$here"/*.scn; do
  name=$(basename "$scenario" .scn)
  play "$scenario" "$name"
  code=$?
  ok=no
  [ "$code" -eq 0 ] && ok=yes
  tally "$ok" "$name" "$name (exit $code): $(message_of "$out/$name.log")"
done

# failing/: an expectation that does not hold (exit 1); unusable/: a scenario that cannot be carried
# out as written (exit 2). Each must stop with exactly its message line.
for folder in failing:1 unusable:2; do
  kind=${folder%:*} must=${folder#*:}
  for scenario in "$here/$kind"/*.scn; do
    [ -e "$scenario" ] || continue
    name=$kind-$(basename "$scenario" .scn)
    # The message may count the built-in rows as a scenario does ({builtin+2}); the host says how many.
    expected=$(wine "$host" --expand "$(cat "${scenario%.scn}.message")" </dev/null | tr -d '\r')
    # They compare whatever the environment says: a report rewritten would pass.
    play "$scenario" "$name" -u ORVISTEN_UPDATE_REPORTS
    code=$?
    ok=no
    [ "$code" -eq "$must" ] && grep -qxF -- "$expected" "$out/$name.log" && ok=yes
    tally "$ok" "$name (stops as it must: $expected)" \
      "$name (exit $code, must be $must with: $expected): $(message_of "$out/$name.log")"
  done
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
