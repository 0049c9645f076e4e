#!/bin/bash
# The framework's dialogs in a real terminal: runs the dialog demo (next to the program under
# test) in a detached tmux session of a fixed size, once by keyboard, once by mouse and once
# cancelled. The mouse is SGR mouse reports written to the program's input; where to click is
# read off the pane. A run fills in the dialog with every kind of control (the range
# validator's refusal on the way), then chooses a file in the file dialog (by its name, or by
# double clicks in the list), and the data records the demo writes out afterwards must hold
# exactly what was put in. The pane must be given back after each run.
set -u
export LC_ALL=C.UTF-8  # so that the length of a pane row counts characters, not bytes

program="$1"
demo="$(dirname "$program")/dialog-demo"

source "$(dirname "$0")/tmux_check.bash" dialog
require_program "$demo"


# Sets cell_x and cell_y to the 1-based cell where the pane first shows a text, as mouse reports
# count; with a second text, only the rows below the first one showing that are searched. The
# top and bottom rows are left out: there the pane still shows the shell's screen from before,
# the command line with its paths among it.
locate() {
  local row=0 line prefix anchor="${2:-}"
  while IFS= read -r line; do
    row=$((row + 1))
    [ "$row" -eq 1 ] && continue
    if [ -n "$anchor" ]; then
      [[ "$line" == *"$anchor"* ]] && anchor=""
      continue
    fi
    if [[ "$line" == *"$1"* ]]; then
      prefix="${line%%"$1"*}"
      cell_x=$((${#prefix} + 1))
      cell_y=$row
      return 0
    fi
  done < <(pane | head -n 24)
  fail "$window: '$1' is not on the pane to be clicked; it shows:"
  pane
  return 1
}
# SGR mouse reports for the left button at a cell: pressed, moved while held, released.
press() { text $'\e'"[<0;$1;$2M"; }
drag() { text $'\e'"[<32;$1;$2M"; }
release() { text $'\e'"[<0;$1;$2m"; }
# A click on a text on the pane, the given number of cells right of its first character, in the
# rows below the anchor text when one is given (see locate). Every report goes in a write of
# its own with a pause after it: the terminal host hands everything of one read to the machine
# at once, and a press and its release in the same read would never show the program a held
# button. A double click's two clicks still come well within the framework's double-click time.
click_on() {
  locate "$1" "${3:-}" || return 1
  local x=$((cell_x + ${2:-0}))
  press "$x" "$cell_y"
  sleep 0.15
  release "$x" "$cell_y"
  sleep 0.15
}
double_click_on() {
  locate "$1" "${3:-}" || return 1
  local x=$((cell_x + ${2:-0})) event
  for event in press release press release; do
    "$event" "$x" "$cell_y"
    sleep 0.06
  done
}

# The directory the file dialog shows.
tree="$work/tree"
mkdir -p "$tree/sub"
echo "some text" >"$tree/notes.txt"
: >"$tree/a.log"
: >"$tree/sub/c.txt"

# Without its two arguments the demo says how to call it and leaves the terminal alone.
"$demo" >"$work/out" 2>"$work/err" </dev/null
expect_equal "$?" 2 "exit code without arguments"
grep -qF "usage: dialog-demo" "$work/err" || fail "no usage line without arguments"

# Each run has a window and a shell of its own, so that a run that goes wrong leaves the others
# alone.
tmux_ new-session -d -x 80 -y 25 -s check -n setup "bash --norc --noprofile"
window=setup
# Starts the demo on the tree with its results going to a file named like the window; waits
# until the dialog shows and the terminal host reports the mouse.
start_demo() {
  open_window "$1" || return 1
  keys "clear; '$demo' '$tree' '$work/$1'; echo \"done-\$?\"" Enter
  wait_for "Fill in the form" || return 1
  wait_for_mouse_reporting "the dialog"
}
# Waits for the demo to end, then checks the pane and the results it wrote against
# $work/<run>.expected.
finish_demo() {
  wait_for "done-0" || return 1
  expect_terminal_given_back "$1, after the end"
  expect_results "$1" "the data records differ from what was put in"
}

# The file dialog alone, on a folder of names as users have them: one outside ASCII, one with a
# leading blank beside the same name without it.
names="$work/names"
mkdir -p "$names/blank"
echo "first file" >"$names/alpha.txt"
echo "coffee" >"$names/café.txt"
echo "last file" >"$names/zeta.txt"
echo "with a blank" >"$names/blank/ lead.txt"
echo "without" >"$names/blank/lead.txt"
# What the file dialog gives back for a file of $names: the path as the machine holds it, in
# code page 437 (é is 82h), and the file's first line.
expect_file() {
  printf 'files=file-open\nfile=%s\ntext=%s\n' "$(printf '%s' "$names/$2" | sed 's/é/\x82/g')" \
    "$3" >"$work/$1.expected"
}
start_file_dialog() {
  open_window "$1" || return 1
  keys "clear; '$demo' --file-dialog '$names' '$work/$1'; echo \"done-\$?\"" Enter
  wait_for "Open a file" || return 1
  wait_for "alpha.txt"
}

# Tab into the list and Enter at once: the focused entry, the first file, opens.
tab_enter_run() {
  expect_file tab-enter alpha.txt "first file"
  start_file_dialog tab-enter || return
  keys Tab Enter
  finish_demo tab-enter
}

# A name typed with a character beyond ASCII.
typed_name_run() {
  expect_file typed-name café.txt coffee
  start_file_dialog typed-name || return
  text "café.txt"
  wait_for_match "café\.txt +" || return
  keys Enter
  finish_demo typed-name
}

# Into a folder, and its name with a leading blank chosen from the list: that file, not the
# one without the blank.
leading_blank_run() {
  expect_file leading-blank "blank/ lead.txt" "with a blank"
  start_file_dialog leading-blank || return
  text "blank"
  keys Enter
  wait_for "$names/blank/*.*" || return
  keys Down Up Enter
  finish_demo leading-blank
}

# In the list, a letter no name starts with changes nothing: the focus and the name line stay
# on café.txt, which Enter then opens.
no_such_letter_run() {
  expect_file no-such-letter café.txt coffee
  start_file_dialog no-such-letter || return
  keys Tab Down
  wait_for_match "café\.txt +Directory|café\.txt +[0-9]+ " || return
  text "x"
  sleep 0.5
  expect_equal "$(pane | grep -c 'café\.txt')" 3 "no-such-letter: the list, the name line and the information pane on café.txt"
  keys Enter
  finish_demo no-such-letter
}

# By keyboard. The BIOS keeps at most 15 keys waiting, so the keys go in small groups, each
# once the one before has shown its effect.
keyboard_run() {
  cat >"$work/keyboard.expected" <<EOF
form=ok
name=Ada Lovelace
number=123
styles=5
align=2
colour=3 Magenta
files=file-open
file=$tree/notes.txt
text=some text
EOF
  start_demo keyboard || return
  text "Ada Lovelace"
  wait_for_match "Name +Ada Lovelace " || return
  keys Tab
  text "12x3" # the validator refuses the letter
  wait_for_match "Number +123 " || return
  text "4"
  keys Enter # OK: 1234 is out of range
  wait_for "Value not in the range 0 to 999" || return
  keys Enter # the message box's OK; the dialog stays open
  wait_gone "Value not in the range" || return
  keys BSpace
  wait_for_match "Number +123 " || return
  keys Tab Space Down Down Space # Bold and Wide
  wait_for "[X] Wide" || return
  keys Tab Down Down # Right
  wait_for "(•) Right" || return
  keys Tab Down Down Down # the fourth colour
  keys Enter
  wait_for "Open a file" || return
  text "notes.txt"
  keys Enter
  finish_demo keyboard
}

# By mouse. The name comes from the history list, the number is typed after a click into its
# line; the list box is scrolled with its scroll bar's arrow before an item is clicked; a press
# on OK that moves off before the release does not press it. In the file dialog a double click
# enters a directory and another chooses a file in it.
mouse_run() {
  cat >"$work/mouse.expected" <<EOF
form=ok
name=Grace Hopper
number=42
styles=2
align=1
colour=4 Red
files=ok
file=$tree/sub/c.txt
text=
EOF
  start_demo mouse || return
  click_on "▐↓▌" 1 || return # the history icon
  wait_for "║ Grace Hopper" || return
  double_click_on "Grace Hopper" || return
  wait_for_match "Name +Grace Hopper " || return
  click_on "Number" 14 || return # into the number's line
  text "42"
  wait_for_match "Number +42 " || return
  click_on "Italic" || return
  click_on "Centre" || return
  wait_for "[X] Italic" || return
  wait_for "(•) Centre" || return
  for _ in 1 2 3 4 5; do click_on "▼" || return; done # the focus moves down to the sixth colour
  wait_for "White" || return
  click_on "Red" || return
  locate " OK " || return
  local ok_x=$((cell_x + 1)) ok_y=$cell_y
  press "$ok_x" "$ok_y"
  sleep 0.1
  drag "$((ok_x - 10))" "$((ok_y - 3))"
  sleep 0.1
  release "$((ok_x - 10))" "$((ok_y - 3))"
  sleep 0.5
  pane | grep -qF "Fill in the form" || fail "mouse: a press moved off OK before its release ended the dialog"
  press "$ok_x" "$ok_y"
  sleep 0.1
  release "$ok_x" "$ok_y"
  wait_for "Open a file" || return
  double_click_on "sub/" 0 "Files" || return
  wait_for "$tree/sub/*.*" || return          # the information pane shows the new directory
  double_click_on "c.txt" 0 "Files" || return # in the list, not the name's line above it
  finish_demo mouse
}

# Cancelled, by Esc and by the Cancel button: what was typed and checked is not read back.
cancel_run() {
  cat >"$work/cancel.expected" <<EOF
form=cancel
name=
number=
styles=0
align=0
colour=0 Blue
files=cancel
file=*.*
text=
EOF
  start_demo cancel || return
  text "typed"
  keys Tab Tab Space
  wait_for "[X] Bold" || return
  keys Escape
  wait_for "Open a file" || return
  text "notes.txt"
  click_on "Cancel" 1 || return
  finish_demo cancel
}

keyboard_run
mouse_run
cancel_run
tab_enter_run
typed_name_run
leading_blank_run
no_such_letter_run

finish
