#!/usr/bin/env bash
# The include check on a copy of the tree with two includes planted that break the layers: the
# machine reaching up into the framework, and the framework reaching into a host. Both must be
# reported, and the check must fail; the copy without them must pass.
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

echo '#include "platform/base/trect.h"' >>"$work/src/machine/pc.h"
echo '#include "host/headless/headless_host.h"' >>"$work/src/platform/base/tpoint.h"
if output="$("$source_dir/tools/layer-includes" "$work")"; then
  fail "the check passed with upward includes planted"
fi
grep -qF 'src/machine/pc.h' <<<"$output" || fail "the machine's upward include went unreported"
grep -qF 'src/platform/base/tpoint.h' <<<"$output" || fail "the framework's host include went unreported"

[ "$failures" -eq 0 ] || exit 1
echo "the include check refuses planted upward includes"
