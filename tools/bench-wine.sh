#!/usr/bin/env bash
# The script's first slice (the catalogue build) of two builds of the plugin, side by side under
# Wine in the scenario host, over one-line add-on lists of 100, 1,000 and 10,000 copies of the
# first record of a real list, without a cache. The runs alternate between the two builds.
#   tools/bench-wine.sh HOST_EXE NEW_ASI BASELINE_ASI WORK_DIR RUNS   (WINEPREFIX set)
set -euo pipefail
host=$1
new=$2
baseline=$3
work=$4
runs=$5
: "${WINEPREFIX:?WINEPREFIX must name the Wine prefix}"
root=$(cd "$(dirname "$0")/.." && pwd)
sample=$root/../shared/fixtures/ap_m.public-sample.xml
[ -f "$sample" ] || { echo "bench-wine: no $sample" >&2; exit 1; }
sizes=(100 1000 10000)
content=$(<"$sample")
head=${content%%<Item>*}
rest=${content#"$head"}
record=${rest%%</Item>*}'</Item>'
tail=${content##*</Item>}

rm -rf "$work/runs"
mkdir -p "$work/runs"
for records in "${sizes[@]}"; do
  # The sample's head, its first record $records times, its tail: one line, as the other mod writes it.
  {
    printf '%s' "$head"
    for ((i = 0; i < records; ++i)); do printf '%s' "$record"; done
    printf '%s' "$tail"
  } >"$work/list-$records.xml"
  cat >"$work/list-$records.scn" <<SCENARIO
model vito_mafia
native-log off
addons file list-$records.xml
load
time wait 1
expect feed "Skin menu: ~g~9 ~s~skins/patches"
SCENARIO
done

play() {  # play BUILD RECORDS RUN -> the first slice's milliseconds on stdout
  local log=$work/runs/$1-$2-$3.log
  if ! wine "$host" --plugin "$([ "$1" = new ] && echo "$new" || echo "$baseline")" --scenario "$work/list-$2.scn" \
       --out "$work/runs" --work "$work/runs" </dev/null >"$log" 2>&1; then
    echo "bench-wine: the $1 build failed over $2 records:" >&2
    tail -5 "$log" >&2
    exit 1
  fi
  sed -n 's/^frame [0-9]*  time \([0-9.]*\) ms$/\1/p' "$log"
}

for ((run = 1; run <= runs; ++run)); do
  for records in "${sizes[@]}"; do
    # Which build goes first swaps every run, so neither always finds the disk cache warmer.
    if ((run % 2)); then order="new baseline"; else order="baseline new"; fi
    for build in $order; do play "$build" "$records" "$run" >>"$work/runs/$build-$records.ms"; done
  done
done

stats() {  # stats FILE -> median min max
  sort -g "$1" | awk '{ v[NR] = $1 } END {
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%.2f %.2f %.2f", m, v[1], v[NR] }'
}

echo "First script slice (catalogue build) under Wine, $runs runs each, milliseconds: median (min-max)"
printf '%-8s %-8s %-24s %-24s %s\n' records list new baseline new/baseline
for records in "${sizes[@]}"; do
  read -r nm nlo nhi <<<"$(stats "$work/runs/new-$records.ms")"
  read -r bm blo bhi <<<"$(stats "$work/runs/baseline-$records.ms")"
  megabytes=$(awk -v b="$(wc -c <"$work/list-$records.xml")" 'BEGIN { printf "%.1f MB", b / 1048576 }')
  printf '%-8s %-8s %-24s %-24s %s\n' "$records" "$megabytes" "$nm ($nlo-$nhi)" "$bm ($blo-$bhi)" \
    "$(awk -v n="$nm" -v b="$bm" 'BEGIN { printf "%.2f", n / b }')"
done
