#!/usr/bin/env bash
# The release made again is the same bytes: the DLL and the add-on check of a second build (in
# another folder) equal the ones in dist/, no folder's path is inside them, and a zip made again
# from them (in another staging folder, at another time) equals the package.
# usage: check-reproducible.sh DIST.asi SECOND.asi DIST-CHECK.exe SECOND-CHECK.exe PACKAGE.zip EPOCH WORK_DIR
set -euo pipefail
usage='usage: check-reproducible.sh DIST.asi SECOND.asi DIST-CHECK.exe SECOND-CHECK.exe PACKAGE.zip EPOCH WORK_DIR'
asi=${1:?$usage} second=${2:?$usage} check=${3:?$usage} secondCheck=${4:?$usage}
zip=${5:?$usage} epoch=${6:?$usage} work=${7:?$usage}
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "check-reproducible: $*" >&2; exit 1; }
differ() { echo "$(cmp -l "$1" "$2" | wc -l) bytes differ, the first at $(cmp "$1" "$2" | sed 's/.*differ: //')"; }

for pair in "$asi $second" "$check $secondCheck"; do
  read -r first again <<<"$pair"
  cmp -s "$first" "$again" || fail "$again is not $first: $(differ "$first" "$again")"
  for folder in "$(cd "$here/.." && pwd)" "$(cd "$(dirname "$again")" && pwd)"; do
    if grep -qaF "$folder" "$first"; then fail "$first holds the path $folder"; fi
  done
done

mkdir -p "$work"
"$here/make-zip.sh" "$work/again.zip" "$second" "$secondCheck" "$here/README.txt" "$epoch" "$work/again"
cmp -s "$zip" "$work/again.zip" || fail "$work/again.zip is not $zip: $(differ "$zip" "$work/again.zip")"

echo "reproducible: $(basename "$asi") and $(basename "$check") built again in $(dirname "$second") and $(basename "$zip") made again: same bytes"
sha256sum "$asi" "$check" "$zip" | sed 's/^/  /'
