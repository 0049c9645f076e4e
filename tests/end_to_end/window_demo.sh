#!/bin/bash
# The framework's windows in a real terminal: runs the window demo (next to the program under
# test) in a detached tmux session of a fixed size. Its window is moved and resized by keyboard
# (and put back by Esc), dragged by its title line and by its resize corner with the mouse (SGR
# mouse reports written to the program's input), zoomed and unzoomed by key and by its icon;
# a modal dialog over it is ended by Enter, by a click on its close icon and by Esc; then the
# window is closed by its close icon. After each step the frame's corners must stand at the
# expected cells of the pane. At the end the pane must be given back and the file the demo
# writes must hold the window's last bounds and how the dialogs ended.
set -u
export LC_ALL=C.UTF-8  # so that offsets into a pane row count characters, not bytes

program="$1"
demo="$(dirname "$program")/window-demo"

source "$(dirname "$0")/tmux_check.bash" window
require_program "$demo"


# Cells are given as the screen has them: column and row from 0, the desktop being rows 1 to 23
# (the program has no menu bar and no status line). A frame is given by its bounds (left, top,
# right, bottom, the right and bottom ones past its last column and row) and its four corners
# in the order top left, top right, bottom left, bottom right:
readonly active="╔╗╚┘"    # a selected window: double lines, the resize corner bottom right
readonly passive="┌┐└┘"   # a window being dragged: single lines
readonly dialog="╔╗╚╝"    # a selected dialog: it cannot be resized
# The character at a cell of the rows in `screen`.
cell() {
  local line="${screen[$2]:-}"
  printf '%s' "${line:$1:1}"
}
# Whether the frame stands where `screen` shows it; `mismatch` names the first corner that
# does not.
frame_shown() {
  local left="$1" top="$2" right=$(($3 - 1)) bottom=$(($4 - 1)) corners="$5" i
  local -a xs=("$left" "$right" "$left" "$right") ys=("$top" "$top" "$bottom" "$bottom")
  for i in 0 1 2 3; do
    if [ "$(cell "${xs[$i]}" "${ys[$i]}")" != "${corners:$i:1}" ]; then
      mismatch="'$(cell "${xs[$i]}" "${ys[$i]}")' at ${xs[$i]},${ys[$i]} instead of '${corners:$i:1}'"
      return 1
    fi
  done
}
# Whether the cells show the characters, given as "column row character" triples one after
# another; `mismatch` names the first cell that does not.
cells_shown() {
  while [ $# -ge 3 ]; do
    if [ "$(cell "$1" "$2")" != "$3" ]; then
      mismatch="'$(cell "$1" "$2")' at $1,$2 instead of '$3'"
      return 1
    fi
    shift 3
  done
}
# Whether the rows from the first to the last one given show bare desktop.
desktop_shown() {
  local row bare
  bare="$(printf '░%.0s' $(seq 80))"
  for row in $(seq "$1" "$2"); do
    if [ "${screen[$row]:-}" != "$bare" ]; then
      mismatch="row $row is not bare desktop"
      return 1
    fi
  done
}
# Waits up to ten seconds for the pane to pass a check (one of the three above, with its
# arguments); the step it was for goes into the message. Each try reads the pane afresh, since
# what a step changes may reach the pane in more than one piece.
wait_screen() {
  local step="$1"
  shift
  for _ in $(seq 100); do
    mapfile -t screen < <(pane)
    "$@" && return 0
    sleep 0.1
  done
  fail "$window: $step: $mismatch; the pane shows:"
  printf '%s\n' "${screen[@]}"
  return 1
}
wait_frame() {
  local step="$1"
  shift
  wait_screen "$step: the frame ($*)" frame_shown "$@"
}
wait_cells() {
  local step="$1"
  shift
  wait_screen "$step" cells_shown "$@"
}

# SGR mouse reports for the left button at a screen cell (from 0, reported from 1): pressed,
# moved while held, released. Every report goes in a write of its own with a pause after it:
# the terminal host hands everything of one read to the machine at once, and a press and its
# release in the same read would never show the program a held button.
press() {
  text $'\e'"[<0;$(($1 + 1));$(($2 + 1))M"
  sleep 0.15
}
drag() {
  text $'\e'"[<32;$(($1 + 1));$(($2 + 1))M"
  sleep 0.15
}
release() {
  text $'\e'"[<0;$(($1 + 1));$(($2 + 1))m"
  sleep 0.15
}
click() {
  press "$1" "$2"
  release "$1" "$2"
}

# Without its argument the demo says how to call it and leaves the terminal alone.
"$demo" >"$work/out" 2>"$work/err" </dev/null
expect_equal "$?" 2 "exit code without an argument"
grep -qF "usage: window-demo" "$work/err" || fail "no usage line without an argument"

# Each run has a window and a shell of its own, so that a run that goes wrong leaves the others
# alone.
tmux_ new-session -d -x 80 -y 25 -s check -n setup "bash --norc --noprofile"
window=setup
# Starts the demo with its results going to a file named like the run; waits until the window
# shows where the demo opens it and the terminal host reports the mouse.
start_demo() {
  open_window "$1" || return 1
  keys "clear; '$demo' '$work/$1'; echo \"done-\$?\"" Enter
  wait_frame "start" 10 4 50 16 "$active" || return 1
  wait_for " Demo " || return 1
  wait_for_mouse_reporting "the demo"
}
# Waits for the demo to end, then checks the pane and the results it wrote against
# $work/<run>.expected.
finish_demo() {
  wait_for "done-0" || return 1
  expect_terminal_given_back "$1, after the end"
  expect_results "$1" "the results differ from what was done"
}

# The whole session. The BIOS keeps at most 15 keys waiting, so the keys go in small groups,
# each once the one before has shown its effect; while the window is dragged its frame is drawn
# with single lines.
session_run() {
  cat >"$work/session.expected" <<EOF
window=closed
bounds=10 2 44 13
dialogs=ok cancel cancel
EOF
  start_demo session || return

  # Moved by keyboard: 5 right and 2 down.
  keys C-F5
  wait_frame "keyboard move begun" 10 4 50 16 "$passive" || return
  keys Right Right Right Right Right Down Down
  wait_frame "keyboard move" 15 6 55 18 "$passive" || return
  keys Enter
  wait_frame "keyboard move ended" 15 6 55 18 "$active" || return
  wait_cells "old place after the keyboard move" 10 4 "░" 49 4 "░" || return

  # A keyboard move given up by Esc puts the window back, and the program goes on.
  keys C-F5
  wait_frame "second keyboard move begun" 15 6 55 18 "$passive" || return
  keys Left Left Left
  wait_frame "second keyboard move" 12 6 52 18 "$passive" || return
  keys Escape
  wait_frame "keyboard move given up" 15 6 55 18 "$active" || return

  # Resized by keyboard: 4 wider and 2 taller, its place kept.
  keys C-F5
  wait_frame "keyboard resize begun" 15 6 55 18 "$passive" || return
  keys S-Right S-Right S-Right S-Right S-Down S-Down
  wait_frame "keyboard resize" 15 6 59 20 "$passive" || return
  keys Enter
  wait_frame "keyboard resize ended" 15 6 59 20 "$active" || return

  # Dragged by the title line, 5 left and 3 up; it follows the mouse while the button is held.
  press 30 6
  drag 27 4
  wait_frame "title drag under way" 12 4 56 18 "$passive" || return
  drag 25 3
  release 25 3
  wait_frame "title drag" 10 3 54 17 "$active" || return

  # Resized by the corner: first far up and left, where it stops at the smallest size, 16 by
  # 6; then down and right to 34 by 11, where the button is let go.
  press 53 16
  drag 12 5
  wait_frame "corner drag to the smallest size" 10 3 26 9 "$passive" || return
  drag 43 13
  release 43 13
  wait_frame "corner drag" 10 3 44 14 "$active" || return
  wait_cells "old corner after the corner drag" 53 16 "░" 25 8 " " || return

  # Zoomed by F5 to fill the desktop, rows 1 to 23, then back; then the same by the zoom
  # icon, which shows the way back while zoomed.
  keys F5
  wait_frame "zoom by key" 0 1 80 24 "$active" || return
  wait_cells "unzoom icon" 76 1 "↕" || return
  keys F5
  wait_frame "unzoom by key" 10 3 44 14 "$active" || return
  wait_cells "zoom icon and desktop after the unzoom" 40 3 "↑" 0 1 "░" 79 23 "░" || return
  click 40 3
  wait_frame "zoom by the icon" 0 1 80 24 "$active" || return
  click 76 1
  wait_frame "unzoom by the icon" 10 3 44 14 "$active" || return

  # A modal dialog over the window, ended by Enter (its default button).
  keys F2
  wait_frame "dialog shown" 20 9 60 17 "$dialog" || return
  wait_for "Carry on with the demo?" || return
  # The window behind stays selected (only the focus went to the dialog), so its frame keeps
  # its double lines; its bottom right corner is under the dialog.
  wait_cells "window behind the dialog" 10 3 "╔" 43 3 "╗" 10 13 "╚" || return
  keys Enter
  wait_gone " Question " || return
  wait_frame "window after the dialog" 10 3 44 14 "$active" || return
  wait_cells "desktop after the dialog" 59 16 "░" 59 9 "░" || return

  # Again, ended by a click on its close icon.
  keys F2
  wait_frame "dialog shown again" 20 9 60 17 "$dialog" || return
  click 23 9
  wait_gone " Question " || return
  wait_frame "window after the closed dialog" 10 3 44 14 "$active" || return

  # And by Esc, which ends the dialog but not the program.
  keys F2
  wait_frame "dialog shown a third time" 20 9 60 17 "$dialog" || return
  keys Escape
  wait_gone " Question " || return
  wait_frame "window after the dialog given up" 10 3 44 14 "$active" || return

  # The window's close icon leaves the desktop empty; Alt+X ends the program.
  click 13 3
  wait_screen "window closed" desktop_shown 1 23 || return
  keys M-x
  finish_demo session
}

# Ended by Esc with the window still open and zoomed: the file has the zoomed bounds.
escape_run() {
  cat >"$work/escape.expected" <<EOF
window=open
bounds=0 0 80 23
dialogs=none
EOF
  start_demo escape || return
  keys F5
  wait_frame "zoom" 0 1 80 24 "$active" || return
  keys Escape
  finish_demo escape
}

session_run
escape_run

finish
