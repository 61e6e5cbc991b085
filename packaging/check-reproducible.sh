#!/usr/bin/env bash
# The release made again is the same bytes: the DLL of a second build (in another folder) equals
# the one in dist/, no folder's path is inside it, and a zip made again from it (in another
# staging folder, at another time) equals the package.
# usage: check-reproducible.sh DIST.asi SECOND.asi PACKAGE.zip EPOCH WORK_DIR
set -euo pipefail
usage='usage: check-reproducible.sh DIST.asi SECOND.asi PACKAGE.zip EPOCH WORK_DIR'
asi=${1:?$usage} second=${2:?$usage} zip=${3:?$usage} epoch=${4:?$usage} work=${5:?$usage}
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "check-reproducible: $*" >&2; exit 1; }
differ() { echo "$(cmp -l "$1" "$2" | wc -l) bytes differ, the first at $(cmp "$1" "$2" | sed 's/.*differ: //')"; }

cmp -s "$asi" "$second" || fail "$second is not $asi: $(differ "$asi" "$second")"
for folder in "$(cd "$here/.." && pwd)" "$(cd "$(dirname "$second")" && pwd)"; do
  if grep -qaF "$folder" "$asi"; then fail "$asi holds the path $folder"; fi
done

mkdir -p "$work"
"$here/make-zip.sh" "$work/again.zip" "$second" "$here/README.txt" "$epoch" "$work/again"
cmp -s "$zip" "$work/again.zip" || fail "$work/again.zip is not $zip: $(differ "$zip" "$work/again.zip")"

echo "reproducible: $(basename "$asi") built again in $(dirname "$second") and $(basename "$zip") made again: same bytes"
sha256sum "$asi" "$zip" | sed 's/^/  /'
