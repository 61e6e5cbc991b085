# Sourced by the benchmark scripts.

# builds NAME=ASI... -> the arrays names and asis, a build each, in order; none stops the script.
builds() {
  names=()
  asis=()
  for build in "$@"; do
    names+=("${build%%=*}")
    asis+=("${build#*=}")
  done
  ((${#names[@]} >= 1)) || { echo "$(basename "$0" .sh): no build to measure" >&2; exit 2; }
}

# stats FILE [DIGITS] -> the median, least and most of the numbers in FILE, one a line, with DIGITS
# (2 unless given) after the point.
stats() {
  sort -g "$1" | awk -v digits="${2:-2}" '{ v[NR] = $1 } END {
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      f = "%." digits "f"
      printf f " " f " " f, m, v[1], v[NR] }'
}
