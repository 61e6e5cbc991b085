#!/usr/bin/env bash
# One change of the player's model under Wine, in the scenario host: a frame with the menu open,
# then a frame in which Enter turns the player into a resident add-on model, carrying no weapon,
# then carrying 20 (of 10 ammo types) fitted out with every part each takes (tint 3), then every
# weapon of the game's list fitted out so (a camo's colour 3), with armour and health 150 of 200.
# The parts come from the game's list, data/game/weapon_components.tsv. Each build plays RUNS runs
# of 20 frames of each; the runs alternate between the builds. The native call log is off. Then
# PROFILE_RUNS runs each with the host timing the plugin's calls of natives (--time-imports): what
# is left of a frame, the clock's own cost taken out, is the plugin's own time.
#   tools/bench-model-change-wine.sh HOST_EXE WORK_DIR RUNS PROFILE_RUNS NAME=ASI...   (WINEPREFIX set)
set -euo pipefail
. "$(dirname "$0")/bench-common.sh"
host=$1
work=$2
runs=$3
profile_runs=$4
shift 4
builds "$@"
: "${WINEPREFIX:?WINEPREFIX must name the Wine prefix}"
frames=20
weapons="pistol combatpistol appistol pistol50 microsmg smg assaultsmg assaultrifle carbinerifle advancedrifle"
weapons+=" mg combatmg pumpshotgun sawnoffshotgun sniperrifle heavysniper grenadelauncher rpg minigun grenade"
data=$(cd "$(dirname "$0")/../data/game" && pwd)
# The scenario's name of each weapon of the game's list: lower case, without WEAPON_ or GADGET_.
all=$(awk -F'\t' 'NR > 1 { n = $1; sub(/^[A-Z]+_/, "", n); printf "%s ", tolower(n) }' "$data/weapons.tsv")

# fit WEAPON... -> a fit line for each weapon named that takes parts: every one it does not come
# with, a camo with colour 3, and tint 3 where it has more than 3.
fit() {
  awk -F'\t' -v names="$*" '
    FNR == 1 { next }
    FILENAME ~ /tints/ { tints[$1] = $2; next }
    { n = $1; sub(/^[A-Z]+_/, "", n); n = tolower(n) }
    FILENAME ~ /components/ { if ($4 == 0) parts[n] = parts[n] " " $2 ($5 == "camo" ? "=3" : ""); next }
    { weapon[n] = $1 }
    END {
      split(names, wanted, " ")
      for (i = 1; i in wanted; ++i) {
        w = wanted[i]
        if (parts[w] != "" || tints[weapon[w]] > 3) print "fit " w parts[w] (tints[weapon[w]] > 3 ? " tint 3" : "")
      }
    }' "$data/weapon_tints.tsv" "$data/weapon_components.tsv" "$data/weapons.tsv"
}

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
  fit $weapons
  echo "health 150"
  for ((i = 0; i < frames; ++i)); do echo "time press Enter"; done
  echo "give ${all// /=250 } in-hand pistol armour 50"
  fit $all
  for ((i = 0; i < frames; ++i)); do echo "time press Enter"; done
  echo "expect model a_m_y_addon_01 requests $((3 * frames)) releases $((3 * frames))"
} >"$work/model_change.scn"

kinds=(open none fitted all)
# play BUILD LOG [OPTION...]: one run of the scenario; the timed frames' lines, $frames of each kind in order.
play() {
  if ! wine "$host" --plugin "${asis[$1]}" --scenario "$work/model_change.scn" --out "$work/runs" --work "$work/runs" "${@:3}" \
       </dev/null >"$2" 2>&1; then
    echo "bench-model-change-wine: the ${names[$1]} build failed:" >&2
    tail -5 "$2" >&2
    exit 1
  fi
}
for ((run = 1; run <= runs; ++run)); do
  for ((k = 0; k < ${#names[@]}; ++k)); do
    b=$(((k + run) % ${#names[@]}))
    log=$work/runs/${names[$b]}-$run.log
    play "$b" "$log"
    sed -n 's/^frame [0-9]*  time \([0-9.]*\) ms$/\1/p' "$log" |
      awk -v frames="$frames" -v dir="$work/runs" -v name="${names[$b]}" -v kinds="${kinds[*]}" '
        BEGIN { split(kinds, k, " ") }
        { print > (dir "/" name "-" k[int((NR - 1) / frames) + 1] ".ms") }'
  done
done
# With the natives timed: each timed frame's total, natives and clock, and what is left, the plugin's own.
for ((run = 1; run <= profile_runs; ++run)); do
  for ((b = 0; b < ${#names[@]}; ++b)); do
    log=$work/runs/profile-${names[$b]}-$run.log
    play "$b" "$log" --time-imports
    awk -v frames="$frames" -v dir="$work/runs" -v name="${names[$b]}" -v kinds="${kinds[*]}" '
      BEGIN { split(kinds, k, " ") }
      /  time [0-9.]+ ms$/ { total = $(NF - 1); natives = 0; clock = 0; next }
      /  time in imports: / {
        n = split($0, parts, "; ")
        for (i = 1; i <= n; ++i) {
          if (parts[i] ~ /nativeCall /) { sub(/^.*nativeCall /, "", parts[i]); split(parts[i], w, " "); natives = w[1] }
          if (parts[i] ~ /^the clock itself /) { split(parts[i], w, " "); clock = w[4] }
        }
        kind = k[int(timed / frames) + 1]; ++timed
        print total - natives - clock > (dir "/" name "-" kind ".own")
        print natives > (dir "/" name "-" kind ".natives")
      }' "$log"
  done
done

echo "One frame under Wine, $runs runs of $frames frames each, milliseconds: median (min-max)"
echo
header="| frame |"
rule="|---|"
for name in "${names[@]}"; do header+=" $name |"; rule+="---|"; done
echo "$header"
echo "$rule"
titles=("menu open, no key" "model change, no weapon" "model change, 20 weapons fitted out" "model change, every weapon fitted out")
for ((k = 0; k < ${#kinds[@]}; ++k)); do
  line="| ${titles[$k]} |"
  for name in "${names[@]}"; do
    read -r m lo hi <<<"$(stats "$work/runs/$name-${kinds[$k]}.ms" 3)"
    line+=" $m ($lo-$hi) |"
  done
  echo "$line"
done

((profile_runs > 0)) || exit 0
echo
echo "The same frames with the natives timed ($profile_runs runs each): the plugin's own time, the natives' (the"
echo "simulated game's work included) and the clock's own cost taken out; milliseconds, median (min-max)"
echo
echo "| frame | build | the plugin's own | natives |"
echo "|---|---|---|---|"
for ((k = 0; k < ${#kinds[@]}; ++k)); do
  for name in "${names[@]}"; do
    read -r m lo hi <<<"$(stats "$work/runs/$name-${kinds[$k]}.own" 3)"
    read -r n nlo nhi <<<"$(stats "$work/runs/$name-${kinds[$k]}.natives" 3)"
    echo "| ${titles[$k]} | $name | $m ($lo-$hi) | $n ($nlo-$nhi) |"
  done
done
