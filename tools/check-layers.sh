#!/usr/bin/env bash
# The plugin's source in layers: runtime/, then catalogue/, then menu/ and actions/, then the entry
# on top (the files in src/ itself). Fails on an include that points up a layer and on files that
# include each other in a circle, a header and its .cpp counting as one file. An include in
# quotes must name a file beside the includer; one in angle brackets counts when it names a file
# of src/ (the build searches src/), and is taken for a system header otherwise.
# Usage: tools/check-layers.sh [src folder]   (prints every include, then the verdict)
set -euo pipefail
src=${1:-$(dirname "$0")/../src}
src=$(cd "$src" && pwd)

layer() {
  case $1 in
    runtime/*) echo 0 ;;
    catalogue/*) echo 1 ;;
    menu/* | actions/*) echo 2 ;;
    */*) echo "unknown" ;;
    *) echo 3 ;;
  esac
}

failed=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
while IFS= read -r file; do
  from=${file#"$src"/}
  dir=$(dirname "$file")
  while read -r kind included; do
    [[ -n $included ]] || continue
    if [[ $kind == '"' ]]; then
      target=$(realpath -m "$dir/$included")
      if [[ ! -f $target || $target != "$src"/* ]]; then
        echo "$from: includes \"$included\", which is not a file in src/"; failed=1; continue
      fi
    else
      target=$(realpath -m "$src/$included")
      [[ -f $target && $target == "$src"/* ]] || continue
    fi
    to=${target#"$src"/}
    fromLayer=$(layer "$from") toLayer=$(layer "$to")
    if [[ $fromLayer == unknown || $toLayer == unknown ]]; then
      echo "$from -> $to: a folder with no layer"; failed=1
    elif ((toLayer > fromLayer)); then
      echo "$from -> $to: UP from layer $fromLayer to $toLayer"; failed=1
    else
      echo "$from -> $to"
    fi
    fromUnit=${from%.*} toUnit=${to%.*}
    [[ $fromUnit == "$toUnit" ]] || echo "$fromUnit $toUnit" >>"$edges"
  done < <(sed -n -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/" \1/p' \
                  -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/< \1/p' "$file")
done < <(find "$src" -name '*.h' -o -name '*.cpp' | LC_ALL=C sort)

# tsort names the files of every circle it meets, one a line after "input contains a loop:".
if ! circles=$(tsort "$edges" 2>&1 >/dev/null) || [[ -n $circles ]]; then
  awk '/input contains a loop/ { if (c) print c; c = "includes in a circle:"; next }
       { sub(/^tsort: /, ""); c = c " " $0 } END { if (c) print c }' <<<"$circles"
  failed=1
fi
if ((failed)); then
  echo "FAILED: the includes above break the layers"
  exit 1
fi
echo "OK: $(wc -l <"$edges") includes between files, all pointing down, no circle"
