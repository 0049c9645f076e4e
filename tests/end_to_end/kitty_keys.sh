#!/bin/bash
# The terminal host in a real kitty under Xvfb (software rendering): the terminal demo (next to
# the program under test) starts and draws, the kitty keyboard protocol is taken up, keys typed
# through the X server reach the PC as the BIOS key codes a PC gives, F10 alone among them (the
# protocol shows a lone Alt, so F10 is F10), and at the end the terminal is given back with
# the protocol's flags popped.
set -u
program="$1"
demo="$(dirname "$program")/terminal-demo"
[ -x "$demo" ] || { echo "FAIL: $demo was not built"; exit 1; }

source "$(dirname "$0")/x_terminal.bash" kitty
start_terminal kitty "$demo"

wait_for "Terminal demo" "started"
wait_written $'\e[>31u' "the keyboard protocol taken up"
for step in "alt+x:2D00" "alt+space:3920" "F1:3B00" "F5:3F00" "ctrl+F5:6200" "F10:4400" \
  "F12:8600" "Home:47E0" "ctrl+Right:74E0" "shift+Tab:0F00" "alt+F10:7100" "ctrl+q:1011"; do
  key "${step%%:*}"
  wait_for "key ${step##*:}" "${step%%:*}"
done

key q
wait_for_end "q"
tail -c 200 "$log" | grep -qaF $'\e[<u' || fail "keyboard protocol flags not popped"
tail -c 200 "$log" | grep -qaF $'\e[?1049l' || fail "alternate screen not left"
finish
