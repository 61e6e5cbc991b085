#!/usr/bin/env bash
# Instructions per frame spent in the plugin (the simulated game excluded), with the menu closed,
# with a full page open, with a page of names of 250 bytes, with the menu closed while the player
# is a model the menu set, whom the plugin watches, with the menu closed and seven companions
# following, in a loading screen of the game's with G+S held, in the frames of a load wait with
# the menu open, and in the one frame that opens the menu on either page ("opening",
# "opening-long"), measured by callgrind on a Release build; and the script hook calls per frame
# beside the fewest that the native sequences need.
# The calls are counted by the simulated game, which stops at the first call out of protocol, so
# nativeCall always matches nativeInit and every push belongs to a call.
#   tools/frame-cost.sh BUILD_DIR [FRAMES]
set -euo pipefail
build=$1
frames=${2:-200}
driver=$build/frame_cost

# Collection is on only inside the plugin's four per-frame routines (in a load wait, called
# straight, inside the wait), and off again inside every call that they make into the simulated
# game or the Windows stand-ins (the frame's end, scriptWait, among them in the wait).
calls_out=(nativeInit nativePush64 nativeCall getScriptHandleBaseAddress 'GetAsyncKeyState(int)' 'GetTickCount()'
           'GetForegroundWindow()' 'GetWindowThreadProcessId(HWND__*, unsigned int*)' 'GetCurrentProcessId()')

for mode in closed open long watched companions moment wait opening opening-long; do
  if [[ $mode == wait ]]; then
    toggles=('AwaitModelLoad(unsigned int)' scriptWait "${calls_out[@]}")
  else
    toggles=(HandleMenuInput\(\) WatchRespawn\(\) WatchCompanions\(\) DrawMenu\(\) "${calls_out[@]}")
  fi
  args=()
  for t in "${toggles[@]}"; do args+=(--toggle-collect="$t"); done
  # A wait is as long as its checks of the model: 151 frames; the menu opens once.
  n=$frames
  [[ $mode == wait ]] && n=151
  [[ $mode == opening* ]] && n=1
  out=$build/callgrind.$mode
  valgrind --tool=callgrind --callgrind-out-file="$out" --collect-atstart=no "${args[@]}" \
    "$driver" "$mode" "$n" >"$out.calls" 2>"$out.log" || { cat "$out.log" >&2; exit 1; }
  # Self cost per function, grouped into the plugin's own code (defined in src/, or built into the
  # driver from a C++ library header, as a routine whose first lines are inlined from a container)
  # and the C runtime it calls (sprintf_s stands in for the Windows C runtime's).
  awk -v frames="$n" -v mode="$mode" '
    function name(text, table,   id, rest) {
      if (match(text, /^\([0-9]+\)/)) {
        id = substr(text, 1, RLENGTH); rest = substr(text, RLENGTH + 2)
        if (rest != "") table[id] = rest
        return table[id]
      }
      return text
    }
    /^ob=/ { object = name(substr($0, 4), objects); next }
    /^cob=/ { name(substr($0, 5), objects); next }
    /^fl=/ { file = name(substr($0, 4), files); next }
    /^fn=/ {
      fn = name(substr($0, 4), fns)
      owner[fn] = file ~ /\/include\/c\+\+\// && object ~ /\/frame_cost$/ ? "/src/ (inlined)" : file
      next
    }
    /^(fi|fe)=/ { name(substr($0, 4), files); next }
    /^c(fl|fi)=/ { name(substr($0, 5), files); next }
    /^cfn=/ { name(substr($0, 5), fns); next }
    /^calls=/ { getline; next }
    /^summary:/ { total = $2 }
    /^[0-9+*-]/ { cost[fn] += $2 }
    END {
      for (f in cost) {
        if (owner[f] ~ /\/src\//) own += cost[f]; else runtime += cost[f]
      }
      printf "menu %s: %.0f instructions per frame in the plugin: its own code %.0f, C runtime %.0f\n",
             mode, total / frames, own / frames, runtime / frames
      for (f in cost) if (owner[f] ~ /\/src\// && cost[f] > 0) printf "%12.0f  %s\n", cost[f] / frames, f | "sort -rn | head -6"
    }' "$out"
  cat "$out.calls"
done
