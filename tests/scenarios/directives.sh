#!/usr/bin/env bash
# The directive reference of tests/scenarios/README.md against the host's own table of directives:
# the first column of the README's tables, row by row, must be the usages that
# `orvisten-host.exe --directives` prints, in the same order; and its line of key names must be the
# names `orvisten-host.exe --keys` prints.
# usage: directives.sh HOST_EXE [README]   (WINEPREFIX set; WINEDEBUG=-all is advised)
set -euo pipefail
host=${1:?usage: directives.sh HOST_EXE [README]}
here=$(cd "$(dirname "$0")" && pwd)
readme=${2:-$here/README.md}
: "${WINEPREFIX:?WINEPREFIX must name the Wine prefix}"

# A table row whose first cell is one code span; `\|` in it stands for `|`.
documented=$(sed -n 's/^| `\([^`]*\)` |.*/\1/p' "$readme" | sed 's/\\|/|/g')
table=$(wine "$host" --directives </dev/null | tr -d '\r')
if [ -z "$documented" ] || [ -z "$table" ]; then
  echo "FAIL  directives: no usages to compare, ${documented:+none from the host}${documented:-none in $readme}"
  exit 1
fi
if ! difference=$(diff <(echo "$documented") <(echo "$table")); then
  echo "FAIL  directives: the reference in $readme (<) differs from the host's table (>):"
  echo "$difference"
  exit 1
fi
# The names of keys: the README's line against `orvisten-host.exe --keys`.
documented_keys=$(sed -n 's/^Keys by name[^`]*`\([^`]*\)`.*/\1/p' "$readme")
keys=$(wine "$host" --keys </dev/null | tr -d '\r')
if [ -z "$documented_keys" ] || [ "$documented_keys" != "$keys" ]; then
  echo "FAIL  directives: the names of keys in $readme (${documented_keys:-none}) are not the host's ($keys)"
  exit 1
fi
echo "PASS  directives: the reference in tests/scenarios/README.md is the host's table, its keys the host's names"
