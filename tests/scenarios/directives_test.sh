#!/usr/bin/env bash
# The directive reference check must fail when the README and the host's table part: a usage
# changed, a row missing, no table at all, a key's name changed. Each altered copy of the README must be refused.
# usage: directives_test.sh HOST_EXE   (WINEPREFIX set)
set -uo pipefail
host=${1:?usage: directives_test.sh HOST_EXE}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
first=$(grep -m1 -n '^| `' "$here/README.md" | cut -d: -f1)
failed=0
refused() {  # refused NAME: the check must exit 1 on $work/NAME.md
  if "$here/directives.sh" "$host" "$work/$1.md" >"$work/$1.out" 2>&1; then
    echo "FAIL  directives check: it passed a README with $1"
    failed=1
  fi
}
sed "${first}s/^| \`\([^\` ]*\)/| \`\1x/" "$here/README.md" >"$work/a-changed-usage.md"
refused a-changed-usage
sed "${first}d" "$here/README.md" >"$work/a-missing-row.md"
refused a-missing-row
grep -v '^|' "$here/README.md" >"$work/no-table.md"
refused no-table
sed 's/^\(Keys by name[^`]*`\)G /\1Gx /' "$here/README.md" >"$work/a-changed-key-name.md"
refused a-changed-key-name
[ "$failed" -eq 0 ] && echo "PASS  directives check: it refuses a changed usage, a missing row, no table and a changed key name"
exit "$failed"
