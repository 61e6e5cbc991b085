#!/usr/bin/env bash
# The release zip, the same bytes for the same commit: the plugin, then the players' README with
# Windows line ends; both with the one given time (the last commit's), mode 644, no extra fields.
# usage: make-zip.sh OUT.zip PLUGIN.asi README.txt EPOCH STAGE_DIR
set -euo pipefail
usage='usage: make-zip.sh OUT.zip PLUGIN.asi README.txt EPOCH STAGE_DIR'
out=$(realpath -m "${1:?$usage}")
asi=${2:?$usage} readme=${3:?$usage} epoch=${4:?$usage} stage=${5:?$usage}

rm -rf "$stage" && mkdir -p "$stage"
cp "$asi" "$stage/PellucanOrvisten.asi"
sed 's/$/\r/' "$readme" >"$stage/README.txt"
chmod 644 "$stage/PellucanOrvisten.asi" "$stage/README.txt"
touch -d "@$epoch" "$stage/PellucanOrvisten.asi" "$stage/README.txt"
rm -f "$out"
# Zip keeps local times: one zone for everybody.
(cd "$stage" && TZ=UTC zip -q -X -D "$out" PellucanOrvisten.asi README.txt)
