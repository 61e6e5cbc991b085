#!/usr/bin/env bash
# One change of the player's model under Wine, in the scenario host: a frame with the menu open,
# then a frame in which Enter turns the player into a resident add-on model, carrying no weapon,
# then carrying 20 (of 10 ammo types) and armour. Each build plays RUNS runs of 20 frames of each;
# the runs alternate between the builds. The native call log is off.
#   tools/bench-model-change-wine.sh HOST_EXE WORK_DIR RUNS NAME=ASI...   (WINEPREFIX set)
set -euo pipefail
. "$(dirname "$0")/bench-common.sh"
host=$1
work=$2
runs=$3
shift 3
builds "$@"
: "${WINEPREFIX:?WINEPREFIX must name the Wine prefix}"
frames=20
weapons="pistol combatpistol appistol pistol50 microsmg smg assaultsmg assaultrifle carbinerifle advancedrifle"
weapons+=" mg combatmg pumpshotgun sawnoffshotgun sniperrifle heavysniper grenadelauncher rpg minigun grenade"

rm -rf "$work/runs"
mkdir -p "$work/runs"
{
  echo "ms-per-frame 150"
  echo "native-log off"
  echo "model a_m_y_addon_01 load 0"
  echo "addons list a_m_y_addon_01"
  echo "load"
  echo "wait 1"
  echo "press G+S"
  echo "press Up"
  echo 'expect menu shown selected "a_m_y_addon_01"'
  for ((i = 0; i < frames; ++i)); do echo "time wait 1"; done
  for ((i = 0; i < frames; ++i)); do echo "time press Enter"; done
  echo "give ${weapons// /=250 }=250 in-hand pistol armour 50"
  for ((i = 0; i < frames; ++i)); do echo "time press Enter"; done
  echo "expect model a_m_y_addon_01 requests $((2 * frames)) releases $((2 * frames))"
} >"$work/model_change.scn"

kinds=(open none armed)
for ((run = 1; run <= runs; ++run)); do
  for ((k = 0; k < ${#names[@]}; ++k)); do
    b=$(((k + run) % ${#names[@]}))
    log=$work/runs/${names[$b]}-$run.log
    if ! wine "$host" --plugin "${asis[$b]}" --scenario "$work/model_change.scn" --out "$work/runs" --work "$work/runs" \
         </dev/null >"$log" 2>&1; then
      echo "bench-model-change-wine: the ${names[$b]} build failed:" >&2
      tail -5 "$log" >&2
      exit 1
    fi
    # The timed frames in order: $frames of each kind.
    sed -n 's/^frame [0-9]*  time \([0-9.]*\) ms$/\1/p' "$log" |
      awk -v frames="$frames" -v dir="$work/runs" -v name="${names[$b]}" -v kinds="${kinds[*]}" '
        BEGIN { split(kinds, k, " ") }
        { print > (dir "/" name "-" k[int((NR - 1) / frames) + 1] ".ms") }'
  done
done

echo "One frame under Wine, $runs runs of $frames frames each, milliseconds: median (min-max)"
echo
header="| frame |"
rule="|---|"
for name in "${names[@]}"; do header+=" $name |"; rule+="---|"; done
echo "$header"
echo "$rule"
titles=("menu open, no key" "model change, no weapon" "model change, 20 weapons and armour")
for ((k = 0; k < ${#kinds[@]}; ++k)); do
  line="| ${titles[$k]} |"
  for name in "${names[@]}"; do
    read -r m lo hi <<<"$(stats "$work/runs/$name-${kinds[$k]}.ms" 3)"
    line+=" $m ($lo-$hi) |"
  done
  echo "$line"
done
