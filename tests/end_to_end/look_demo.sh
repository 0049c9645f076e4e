#!/bin/bash
# The look of the program's windows in a real terminal: runs the look demo (next to the program
# under test) in a detached tmux session of a fixed size. With the glyph set (a UTF-8 locale) it
# shows the title bars, the close and zoom icons, the resize corner, the check boxes and the
# arrow marks around the focused button; the system menu opens by key and by a click on the
# close icon, its Move starts the keyboard move with the hint window, a button pressed by key
# shows its pressed state, every kind of message box comes up, then the file dialog, and the
# window that is not modal opens its system menu on Alt+F10. In a locale that is not UTF-8 the
# terminal cannot show redefined shapes, the machine answers as Windows in enhanced mode would,
# and the program draws the plain look, which reaches the terminal in 7-bit characters: its
# lines in the line-drawing set, which tmux keeps as that set's letters (q for a horizontal
# line), the rest as ASCII look-alikes.
# The results the demo writes afterwards must say how each window ended, and the pane must be
# given back after each run.
set -u
export LC_ALL=C.UTF-8 # so that the length of a pane row counts characters, not bytes

program="$1"
demo="$(dirname "$program")/look-demo"

source "$(dirname "$0")/tmux_check.bash" look
require_program "$demo"

# Sets cell_x and cell_y to the 1-based cell where the pane first shows a text, as mouse reports
# count, in a row that also shows the text $2 when one is given. The top row is left out: there
# the pane still shows the shell's command line.
locate() {
  local row=0 line prefix
  while IFS= read -r line; do
    row=$((row + 1))
    [ "$row" -eq 1 ] && continue
    if [[ "$line" == *"$1"* && "$line" == *"${2:-}"* ]]; then
      prefix="${line%%"$1"*}"
      cell_x=$((${#prefix} + 1))
      cell_y=$row
      return 0
    fi
  done < <(pane)
  fail "$window: '$1' is not on the pane; it shows:"
  pane
  return 1
}
# A click on a text (in the row that shows $2, when given); the press and the release go in
# writes of their own, so that the program sees the button held.
click_on() {
  locate "$1" "${2:-}" || return 1
  text $'\e'"[<0;$cell_x;${cell_y}M"
  sleep 0.15
  text $'\e'"[<0;$cell_x;${cell_y}m"
  sleep 0.15
}
# Fails unless the pane shows a text (or, for expect_not_shown, when it does); $2 says what the
# text stands for.
expect_shown() {
  pane | grep -qF -- "$1" || fail "$window: $2 ('$1') is not on the pane"
}
expect_not_shown() {
  pane | grep -qF -- "$1" && fail "$window: $2 ('$1') is on the pane"
}
# The row of the pane (from 1) that first shows a text.
row_of() { pane | grep -nF -- "$1" | head -n 1 | cut -d: -f1; }

# The directory the file dialog shows.
tree="$work/tree"
mkdir -p "$tree"
echo "some text" >"$tree/notes.txt"

"$demo" >"$work/out" 2>"$work/err" </dev/null
expect_equal "$?" 2 "exit code without an argument"
grep -qF "usage: look-demo" "$work/err" || fail "no usage line without an argument"

tmux_ new-session -d -x 80 -y 25 -s check -n setup "bash --norc --noprofile"
window=setup
# Starts the demo in the tree, in the environment $2 (variable assignments), its results going
# to a file named like the window; waits until the first dialog shows and the mouse is reported.
start_demo() {
  open_window "$1" || return 1
  keys "clear; cd '$tree'; $2 '$demo' '$work/$1'; echo \"done-\$?\"" Enter
  wait_for "Look" || return 1
  wait_for_mouse_reporting "the dialog"
}
finish_demo() {
  wait_for "done-0" || return 1
  expect_terminal_given_back "$1, after the end"
  expect_results "$1" "the demo's results differ"
}

glyph_run() {
  cat >"$work/glyphs.expected" <<RESULTS
look=ok
name=Ada
styles=1
warning=ok
error=ok
information=ok
confirm=no
plain=cancel
files=file-open
file=$tree/notes.txt
notes=closed
RESULTS
  start_demo glyphs "" || return
  # The title bar with the close icon, the history icon, the window behind with its number and
  # zoom icon; glyph frames draw no double lines.
  wait_for_match "━━ +Look" || return
  expect_shown "1 ◢◣" "the number and zoom icon of the window behind"
  expect_shown "◥◤" "the history icon"
  expect_shown "[ ] Bold" "an unchecked box"
  expect_not_shown "═" "a double line"
  text "Ada"
  keys Tab Space # Bold
  wait_for "[✓] Bold" || return
  keys Tab # onto OK
  wait_for "►  OK  ◄" || return

  # The system menu by key, left with Esc; then by a click on the close icon, and its Move.
  keys M-Space
  wait_for "Move  Ctrl+F5" || return
  expect_shown "Close  Alt-F3" "the system menu's Close"
  keys Escape
  wait_gone "Move  Ctrl+F5" || return
  local before
  before=$(row_of "Drag this text")
  click_on "━━" "Look" || return # the close icon of the dialog, not of the window behind
  wait_for "Move  Ctrl+F5" || return
  keys m
  wait_for "Move dialog using arrows." || return
  expect_shown "Press enter when done." "the hint's second row"
  keys Up Up Enter
  wait_gone "Move dialog using arrows." || return
  expect_equal "$(row_of "Drag this text")" "$((before - 2))" "the row of the moved dialog's text"

  # Space on the focused button: pressed for two ticks (the face on the shadow, no marks), then
  # the dialog ends.
  keys Space
  local pressed=no
  for _ in $(seq 100); do
    if pane | grep -qE "OK {5,}Cancel"; then
      pressed=yes
      break
    fi
  done
  expect_equal "$pressed" yes "the pressed state of OK"

  # A message box of each kind.
  wait_for "The warning colours." || return
  wait_for_match "━━ +Warning" || return
  keys Enter
  wait_for "An error, in the same colours." || return
  keys Enter
  wait_for "At most 5000 lines are shown." || return
  expect_shown "Information" "the information box's title"
  keys Enter
  wait_for "Carry on with the demo?" || return
  wait_for_match "Yes .* No .* Cancel" || return
  keys n
  wait_for "A plain message" || return
  expect_not_shown "━━" "a close icon on the plain box"
  keys Escape

  wait_for "View a file" || return
  text "notes.txt"
  keys Enter

  # The window that is not modal, active now with its resize corner: Alt+F10 opens its system
  # menu, and Close closes it.
  wait_for "↕↔" || return
  keys M-F10
  wait_for "Close  Alt-F3" || return
  keys c
  wait_gone "Notes" || return
  keys M-x
  finish_demo glyphs
}

# The plain look: line frames, bracketed icons, crossed check boxes; everything cancelled.
# Lines are the line-drawing set's letters, blocks and arrows ASCII ones (■ as #, ↑ as ^).
plain_run() {
  cat >"$work/plain.expected" <<RESULTS
look=cancel
name=
styles=0
warning=ok
error=ok
information=ok
confirm=cancel
plain=cancel
files=cancel
file=*.*
notes=open
RESULTS
  start_demo plain LC_ALL=C || return
  wait_for_match "q\[#\]q+ Look q+" || return
  expect_shown "|v|" "the framework's history icon"
  expect_not_shown "━━" "a glyph close icon"
  keys Tab Space
  wait_for "[X] Bold" || return
  keys Escape
  wait_for "The warning colours." || return
  keys Enter
  wait_for "An error, in the same colours." || return
  keys Enter
  wait_for "At most 5000 lines are shown." || return
  keys Enter
  wait_for "Carry on with the demo?" || return
  keys Escape
  wait_for "A plain message" || return
  keys Escape
  wait_for "View a file" || return
  keys Escape
  wait_gone "View a file" || return
  expect_shown "q1q[^]q" "the number and zoom icon of the window left on the desktop"
  keys M-x
  finish_demo plain
}

glyph_run
plain_run

finish
