# The include check on a copy of the tree with breaks planted: includes that reach a layer
# above their own or a host, in every form an include can take, includes that the layers allow
# but the folder's README does not, and a folder that states no rule. The check must fail and
# report each break by its file and the line planted; the copy without them must pass.
#   tests/tools/layer_includes_planted.sh SOURCE_DIR
set -uo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$source_dir/src" "$work/src"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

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
)
for case in "${cases[@]}"; do
  echo "${case#*|}" >>"$work/${case%%|*}"
done
mkdir "$work/src/look/stray"
echo '#include "look/wait_ticks.h"' >"$work/src/look/stray/stray.h"

if output="$("$source_dir/tools/layer-includes" "$work")"; then
  fail "the check passed with breaks planted"
fi
for case in "${cases[@]}"; do
  file="${case%%|*}"
  line="${case#*|}"
  grep -F "$file:" <<<"$output" | grep -qF -- "$line" || fail "$line in $file went unreported"
done
grep -qF "src/look/stray: no README.md" <<<"$output" || fail "the folder with no rule went unreported"

[ "$failures" -eq 0 ] || exit 1
echo "the include check refuses every planted break"
