#!/bin/bash
# The viewer in a real terminal: the usage switches print the usage text and touch nothing; a
# file named on the command line is shown in the viewer window and moved through by keyboard,
# wheel and scroll bar; F5 zooms; Find, Goto Line and the about box work; F3 opens another file
# by keyboard and by mouse; Esc ends with the pane given back as it was. A missing file and a
# directory end with the DOS error as exit code and the report on the restored pane; a pipe is
# read like a file, and a termination request while the viewer waits on one ends it; without
# an argument the file dialog comes first and its Cancel ends the program; keys typed during
# the window's explode act after it; the escape sequences in a file are shown as characters and
# act on nothing; a zoomed window in a pane of 150 rows draws its whole scroll bar.
set -u
export LC_ALL=C.UTF-8 # so that the length of a pane row counts characters, not bytes

program="$1"
source "$(dirname "$0")/tmux_check.bash" viewer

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

# The files shown: 300 numbered lines, the first one 150 characters wide and line 200 with a
# word to find; a short second file; a file of escape sequences.
files="$work/files"
mkdir -p "$files"
{
  printf 'line 1 %0150d\n' 0
  for i in $(seq 2 300); do
    if [ "$i" -eq 200 ]; then echo "line 200 has the needle"; else echo "line $i"; fi
  done
} >"$files/long.txt"
echo "the other file" >"$files/other.txt"
echo "un café" >"$files/café.txt"
printf 'visible \e]2;HACKED\a \e[2J \e[31mred\e[0m \e[?1049l end\n' >"$files/escapes.txt"

# The indicator shows " line:column " on the window's bottom edge.
expect_at() { wait_for_match "[^0-9]$1:$2 " || fail "$3: the indicator does not show $1:$2"; }

# SGR mouse reports for the left button at a cell (1-based): pressed, moved while held,
# released; and a notch of the wheel down. Each goes in a write of its own with a pause after
# it, so that the program sees the button held between them.
press() { text $'\e'"[<0;$1;$2M"; sleep 0.15; }
drag() { text $'\e'"[<32;$1;$2M"; sleep 0.15; }
release() { text $'\e'"[<0;$1;$2m"; sleep 0.15; }
wheel_down() { text $'\e'"[<65;$1;$2M"; sleep 0.15; }
# Sets cell_x and cell_y to the 1-based cell where the pane first shows a text in the rows
# below the first one that shows the anchor text. The desktop shows the shell's screen from
# before, the command line with its file name among it.
locate() {
  local row=0 line prefix anchor="$2"
  while IFS= read -r line; do
    row=$((row + 1))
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
  done < <(pane)
  fail "'$1' is not on the pane to be clicked; it shows:"
  pane
  return 1
}
double_click_on() {
  locate "$1" "$2" || return 1
  local event
  for event in press release press release; do
    text $'\e'"[<0;$cell_x;$cell_y$([ "$event" = press ] && echo M || echo m)"
    sleep 0.06
  done
}

tmux_ new-session -d -x 80 -y 25 -s check -n 1 "bash --norc --noprofile"
tmux_ set-option -t check base-index 1 >/dev/null
keys "export PS1='$ ' LANG=C.UTF-8; cd '$files'; clear; printf '\\n  a shell screen\\n'" Enter
wait_for "a shell screen"
sleep 0.2
pane >"$work/before"

# The window is 54 by 12 at column 14, row 6 (1-based): the interior from row 8, the vertical
# scroll bar in column 67 from row 7 to row 16, its thumb below the arrow at row 7.
browse_run() {
  keys "'$program' long.txt; echo \"ended-\$?\"" Enter
  wait_for "line 1 0000" || return
  wait_for_mouse_reporting "the viewer"
  pane | grep -qF "File  Search  About" || fail "no menu bar in the window"
  expect_at 1 1 "start"
  keys NPage
  expect_at 9 1 "PgDn"
  keys C-NPage
  expect_at 292 1 "Ctrl+PgDn"
  keys C-q r
  expect_at 1 1 "Ctrl+Q R"
  keys End # the longest line has 157 characters, the interior shows 52
  expect_at 1 106 "End"
  keys Home
  expect_at 1 1 "Home"
  wheel_down 30 10
  wait_for_match "[^0-9][2-9]:1 " || fail "the wheel did not scroll"
  keys C-q r
  expect_at 1 1 "back to the top"
  press 67 8
  drag 67 12
  drag 67 15
  release 67 15
  wait_for_match "[^0-9](2[0-9][0-9]):1 " || fail "dragging the thumb to the bottom did not scroll"
  keys C-q r
  keys F5 # the window takes the whole pane: the title on the top row, the indicator at the bottom
  wait_for_match "^[^ ].*Viewer - " || fail "F5 did not zoom the window"
  pane | head -n 1 | grep -qF "Viewer - " || fail "F5: the title is not on the top row"
  pane | tail -n 1 | grep -qF " 1:1 " || fail "F5: the indicator is not on the bottom row"
  keys F5
  wait_until -E "^ {13}[^ ].*Viewer - " || fail "the second F5 did not restore the window"

  keys M-s
  wait_for "Search again" || return
  keys f
  wait_for "Text to find" || return
  text "needle"
  keys Enter
  expect_at 200 1 "Find"
  keys M-s
  wait_for "Goto Line number" || return
  keys g
  wait_for "Enter new line number" || return
  text "150"
  keys Enter
  expect_at 150 1 "Goto"
  keys F1
  wait_for "Program made by Tarnwick." || return
  keys Enter
  wait_gone "Program made by Tarnwick." || return

  keys F3
  wait_for "View a file" || return
  text "$files/other.txt"
  keys Enter
  wait_for "the other file" || return
  keys F3
  wait_for "View a file" || return
  double_click_on "long.txt" "Files" || return
  wait_for "line 1 0000" || return

  keys Escape
  wait_for "ended-0" || return
  expect_terminal_given_back "after Esc"
  pane | head -n 2 >"$work/after"
  head -n 2 "$work/before" >"$work/before2"
  cmp -s "$work/before2" "$work/after" || {
    fail "the pane does not show again what it showed before:"
    diff "$work/before2" "$work/after"
  }
}
browse_run

