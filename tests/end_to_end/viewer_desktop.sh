#!/bin/bash
# The viewer in a real terminal: the usage switches print the usage text and touch nothing; the
# program shows the screen it started on as its desktop, with double lines drawn as single
# lines and the shapes the glyph set redefines as dots, and on a key gives the pane back as it
# was before.
set -u

program="$1"
source "$(dirname "$0")/tmux_check.bash" viewer-desktop

# The usage text, byte for byte, for each of the six switches; no terminal is needed for it.
printf 'File viewer\r\nUsage VIEWER [filname.ext]\r\n\nMade by Tarnwick.\n\r' >"$work/usage"
for switch in '/?' '/h' '/H' '-?' '-h' '-H'; do
  "$program" "$switch" >"$work/out" </dev/null 2>"$work/err"
  status=$?
  [ "$status" -eq 0 ] || fail "usage switch $switch: exit code $status"
  cmp -s "$work/out" "$work/usage" || fail "usage switch $switch: the text differs"
  [ -s "$work/err" ] && fail "usage switch $switch wrote to standard error"
done
"$program" '/?' extra >"$work/out" </dev/null
cmp -s "$work/out" "$work/usage" || fail "usage switch with an argument behind it"
# Anything else is a file name, which needs a terminal to be shown in.
"$program" '/?x' >"$work/out" </dev/null 2>/dev/null
[ $? -ne 0 ] || fail "/?x was taken as a usage switch"
[ -s "$work/out" ] && fail "/?x printed to standard output"


tmux_ new-session -d -x 80 -y 25 -s check -n 1 "bash --norc --noprofile"
tmux_ set-option -t check base-index 1 >/dev/null
tmux_ send-keys -t check:1 "export PS1='$ ' LANG=C.UTF-8; clear; printf '\\n  ╔══════╗\\n  ║ box  ║\\n  ╚══════╝\\n  ☺ smile\\n'" Enter
wait_for "☺ smile"
sleep 0.2
pane >"$work/before"

tmux_ send-keys -t check:1 "$program; echo \"ended-\$?\"" Enter
wait_for "•──────•"
[ "$(flag alternate_on)" = 1 ] || fail "the program does not run on the alternate screen"
pane | grep -qF "  │ box  │" || fail "the box's sides are not single lines"
pane | grep -qF "  • smile" || fail "the smiley is not drawn as a dot"
pane | grep -qF "╔" && fail "a double-line corner shows on the desktop"

tmux_ send-keys -t check:1 x
wait_for "ended-0"
[ "$(flag alternate_on)" = 0 ] || fail "the alternate screen was not left"
pane | head -n 5 >"$work/after"
head -n 5 "$work/before" >"$work/before5"
cmp -s "$work/before5" "$work/after" || {
  fail "the pane does not show again what it showed before:"
  diff "$work/before5" "$work/after"
}

finish
