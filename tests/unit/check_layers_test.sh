#!/usr/bin/env bash
# check-layers.sh must pass a small tree that keeps the layers and fail, naming the include, when
# one line more breaks them: one case a line of (file, the line added to it, the message).
# usage: check_layers_test.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check=$here/../../tools/check-layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Quoted includes beside the includer, angle-bracket ones from src/, and a system header.
base=(
  'runtime/platform.h|#include <cstdio>'
  'catalogue/lines.h|#include "../runtime/platform.h"'
  'catalogue/catalogue.h|#include "lines.h"'
  'catalogue/catalogue.cpp|#include "catalogue.h"'
  'menu/menu_input.h|#include <catalogue/catalogue.h>'
  'plugin.cpp|#include "menu/menu_input.h"'
)
cases=(
  # file | line added to it (the file made if new) | a line check-layers must print (empty: must pass)
  '||'
  'catalogue/catalogue.cpp|#include "../menu/menu_input.h"|catalogue/catalogue.cpp -> menu/menu_input.h: UP from layer 1 to 2'
  'catalogue/catalogue.cpp|  #  include <menu/menu_input.h>  // found through -I src|catalogue/catalogue.cpp -> menu/menu_input.h: UP from layer 1 to 2'
  'runtime/platform.h|#include <plugin.cpp>|runtime/platform.h -> plugin.cpp: UP from layer 0 to 3'
  'catalogue/lines.h|#include "catalogue.h"|includes in a circle: catalogue/catalogue catalogue/lines'
  'catalogue/lines.h|#include <catalogue/catalogue.h>|includes in a circle: catalogue/catalogue catalogue/lines'
  'menu/menu_input.h|#include "catalogue.h"|menu/menu_input.h: includes "catalogue.h", which is not a file in src/'
  'extra/tool.cpp|#include "../runtime/platform.h"|extra/tool.cpp -> runtime/platform.h: a folder with no layer'
)

failed=0
n=0
for case in "${cases[@]}"; do
  IFS='|' read -r file line message <<<"$case"
  n=$((n + 1))
  src=$work/src$n
  for entry in "${base[@]}"; do
    mkdir -p "$(dirname "$src/${entry%%|*}")"
    printf '%s\n' "${entry#*|}" >"$src/${entry%%|*}"
  done
  if [ -n "$file" ]; then
    mkdir -p "$(dirname "$src/$file")"
    printf '%s\n' "$line" >>"$src/$file"
  fi
  output=$("$check" "$src" 2>&1)
  code=$?
  if [ -z "$message" ]; then
    [ "$code" -eq 0 ] || { echo "check_layers_test: '$line' in $file must pass, failed: $output" >&2; failed=1; }
  elif [ "$code" -eq 0 ] || ! grep -qxF -- "$message" <<<"$output"; then
    echo "check_layers_test: '$line' in $file must fail with \"$message\", gave (exit $code): $output" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "check-layers ok: ${#cases[@]} cases"
exit "$failed"