# A name with a character of the code page is shown in the title as it is typed.
keys "clear; '$program' café.txt; echo \"ended-\$?\"" Enter
wait_for "un caf" || true  # its text is UTF-8 bytes, shown as code-page characters
pane | grep -qF "Viewer - $files/café.txt" || fail "the title does not show café.txt"
keys Escape
wait_for "ended-0"

# A file that cannot be read ends the program with the DOS error: 2 for a missing file, 5 for
# a directory or a device, each with the report line on the restored pane.
failing_run() {
  keys "clear; '$program' $1; echo \"ended-\$?\"" Enter
  wait_for "ended-$2" || return
  pane | grep -qE "^Runtime error $2 at [0-9A-F]{4}:[0-9A-F]{4}\.$" || fail "$1: no report line"
  expect_terminal_given_back "$1"
}
failing_run missing.txt 2
failing_run "$files" 5
failing_run /dev/zero 5

# A pipe is read like a file; a termination request while the program waits on a pipe that
# gives nothing ends it through its exit chain, with the terminal given back.
keys "clear; '$program' <(seq 1 40 | sed 's/^/piped /'); echo \"ended-\$?\"" Enter
wait_for "piped 9"
keys Escape
wait_for "ended-0"
keys "clear; timeout --foreground --preserve-status -s TERM 2 '$program' <(sleep 30); echo \"ended-\$?\"" Enter
wait_for "ended-143"
expect_terminal_given_back "ended while waiting on a pipe"

# Without an argument the file dialog opens over the empty window; its Cancel ends with 0.
keys "clear; '$program'; echo \"ended-\$?\"" Enter
wait_for "View a file"
wait_for_mouse_reporting "the viewer"
keys Escape
wait_for "ended-0"
expect_terminal_given_back "the file dialog cancelled"

# At 200 by 60 the window's explode pauses on several widths: keys typed while it runs are kept
# and act once it is done.
tmux_ resize-window -t check -x 200 -y 60
keys "clear; '$program' long.txt; echo \"ended-\$?\"" Enter
wait_for_mouse_reporting "the viewer"
keys C-NPage
wait_for_match "[^0-9]292:1 " || fail "Ctrl+PgDn typed during the explode did not act after it"
keys Escape
wait_for "ended-0"
tmux_ resize-window -t check -x 80 -y 25

# The escape sequences of a file are characters on the screen: the pane's title stays, and the
# shell's screen comes back as it was.
keys "clear; echo 'kept above'; '$program' escapes.txt; echo \"ended-\$?\"" Enter
title_before="$(flag pane_title)"
wait_for "visible" || true
pane | grep -q "visible.*red.*end" || fail "the escapes file is not shown on one line"
expect_equal "$(flag pane_title)" "$title_before" "the pane's title"
expect_equal "$(flag alternate_on)" 1 "the viewer still on the alternate screen"
keys Escape
wait_for "ended-0"
pane | grep -qF "kept above" || fail "the pane's contents were not given back"

# In a pane of 80 by 150, taller than a row of the widest view, the zoomed window's scroll bar
# is drawn down its whole column: an arrow at each end and the bar between them.
tmux_ resize-window -t check:1 -x 80 -y 150
keys "clear; '$program' long.txt; echo \"ended-\$?\"" Enter
wait_for "line 1 0"
keys F5
wait_for_match "^[^ ].*Viewer - "
# The pane may be read while the zoomed frame is still being written: the bar has until the
# wait's bound to be drawn whole.
bar_drawn() {
  bar="$(pane | sed -n '2,149s/^.\{79\}\(.\).*/\1/p' | tr -d '\n')"
  [[ "$bar" =~ ^▲[▒■]+▼$ ]] && [ "${#bar}" -eq 148 ]
}
for _ in $(seq $((patience * 10))); do
  bar_drawn && break
  sleep 0.1
done
bar_drawn || fail "the zoomed window's scroll bar in 150 rows is not drawn whole: $bar"
keys Escape
wait_for "ended-0"
tmux_ resize-window -t check:1 -x 80 -y 25

finish
