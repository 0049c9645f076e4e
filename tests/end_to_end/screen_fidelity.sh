#!/bin/bash
# What the terminal shows is the machine's screen, in the terminals that are easiest to get
# wrong: the Linux console's give-back leaves the program's last screen with the shell's prompt
# below it; outside a UTF-8 locale no byte above 127 is written, and a file's bytes never act as
# controls; a monochrome screen of more than 25 rows shows the redefined shapes' renderings; the
# area an enlarged terminal adds shows as a blank screen, not in the desktop's colour; a dialog a
# tiny terminal shrank grows back when the terminal does.
set -u
export LC_ALL=C.UTF-8

program="$1"
source "$(dirname "$0")/tmux_check.bash" screen_fidelity

files="$work/files"
mkdir -p "$files"
seq 1 40 | sed 's/^/numbered line /' >"$files/fidelity-lines.txt"
# A byte that code page 437 shows as a corner and whose UTF-8 form holds 9Bh, the 8-bit CSI,
# before "?5h" (reverse video); then 9Bh itself.
printf 'A\xbe?5h \x82\x9b[7m end\n' >"$files/fidelity-controls.txt"

tmux_ new-session -d -x 80 -y 25 -s check -n 1 "bash --norc --noprofile"
tmux_ set-option -t check base-index 1 >/dev/null
keys "export PS1='$ ' LANG=C.UTF-8; cd '$files'; clear; echo shell ready" Enter
wait_for "shell ready"

cursor() { tmux_ display-message -p -t "check:$window" "#{cursor_x},#{cursor_y}"; }
ends() {
  keys Escape
  wait_for "ended-$1" || return 1
  expect_terminal_given_back "$2"
}
# A case that failed before its end leaves the program running: it is ended, so that the next
# case starts at the shell. The files' names are this check's own, so that no other check's
# program is taken for it.
end_leftover() {
  local pid
  pid="$(pgrep -n -f "^$program fidelity-")" || return 0
  kill "$pid"
  wait_for "ended-"
}

# The Linux console (no alternate screen): after a scroll and Esc, the output above the program
# is still there and the shell goes on below it.
keys "clear; seq 1 8; TERM=linux '$program' fidelity-lines.txt; echo ended-\$?" Enter
wait_for "numbered line 1" && {
  keys Down
  wait_for " 2:1 "
  ends 0 "the Linux console"
  expect_equal "$(pane | head -n 1)" "1" "the Linux console: the first line of the shell's output"
  expect_equal "$(cursor)" "2,9" "the Linux console: the prompt below the program's screen"
}
end_leftover

# A locale that is not UTF-8: every byte written is 7-bit, the frame is drawn in the terminal's
# line-drawing set, and the file's bytes show as characters.
keys "clear" Enter
tmux_ pipe-pane -t check:1 -o "cat >'$work/written'"
keys "LC_ALL=C '$program' fidelity-controls.txt; echo ended-\$?" Enter
wait_for "?5h ec[7m end" && {
  # tmux keeps line-drawing cells as the set's own letters, and shows them as lines where it can.
  pane | grep -qE '^ *(lq|┌─)\[#' || fail "the C locale: the frame is not in the line-drawing set"
  ends 0 "the C locale"
  tmux_ pipe-pane -t check:1
  high="$(LC_ALL=C tr -d '\000-\177' <"$work/written" | wc -c)"
  expect_equal "$high" 0 "the C locale: bytes above 127 written"
}
tmux_ pipe-pane -t check:1
end_leftover

# A monochrome screen of 43 rows: the close icon is its rendering, not the code page character.
tmux_ resize-window -t check:1 -x 80 -y 43
keys "clear; NO_COLOR=1 '$program' fidelity-lines.txt; echo ended-\$?" Enter
wait_for "numbered line 1" && {
  pane | grep -qF "╒╕" && fail "monochrome in 43 rows: the close icon shows as ╒╕"
  pane | grep -qF "━━" || fail "monochrome in 43 rows: the close icon's rendering is missing"
  ends 0 "monochrome in 43 rows"
}
end_leftover
tmux_ resize-window -t check:1 -x 80 -y 25

# A terminal made larger under the window: the new area is drawn as the blank of a cleared
# screen, light grey on black, never in the desktop's dark grey (bright black, 100 or its RGB);
# a Goto Line dialog that a tiny terminal shrank has its Help button again once the terminal is
# large again.
keys "clear; '$program' fidelity-lines.txt; echo ended-\$?" Enter
wait_for "numbered line 1" && {
  tmux_ pipe-pane -t check:1 -o "cat >'$work/enlarged'"
  tmux_ resize-window -t check:1 -x 132 -y 43
  sleep 1 # for the frame of the new size
  tmux_ pipe-pane -t check:1
  grep -qaE '\[([0-9;]*;)?(100|48;2;85;85;85)m' "$work/enlarged" &&
    fail "the area the larger terminal added is drawn in dark grey"
  tmux_ resize-window -t check:1 -x 80 -y 25
  keys M-s
  wait_for "Search again" && keys g
  wait_for "Enter new line number" && {
    tmux_ resize-window -t check:1 -x 30 -y 10
    wait_gone "Help"
    tmux_ resize-window -t check:1 -x 80 -y 25
    wait_for "Help" || fail "the Goto Line dialog did not grow back"
    keys Escape
    wait_gone "Enter new line number"
  }
  ends 0 "the enlarged terminal"
}

finish
