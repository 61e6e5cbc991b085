#!/usr/bin/env bash
# What the shipped plugin asks of the game process: from ScriptHookV.dll exactly the seven script
# hook functions by their MSVC-decorated names, otherwise only system DLLs (no MinGW runtime), and
# no exported name. Lists the other imports.
set -euo pipefail
asi=${1:?usage: check_pe.sh PLUGIN.asi}
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
dump=$("$objdump" -p "$asi")

script_hook=(
  '?getScriptHandleBaseAddress@@YAPEAEH@Z'
  '?nativeCall@@YAPEA_KXZ'
  '?nativeInit@@YAX_K@Z'
  '?nativePush64@@YAX_K@Z'
  '?scriptRegister@@YAXPEAUHINSTANCE__@@P6AXXZ@Z'
  '?scriptUnregister@@YAXPEAUHINSTANCE__@@@Z'
  '?scriptWait@@YAXK@Z'
)
system_dll='^(kernel32|user32|msvcrt|ucrtbase|advapi32|ntdll|gdi32|shell32|ole32|api-ms-win-.*)\.dll$'

# One "DLL<TAB>function" line per import.
imports=$(awk '
  /DLL Name:/ { dll = $3; next }
  /^[ \t]*$/  { dll = ""; next }
  dll != "" && /^\t[0-9a-f]+\t/ { print dll "\t" $3 }
' <<<"$dump")

status=0
fail() { echo "check_pe: $*" >&2; status=1; }

found_hook=$(awk -F'\t' 'tolower($1) == "scripthookv.dll" { print $2 }' <<<"$imports" | sort)
wanted_hook=$(printf '%s\n' "${script_hook[@]}" | sort)
if [ "$found_hook" != "$wanted_hook" ]; then
  fail "ScriptHookV.dll imports differ from the seven decorated functions:"
  diff <(echo "$wanted_hook") <(echo "$found_hook") | sed 's/^/  /' >&2 || true
fi

while read -r dll; do
  [ -z "$dll" ] && continue
  lower=$(tr 'A-Z' 'a-z' <<<"$dll")
  [ "$lower" = scripthookv.dll ] && continue
  [[ "$lower" =~ $system_dll ]] || fail "imports from $dll, which is not a system DLL"
done < <(cut -f1 <<<"$imports" | sort -u)

exported=$(awk '/\[Ordinal\/Name Pointer\] Table/ { table = 1; next } table && /^\t\[ *[0-9]+\] / { print $NF }' <<<"$dump")
[ -n "$exported" ] && fail "exports names: $(tr '\n' ' ' <<<"$exported")"

echo "$(basename "$asi"): ScriptHookV.dll: $(wc -l <<<"$found_hook") decorated functions"
for dll in $(cut -f1 <<<"$imports" | sort -uf); do
  [ "$(tr 'A-Z' 'a-z' <<<"$dll")" = scripthookv.dll ] && continue
  echo "  $dll: $(awk -F'\t' -v d="$dll" '$1 == d { print $2 }' <<<"$imports" | tr '\n' ' ')"
done
exit $status
