#!/bin/bash
# The viewer in a real kitty under Xvfb (software rendering): it starts on a file, scrolls,
# shows a framed dialog with its corners drawn, opens the File menu with Alt+F and the system
# menu with Alt+Space; a lone tap of Alt opens the menu bar (the keyboard protocol reports the
# press and the release); Esc ends it with the terminal given back, and Alt+X ends it too.
set -u
export LC_ALL=C.UTF-8 # so that the length of a screen row counts characters, not bytes
program="$(realpath "$1")"
runs="$(dirname "$(realpath "$0")")/x_viewer_runs.bash"

source "$(dirname "$0")/x_terminal.bash" kitty_viewer
start_terminal kitty "$runs" "$work" "$program"

viewer_first_steps
key alt
key Down
wait_for "Alt-X" "alt-tap"
leave_menu_bar "alt-tap-menu-closed"
viewer_last_steps
grep -qaF $'\e[<u' "$log" || fail "keyboard protocol flags not popped"
finish
