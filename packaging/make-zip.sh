#!/usr/bin/env bash
# The release zip, the same bytes for the same commit: the plugin, the players' add-on check, then
# the players' README with Windows line ends; all with the one given time (the last commit's),
# mode 644, no extra fields.
# usage: make-zip.sh OUT.zip PLUGIN.asi CHECK.exe README.txt EPOCH STAGE_DIR
set -euo pipefail
usage='usage: make-zip.sh OUT.zip PLUGIN.asi CHECK.exe README.txt EPOCH STAGE_DIR'
out=$(realpath -m "${1:?$usage}")
asi=${2:?$usage} check=${3:?$usage} readme=${4:?$usage} epoch=${5:?$usage} stage=${6:?$usage}

rm -rf "$stage" && mkdir -p "$stage"
files=(PellucanOrvisten.asi PellucanOrvisten-check.exe README.txt)
cp "$asi" "$stage/PellucanOrvisten.asi"
cp "$check" "$stage/PellucanOrvisten-check.exe"
sed 's/$/\r/' "$readme" >"$stage/README.txt"
(cd "$stage" && chmod 644 "${files[@]}" && touch -d "@$epoch" "${files[@]}")
rm -f "$out"
# Zip keeps local times: one zone for everybody.
(cd "$stage" && TZ=UTC zip -q -X -D "$out" "${files[@]}")
