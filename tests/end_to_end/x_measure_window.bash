#!/bin/bash
# Run inside a terminal first by the checks in real terminals: asks the terminal for its text
# area in cells (CSI 18t), its cell size (CSI 16t) and its text area in pixels (CSI 14t), writes
# the answers into the file $X_WINDOW_REPORT as "rows columns cell-height cell-width
# area-height area-width", and the terminal's sixteen ANSI colours (OSC 4) into
# $X_WINDOW_REPORT.palette, one RRGGBB a line, and the COLORTERM the terminal set into
# $X_WINDOW_REPORT.colorterm, then runs the command given. Where the terminal
# does not answer, the pty's size stands for the cells and 0 for what is unknown.
#   x_measure_window.bash COMMAND...
saved="$(stty -g)"
stty -icanon -echo

# The two numbers after the reply's first, as "8;25;80t" gives "25 80". The request goes to
# the terminal itself, as the answer is read into a variable.
ask() {
  local reply
  printf '\e[%st' "$1" >/dev/tty
  IFS= read -r -d t -t 10 reply </dev/tty || return 1
  reply="${reply##*$'\e['}"
  reply="${reply#*;}"
  echo "${reply/;/ }"
}
# The RRGGBB of ANSI colour $1, from its OSC 4 report "ESC ] 4 ; N ; rgb:RRRR/GGGG/BBBB", which
# ends in BEL or ST.
ask_colour() {
  local reply="" char
  printf '\e]4;%d;?\a' "$1" >/dev/tty
  while IFS= read -r -n 1 -d '' -t 10 char </dev/tty; do
    [ "$char" = $'\a' ] || [ "$char" = '\' ] && break
    reply+="$char"
  done
  [[ "$reply" =~ rgb:(..)[^/]*/(..)[^/]*/(..) ]] || return 1
  echo "${BASH_REMATCH[1]}${BASH_REMATCH[2]}${BASH_REMATCH[3]}"
}
for colour in $(seq 0 15); do ask_colour "$colour" || break; done >"$X_WINDOW_REPORT.palette"
cells="$(ask 18)" || cells="$(stty size)"
cell="$(ask 16)" || cell="0 0"
area="$(ask 14)" || area="0 0"
stty "$saved"
echo "${COLORTERM:-}" >"$X_WINDOW_REPORT.colorterm"
echo "$cells $cell $area" >"$X_WINDOW_REPORT.new"
mv "$X_WINDOW_REPORT.new" "$X_WINDOW_REPORT"
exec "$@"
