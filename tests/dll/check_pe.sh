#!/usr/bin/env bash
# What a shipped file (the plugin, or the players' add-on check) asks of Windows and what it says it
# is: its whole import table exactly as its allow-list names it (tests/dll/imports.allow for the
# plugin; no import missing from the list, none listed that it no longer has), no exported name,
# and a version resource naming the product at VERSION and the file by its own name.
# usage: check_pe.sh FILE VERSION [ALLOW_LIST]
set -euo pipefail
usage='usage: check_pe.sh FILE VERSION [ALLOW_LIST]'
asi=${1:?$usage}
version=${2:?$usage}
allow=${3:-$(dirname "$0")/imports.allow}
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
windres=${WINDRES:-x86_64-w64-mingw32-windres}
dump=$("$objdump" -p "$asi")

status=0
fail() { echo "check_pe: $*" >&2; status=1; }

# One "DLL<TAB>function" line per import, the DLL as the table spells it.
imports=$(awk '
  /DLL Name:/ { dll = $3; next }
  /^[ \t]*$/  { dll = ""; next }
  dll != "" && /^\t[0-9a-f]+\t/ { print dll "\t" $3 }
' <<<"$dump")

# The list in the same form; a malformed line is reported and fails the check.
listed=$(awk -v file="$allow" '
  function complain(what) { printf "check_pe: %s:%d: %s\n", file, FNR, what > "/dev/stderr"; bad = 1 }
  /^[ \t]*$/ { next }
  /^[ \t]*#/ { if (dll != "") reason = 1; next }
  /^\[.*\]$/ { dll = substr($0, 2, length($0) - 2); reason = 0; next }
  {
    if (dll == "") { complain("a name before any [DLL] line: " $0); next }
    if (!reason) { complain("a name without a \"# reason\" line above its group: " $0); next }
    for (i = 1; i <= NF; i++) {
      key = tolower(dll) "\t" $i
      if (key in seen) complain("listed twice: " dll "!" $i)
      seen[key] = 1
      print dll "\t" $i
    }
  }
  END { exit bad }
' "$allow") || status=1

# Compared by the lower-cased DLL name and the function; each shown as it is spelled.
while IFS=$'\t' read -r side name; do
  if [ "$side" = imported ]; then
    fail "imports $name, which $allow does not list: add it there with its reason, or drop the import"
  else
    fail "$allow lists $name, which the DLL does not import: remove it from the list"
  fi
done < <(awk -F'\t' '
  FILENAME == ARGV[1] { if (NF == 2) listed[tolower($1) "\t" $2] = $1 "!" $2; next }
  NF == 2 { key = tolower($1) "\t" $2; if (key in listed) delete listed[key]; else print "imported\t" $1 "!" $2 }
  END { for (key in listed) print "listed\t" listed[key] }
' <(echo "$listed") <(echo "$imports") | LC_ALL=C sort)

exported=$(awk '/\[Ordinal\/Name Pointer\] Table/ { table = 1; next } table && /^\t\[ *[0-9]+\] / { print $NF }' <<<"$dump")
[ -n "$exported" ] && fail "exports names: $(tr '\n' ' ' <<<"$exported")"

# The version resource as windres decompiles it.
rc=$("$windres" -i "$asi" -J coff -O rc 2>/dev/null) || rc=
if ! grep -q VERSIONINFO <<<"$rc"; then
  fail "no version resource"
else
  IFS=. read -r major minor patch tweak <<<"$version"
  numbers="${major:-0}, ${minor:-0}, ${patch:-0}, ${tweak:-0}"
  field() { sed -n "s/^ *$1 //p" <<<"$rc" | head -n1; }
  value() { sed -n "s/^ *VALUE \"$1\", \"\\(.*\\)\"\$/\\1/p" <<<"$rc" | head -n1; }
  expect() {  # expect WHAT FOUND WANTED
    [ "$2" = "$3" ] || fail "version resource: $1 is \"$2\", not \"$3\""
  }
  expect FILEVERSION "$(field FILEVERSION)" "$numbers"
  expect PRODUCTVERSION "$(field PRODUCTVERSION)" "$numbers"
  case "$asi" in *.exe) type=0x1 ;; *) type=0x2 ;; esac
  expect FILETYPE "$(field FILETYPE)" "$type"
  expect FileVersion "$(value FileVersion)" "$version"
  expect ProductVersion "$(value ProductVersion)" "$version"
  expect ProductName "$(value ProductName)" "Pellucan Orvisten"
  expect OriginalFilename "$(value OriginalFilename)" "$(basename "$asi")"
  for name in FileDescription LegalCopyright; do
    [ -n "$(value "$name")" ] || fail "version resource: no $name"
  done
fi

[ "$status" -eq 0 ] || exit 1
summary=$(cut -f1 <<<"$imports" | uniq -c | awk '{ printf "%s%s %d", sep, $2, $1; sep = ", " }')
echo "$(basename "$asi") $version: imports as listed in $(basename "$allow") ($summary), no exports, version resource $version"
