#!/usr/bin/env bash
# The manual's key check on a copy of the page with two names taken out: Ctrl+L (so that only
# Ctrl+Left is left to mistake for it) and the Goto Line dialog's Help button. Both must be
# reported, nothing else, and the check must fail.
#   tests/tools/manual_keys_planted.sh SOURCE_DIR MANUAL_KEYS
set -uo pipefail
source_dir="$1"
keys_program="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sed -E 's/Ctrl\+L\b//g; s/^\.B Help$//' "$source_dir/docs/viewer.1" >"$work/viewer.1"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if output="$("$source_dir/tools/check-manual-keys" "$keys_program" "$work/viewer.1")"; then
  fail "the check passed with Ctrl+L and Help taken out"
fi
grep -q 'does not name Ctrl+L (' <<<"$output" || fail "the missing Ctrl+L went unreported"
grep -q 'does not name Help (' <<<"$output" || fail "the missing Help went unreported"
[ "$(grep -c 'does not name' <<<"$output")" -eq 2 ] || fail "more than the two were reported: $output"

[ "$failures" -eq 0 ] || exit 1
echo "the manual's key check refuses a page without Ctrl+L and Help"
