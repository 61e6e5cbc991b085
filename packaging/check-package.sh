#!/usr/bin/env bash
# Checks a release zip: exactly the plugin and the players' README, the plugin byte for byte the
# one in dist/, the README the packaged text with Windows line ends.
set -euo pipefail
zip=$1 asi=$2 readme=$3

fail() { echo "check-package: $zip: $*" >&2; exit 1; }

[ -f "$zip" ] || fail "missing"
unzip -tqq "$zip" || fail "damaged"
listing=$(unzip -Z1 "$zip" | LC_ALL=C sort)
[ "$listing" = $'PellucanOrvisten.asi\nREADME.txt' ] || fail "holds $(echo $listing), not PellucanOrvisten.asi and README.txt"
unzip -p "$zip" PellucanOrvisten.asi | cmp -s - "$asi" || fail "PellucanOrvisten.asi differs from $asi"
unzip -p "$zip" README.txt | sed 's/\r$//' | cmp -s - "$readme" || fail "README.txt differs from $readme"
[ "$(unzip -p "$zip" README.txt | grep -c $'\r$')" -eq "$(wc -l < "$readme")" ] || fail "README.txt lacks CR LF line ends"
echo "package ok: $zip"
