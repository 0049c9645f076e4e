#!/bin/bash
# Reads that give nothing for a while, in a real terminal (tmux). A pipe with no writer chosen in
# the file dialog: Ctrl+C ends the program with 130 and SIGTERM with 143, each with the terminal
# given back, and no processor time is spent meanwhile; the same pipe on the command line, before
# the terminal is taken, ends on Ctrl+C as well. A pipe whose writer pauses: an Esc typed during
# the pause stays the Esc key (it ends the program once the file is shown) rather than merging
# with the next key into an Alt key, and keys typed during it act afterwards, in order. Files
# with no line end that would take hours to read whole (a sparse terabyte, the process's page
# map) are shown at once.
set -u
export LC_ALL=C.UTF-8

program="$1"
source "$(dirname "$0")/tmux_check.bash" slow_reads

files="$work/files"
mkdir -p "$files"
mkfifo "$files/fifo"

tmux_ new-session -d -x 80 -y 25 -s check -n 1 "bash --norc --noprofile"
tmux_ set-option -t check base-index 1 >/dev/null
keys "export PS1='$ ' LANG=C.UTF-8; cd '$files'; clear" Enter
sleep 0.2

# The program the pane's shell runs (other checks may run the same program meanwhile).
running_pid() { pgrep -n -P "$(flag pane_pid)" -f "^$program"; }
viewer_pid() {
  local pid=""
  for _ in $(seq 50); do
    pid="$(running_pid)" && break
    sleep 0.1
  done
  echo "$pid"
}

# Starts the program with no file and chooses the pipe in its file dialog; sets pid.
choose_fifo() {
  keys "clear; printf 'kept above\\n'; '$program'; echo \"ended-\$?\"" Enter
  wait_for "View a file" || return 1
  text "fifo"
  keys Enter
  pid="$(viewer_pid)"
  [ -n "$pid" ] || { fail "$1: the program is not running"; return 1; }
  sleep 0.5
}
# A program left running by a failed case is ended, so that the next case starts afresh.
end_leftover() {
  local left
  left="$(running_pid)" || return 0
  kill -TERM "$left"
  sleep 1
  kill -0 "$left" 2>/dev/null && kill -KILL "$left" && keys "reset" Enter
  sleep 0.5
}
expect_ended() {
  wait_for "ended-$1" || {
    end_leftover
    return
  }
  expect_terminal_given_back "$2"
  pane | head -n 1 | grep -qxF "kept above" || fail "$2: the shell's screen is not back"
}
# Shows a file given on the command line and ends on Esc.
expect_shown() {
  keys "clear; printf 'kept above\\n'; '$program' '$1'; echo \"ended-\$?\"" Enter
  wait_for "Viewer - " && keys Escape
  expect_ended 0 "$1"
}

# A pipe nobody writes to, chosen in the dialog: the program waits without spinning, and Ctrl+C
# or a termination request ends it.
choose_fifo "Ctrl+C in a read" && {
  cpu="$(ps -o time= -p "$pid" | tr -d ' ')"
  [ "$cpu" = "00:00:00" ] || fail "the program used $cpu of processor time waiting for the pipe"
  keys C-c
  expect_ended 130 "Ctrl+C while the dialog's pipe has no writer"
}
choose_fifo "SIGTERM in a read" && {
  kill -TERM "$pid"
  expect_ended 143 "SIGTERM while the dialog's pipe has no writer"
}

# The same pipe on the command line is read before the terminal is taken: the terminal's own
# Ctrl+C interrupts it.
keys "clear; printf 'kept above\\n'; '$program' fifo; echo \"ended-\$?\"" Enter
[ -n "$(viewer_pid)" ] && sleep 0.5 && keys C-c
expect_ended 130 "Ctrl+C while the command line's pipe has no writer"

# A writer that pauses after its first line. An Esc typed during the pause, then another key:
# the Esc stays the Esc key, which ends the program once the file is shown (as Alt+F the File
# menu would open instead).
# It is ended after its case, so that a case whose program never opened the pipe leaves no
# writer waiting for a reader.
slow_writer() {
  (
    printf 'first line\n'
    sleep 2
    printf 'second line\n'
  ) >"$files/fifo" &
  writer=$!
}
end_writer() {
  kill "$writer" 2>/dev/null
  wait "$writer" 2>/dev/null
}
slow_writer
choose_fifo "an Esc in a read" && {
  keys Escape
  sleep 0.3
  text "f"
  expect_ended 0 "an Esc typed while the pipe's writer paused"
}
end_writer

# Keys typed during the pause act once the file is shown, in their order: F1 opens the about
# box and Enter closes it, and the window with the pipe's lines is left.
slow_writer
choose_fifo "keys in a read" && {
  keys F1
  sleep 0.3
  keys Enter
  wait_for "second line"
  pane | grep -qF "Program made by" && fail "the Enter typed during the read did not close the box"
  keys Escape
  expect_ended 0 "keys typed while the pipe's writer paused"
}
end_writer

# No line end for as far as the file goes: the text ends at the longest line read, so the
# window comes up at once, holding one line.
truncate -s 1T "$files/sparse" 2>/dev/null && expect_shown sparse
expect_shown /proc/self/pagemap

finish
