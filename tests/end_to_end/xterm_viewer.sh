#!/bin/bash
# The viewer in a real xterm under Xvfb, with xterm's default settings: it starts on a file,
# scrolls, shows a framed dialog with its corners drawn, opens the File menu with Alt+F and the
# system menu with Alt+Space; a lone tap of Alt does nothing (xterm does not report it) while
# F10 opens the menu bar; Esc ends it with the terminal given back, and Alt+X ends it too.
# What the program writes is kept by script(1), which writes it out at once, where xterm's own
# log holds back the last piece of output until more comes.
set -u
export LC_ALL=C.UTF-8 # so that the length of a screen row counts characters, not bytes
program="$(realpath "$1")"
runs="$(dirname "$(realpath "$0")")/x_viewer_runs.bash"

source "$(dirname "$0")/x_terminal.bash" xterm_viewer
start_terminal xterm "$runs" "$work" "$program"

viewer_first_steps
key alt
sleep 0.5
key Down
wait_for " 5:1" "alt-tap"
screen | grep -qF "Alt-X" && fail "alt-tap: the lone Alt opened the menu bar"
key F10
key Down
wait_for "Alt-X" "F10"
leave_menu_bar "F10-menu-closed"
viewer_last_steps
grep -qaF $'\e[?1036;1039r' "$log" || fail "Alt and Meta settings not put back"
finish
