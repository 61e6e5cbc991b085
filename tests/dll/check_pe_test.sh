#!/usr/bin/env bash
# check_pe.sh must pass the shipped DLL against the real list, and must fail, naming the culprit,
# when the list and the DLL part ways: one case a line of (edit of the list, version, message).
# usage: check_pe_test.sh PLUGIN.asi VERSION
set -uo pipefail
asi=${1:?usage: check_pe_test.sh PLUGIN.asi VERSION}
version=${2:?usage: check_pe_test.sh PLUGIN.asi VERSION}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cases=(
  # sed script on imports.allow | version | a line that check_pe must print (empty: must pass)
  "|$version|"
  "/^TlsFree\$/d|$version|imports KERNEL32.dll!TlsFree, which"
  "s/^GetTickCount\$/&\\nGetTickCount64/|$version|lists KERNEL32.dll!GetTickCount64, which the DLL does not import"
  "/^\\[USER32.dll\\]/,/^\$/d|$version|imports USER32.dll!GetAsyncKeyState, which"
  "s/^\\[USER32.dll\\]/[user32.DLL]/|$version|"
  "/^# The keyboard/d|$version|a name without a \"# reason\" line above its group: GetAsyncKeyState"
  "s/^isspace\$/&\\nisspace/|$version|listed twice: msvcrt.dll!isspace"
  "|$version.1|FILEVERSION is"
)

failed=0
for case in "${cases[@]}"; do
  IFS='|' read -r edit wanted_version message <<<"$case"
  sed "$edit" "$here/imports.allow" >"$work/imports.allow"
  output=$("$here/check_pe.sh" "$asi" "$wanted_version" "$work/imports.allow" 2>&1)
  code=$?
  if [ -z "$message" ]; then
    [ "$code" -eq 0 ] || { echo "check_pe_test: '$edit' must pass, failed: $output" >&2; failed=1; }
  elif [ "$code" -eq 0 ] || ! grep -qF -- "$message" <<<"$output"; then
    echo "check_pe_test: '$edit' (version $wanted_version) must fail with \"$message\", gave (exit $code): $output" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "check_pe ok: ${#cases[@]} cases"
exit "$failed"
