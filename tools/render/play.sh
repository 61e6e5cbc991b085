#!/usr/bin/env bash
# Plays a scenario against the plugin under Wine, prints the transcript, and turns every snapshot
# into a PNG beside it. With an add-on list of the user's own, the host tells the simulated game
# that every model the list names is installed, a ped unless VEHICLES or PROPS names it, as it
# would be in the user's game; with --no-checks the scenario's expectations are left out (the
# demo's are about the sample list). Messages name the scenario's own lines.
# usage: play.sh HOST_EXE PLUGIN SCENARIO OUT_DIR WORK_DIR RENDERER [ADDONS [--no-checks]]
# (WINEPREFIX set; WINEDEBUG=-all is advised; VEHICLES and PROPS, names apart by blanks, optional)
set -euo pipefail
host=$1 plugin=$2 scenario=$3 out=$4 work=$5 renderer=$6 addons=${7:-} checks=${8:-}

mkdir -p "$out" "$work"
rm -f "$out"/*.draw "$out"/*.png "$out"/transcript.txt

options=()
if [ -n "$addons" ]; then
  [ -r "$addons" ] || { echo "play.sh: cannot read the add-on list $addons" >&2; exit 2; }
  options=(--addons "$addons")
  [ -n "${VEHICLES:-}" ] && options+=(--vehicles "$VEHICLES")
  [ -n "${PROPS:-}" ] && options+=(--props "$PROPS")
  if [ "$checks" = --no-checks ]; then
    options+=(--no-checks)
    echo "(the scenario's checks are about its own list: left out for $addons)"
  fi
fi

set +e
wine "$host" --plugin "$plugin" --scenario "$scenario" "${options[@]}" --out "$out" --work "$work" </dev/null \
  2>&1 | tee "$out/transcript.txt"
played_rc=${PIPESTATUS[0]}
set -e

pairs=()
for draw in "$out"/*.draw; do
  [ -e "$draw" ] || continue
  pairs+=("$draw" "${draw%.draw}.png")
done
if [ ${#pairs[@]} -gt 0 ]; then
  echo "screenshots:"
  "$renderer" "${pairs[@]}" | sed 's/^/  /'
fi
exit "$played_rc"
