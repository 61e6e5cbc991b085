#!/usr/bin/env bash
# The script's first slice (the catalogue build) of several builds of the plugin, side by side
# under Wine in the scenario host, over one-line add-on lists of 100, 1,000 and 10,000 copies of
# the first record of a real list: each with no cache, and with a cache that already holds the
# names the list gives (as a start after a start finds it). The runs alternate between the builds,
# each run in another order. Then a few runs of each with the host timing the plugin's calls to
# the C runtime, Windows and the game (--time-imports): where the time goes.
#   tools/bench-wine.sh HOST_EXE WORK_DIR RUNS PROFILE_RUNS NAME=ASI...   (WINEPREFIX set)
# The first NAME=ASI is the build measured; the ratios are its medians over each other's.
set -euo pipefail
. "$(dirname "$0")/bench-common.sh"
host=$1
work=$2
runs=$3
profile_runs=$4
shift 4
builds "$@"
: "${WINEPREFIX:?WINEPREFIX must name the Wine prefix}"
root=$(cd "$(dirname "$0")/.." && pwd)
sample=$root/data/fixtures/ap_m.public-sample.xml
[ -f "$sample" ] || { echo "bench-wine: no $sample" >&2; exit 1; }
sizes=(100 1000 10000)
caches=(none same)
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
  for cache in "${caches[@]}"; do
    {
      echo "model vito_mafia"
      echo "native-log off"
      echo "addons file list-$records.xml"
      # What the last start wrote: the record's name once per record, each line ending in CR LF.
      if [ "$cache" = same ]; then
        printf 'file cache "'
        for ((i = 0; i < records; ++i)); do printf 'vito_mafia\\r\\n'; done
        printf '"\n'
      fi
      echo "load"
      echo "time wait 1"
      echo 'expect feed "Skin menu: ~g~9 ~s~skins/patches"'
    } >"$work/list-$records-$cache.scn"
  done
done

play() {  # play BUILD_INDEX CASE LOG [HOST_OPTION] -> the first slice's log in LOG
  if ! wine "$host" --plugin "${asis[$1]}" --scenario "$work/$2.scn" --out "$work/runs" --work "$work/runs" ${4:-} \
       </dev/null >"$3" 2>&1; then
    echo "bench-wine: the ${names[$1]} build failed over $2:" >&2
    tail -5 "$3" >&2
    exit 1
  fi
}

count=${#names[@]}
for ((run = 1; run <= runs; ++run)); do
  for records in "${sizes[@]}"; do
    for cache in "${caches[@]}"; do
      # Each run starts with another build, so that none always finds the disk cache warmer.
      for ((k = 0; k < count; ++k)); do
        b=$(((k + run) % count))
        log=$work/runs/${names[$b]}-$records-$cache-$run.log
        play "$b" "list-$records-$cache" "$log"
        sed -n 's/^frame [0-9]*  time \([0-9.]*\) ms$/\1/p' "$log" >>"$work/runs/${names[$b]}-$records-$cache.ms"
      done
    done
  done
done

echo "First script slice (the catalogue build) under Wine, $runs runs each, milliseconds: median (min-max)"
echo
header="| records | list | cache |"
rule="|---|---|---|"
for name in "${names[@]}"; do header+=" $name |"; rule+="---|"; done
for name in "${names[@]:1}"; do header+=" ${names[0]} / $name |"; rule+="---|"; done
echo "$header"
echo "$rule"
for records in "${sizes[@]}"; do
  megabytes=$(awk -v b="$(wc -c <"$work/list-$records.xml")" 'BEGIN { printf "%.1f MB", b / 1048576 }')
  for cache in "${caches[@]}"; do
    line="| $records | $megabytes | $([ "$cache" = same ] && echo "same names" || echo none) |"
    medians=()
    for name in "${names[@]}"; do
      read -r m lo hi <<<"$(stats "$work/runs/$name-$records-$cache.ms")"
      medians+=("$m")
      line+=" $m ($lo-$hi) |"
    done
    for m in "${medians[@]:1}"; do
      line+=" $(awk -v n="${medians[0]}" -v b="$m" 'BEGIN { printf "%.2f", n / b }') |"
    done
    echo "$line"
  done
done

((profile_runs > 0)) || exit 0
# Where the time goes: the host times each of the plugin's calls to these (the clock's own cost,
# measured, taken out); what is left is the plugin's own code. Medians of each column.
columns=("fread" "memchr memcmp" "memcpy memmove" "malloc free realloc" "_wfopen fopen fclose"
         "CreateDirectoryW CreateDirectoryA" "fwrite fputc fflush" "_commit" "MoveFileExW MoveFileExA DeleteFileW"
         "nativeCall")
titles=("fread" "memchr, memcmp" "memcpy, memmove" "heap" "open, close" "folders" "write" "_commit" "replace"
        "natives")
for ((run = 1; run <= profile_runs; ++run)); do
  for records in "${sizes[@]}"; do
    for cache in "${caches[@]}"; do
      for ((b = 0; b < count; ++b)); do
        log=$work/runs/profile-${names[$b]}-$records-$cache-$run.log
        play "$b" "list-$records-$cache" "$log" --time-imports
        # One line of numbers: the total, each column, the clock, the rest.
        awk -v columns="$(IFS=,; echo "${columns[*]}")" '
          /  time [0-9.]+ ms$/ { total = $(NF - 1) }
          /  time in imports: / {
            sub(/^.*time in imports: /, "")
            n = split($0, parts, "; ")
            for (i = 1; i <= n; ++i) {
              if (parts[i] ~ /^the clock itself /) { split(parts[i], w, " "); clock = w[4]; continue }
              split(parts[i], w, " ")
              ms[w[1]] = w[2]
            }
          }
          END {
            k = split(columns, groups, ",")
            line = total; used = 0
            for (c = 1; c <= k; ++c) {
              m = split(groups[c], names, " "); sum = 0
              for (j = 1; j <= m; ++j) sum += ms[names[j]]
              used += sum
              line = line " " sum
            }
            printf "%s %s %s\n", line, clock, total - used - clock
          }' "$log" >>"$work/runs/profile-${names[$b]}-$records-$cache.cols"
      done
    done
  done
done

echo
echo "Where the time goes (--time-imports, $profile_runs runs each, medians, ms): the time in the plugin's calls, the"
echo "clock's own cost taken out, and what is left, the plugin's own code. Timed runs are slower by the clock's cost."
echo
header="| records | cache | build | total |"
rule="|---|---|---|---|"
for title in "${titles[@]}"; do header+=" $title |"; rule+="---|"; done
echo "$header the clock | own code |"
echo "$rule---|---|"
for records in "${sizes[@]}"; do
  for cache in "${caches[@]}"; do
    for name in "${names[@]}"; do
      awk -v records="$records" -v cache="$([ "$cache" = same ] && echo "same names" || echo none)" -v name="$name" '
        { for (c = 1; c <= NF; ++c) v[c, NR] = $c; fields = NF; rows = NR }
        END {
          line = "| " records " | " cache " | " name " |"
          for (c = 1; c <= fields; ++c) {
            n = 0
            for (r = 1; r <= rows; ++r) x[++n] = v[c, r]
            for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (x[j] < x[i]) { t = x[i]; x[i] = x[j]; x[j] = t }
            m = n % 2 ? x[(n + 1) / 2] : (x[n / 2] + x[n / 2 + 1]) / 2
            line = line sprintf(" %.1f |", m)
          }
          print line
        }' "$work/runs/profile-$name-$records-$cache.cols"
    done
  done
done
