#!/usr/bin/env bash
# Checks a release zip: exactly the plugin, the players' add-on check and the players' README, in
# that order and all with the release's fixed time, the programs byte for byte the ones in dist/,
# the README the packaged text with Windows line ends.
# usage: check-package.sh ZIP PLUGIN.asi CHECK.exe README.txt EPOCH
set -euo pipefail
zip=$1 asi=$2 check=$3 readme=$4 epoch=$5

fail() { echo "check-package: $zip: $*" >&2; exit 1; }

[ -f "$zip" ] || fail "missing"
unzip -tqq "$zip" || fail "damaged"
listing=$(unzip -Z1 "$zip")
[ "$listing" = $'PellucanOrvisten.asi\nPellucanOrvisten-check.exe\nREADME.txt' ] ||
  fail "holds $(echo $listing), not PellucanOrvisten.asi, PellucanOrvisten-check.exe and README.txt"
# Zip keeps times to the even second, rounded up.
wanted=$(TZ=UTC date -d "@$(( (epoch + 1) / 2 * 2 ))" +%Y%m%d.%H%M%S)
times=$(TZ=UTC unzip -Z -T "$zip" | awk '/^-/ { print $7 }' | sort -u)
[ "$times" = "$wanted" ] || fail "entries dated $(echo $times), not $wanted (the time $epoch)"
unzip -p "$zip" PellucanOrvisten.asi | cmp -s - "$asi" || fail "PellucanOrvisten.asi differs from $asi"
unzip -p "$zip" PellucanOrvisten-check.exe | cmp -s - "$check" || fail "PellucanOrvisten-check.exe differs from $check"
unzip -p "$zip" README.txt | sed 's/\r$//' | cmp -s - "$readme" || fail "README.txt differs from $readme"
[ "$(unzip -p "$zip" README.txt | grep -c $'\r$')" -eq "$(wc -l < "$readme")" ] || fail "README.txt lacks CR LF line ends"
echo "package ok: $zip"
