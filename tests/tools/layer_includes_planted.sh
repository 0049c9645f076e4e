#!/usr/bin/env bash
# The include check on copies of the tree, each with one break planted: includes that reach a
# layer above their own or a host, in every form an include can take, includes that the layers
# allow but the folder's README does not, and a folder that states no rule. Each must be
# reported by the file it is in, and the check must fail; the copy without them must pass.
#   tests/tools/layer_includes_planted.sh SOURCE_DIR
set -uo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

fresh_copy() {
  rm -rf "$work/src"
  cp -r "$source_dir/src" "$work/src"
}

fresh_copy
"$source_dir/tools/layer-includes" "$work" >/dev/null || fail "the unchanged copy was refused"

# file the line is appended to | the line planted
cases=(
  'src/machine/pc.h|#include "platform/base/trect.h"'
  'src/platform/base/tpoint.h|#include "host/headless/headless_host.h"'
  'src/platform/base/tpoint.h|#include <host/terminal/colour.h>'
  'src/platform/base/tpoint.h|#include "../../host/terminal/colour.h"'
  'src/platform/base/tpoint.h|  #  include   "../base/../../host/terminal/colour.h"'
  'src/screen/video_mode.cpp|#include "machine/devices/vga.h"'
  'src/platform/base/trect.h|#include "platform/views/tview.h"'
  'src/host/us_keyboard/key_strokes.h|#include "host/terminal/colour.h"'
  'src/look/stray/stray.h|#include "look/wait_ticks.h"'
)
for case in "${cases[@]}"; do
  file="${case%%|*}"
  line="${case#*|}"
  fresh_copy
  mkdir -p "$(dirname "$work/$file")"
  echo "$line" >>"$work/$file"
  if output="$("$source_dir/tools/layer-includes" "$work")"; then
    fail "the check passed with $line planted in $file"
  fi
  grep -qF "$(dirname "$file")" <<<"$output" || fail "$line in $file went unreported"
done

[ "$failures" -eq 0 ] || exit 1
echo "the include check refuses every planted break"
