#!/bin/bash
# The terminal host in a real xterm under Xvfb, with xterm's default settings: the terminal
# demo (next to the program under test) starts and draws, keys typed through the X server reach
# the PC as the BIOS key codes a PC gives, Alt with a letter and Alt+Space included, F10 alone
# is the lone tap of Alt (no key code) while Alt+F10 is a key, and at the end the terminal is
# given back with its Alt and Meta settings.
# What the program writes is kept by script(1), which writes it out at once, where xterm's own
# log holds back the last piece of output until more comes.
set -u
program="$1"
demo="$(dirname "$program")/terminal-demo"
[ -x "$demo" ] || { echo "FAIL: $demo was not built"; exit 1; }

source "$(dirname "$0")/x_terminal.bash" xterm
start_terminal xterm "$demo"

wait_for "Terminal demo" "started"
for step in "alt+x:2D00" "alt+space:3920" "F1:3B00" "F5:3F00" "ctrl+F5:6200" "F12:8600" \
  "Home:47E0" "ctrl+Right:74E0" "shift+Tab:0F00" "alt+F10:7100" "ctrl+q:1011"; do
  key "${step%%:*}"
  wait_for "key ${step##*:}" "${step%%:*}"
done
key F10
sleep 0.5
screen | grep -qF "key 4400" && fail "F10 reached the PC as F10, not as the tap of Alt"
key a
wait_for "key 1E61" "F10-then-a"

key q
wait_for_end "q"
tail -c 200 "$log" | grep -qaF $'\e[?1036;1039r' || fail "Alt and Meta settings not put back"
tail -c 200 "$log" | grep -qaF $'\e[?1049l' || fail "alternate screen not left"
finish
