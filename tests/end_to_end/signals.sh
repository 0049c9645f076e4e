#!/bin/bash
# The viewer and the signals a terminal user sends it, and a terminal that goes away. SIGTERM,
# SIGHUP and SIGINT end it with 128 + the signal's number, while idle and while a dialog is up;
# every other signal whose default action ends a process ends it through its exit chain too;
# SIGTSTP gives the terminal back and fg takes it again with the screen drawn anew; a burst of
# size changes from 20 by 6 to 250 by 80 leaves it running at the last size, its zoomed window
# filling the pane; a killed pane ends it within a second. Each time the terminal is given back
# (normal screen, no mouse reporting, cursor shown, echo and canonical input on) with the
# shell's screen as it was.
set -u
export LC_ALL=C.UTF-8

program="$1"
source "$(dirname "$0")/tmux_check.bash" signals

files="$work/files"
mkdir -p "$files"
seq 1 300 | sed 's/^/numbered line /' >"$files/lines.txt"

tmux_ new-session -d -x 80 -y 25 -s check -n 1 "bash --norc --noprofile"
tmux_ set-option -t check base-index 1 >/dev/null
keys "export PS1='$ ' LANG=C.UTF-8; cd '$files'; clear" Enter
sleep 0.2

viewer_pid() { pgrep -n -f "^$program lines.txt\$"; }
# Starts the viewer on the file, with a line of the shell's screen above it; sets pid.
# After its end the shell shows the terminal's echo and canonical input modes, before anything
# of its own can set them again.
modes="echo modes \$(stty -a | tr -s ' ;' '\\n' | grep -xE -- '-?(echo|icanon)' | sort)"
start_viewer() {
  keys "clear; printf 'kept above\\n'; '$program' lines.txt; echo \"ended-\$?\"; $modes" Enter
  wait_for "numbered line 1" || return 1
  wait_for_mouse_reporting "the viewer"
  pid="$(viewer_pid)"
  [ -n "$pid" ] || { fail "the viewer's process is not found"; return 1; }
}
expect_ended() {
  wait_for "ended-$1" || return
  expect_terminal_given_back "$2"
  wait_for "modes echo icanon" || fail "$2: echo and canonical input are not on again"
  pane | head -n 1 | grep -qxF "kept above" || fail "$2: the shell's screen is not back"
}

# Termination requests, idle and with the about box or the Find dialog up.
for signal in TERM HUP INT; do
  number="$(kill -l "$signal")"
  for state in idle about find; do
    start_viewer || continue
    case "$state" in
      about) keys F1 && wait_for "Program made by Tarnwick." ;;
      find) keys M-s && wait_for "Search again" && keys f && wait_for "Text to find" ;;
    esac
    kill "-$signal" "$pid"
    expect_ended $((128 + number)) "SIG$signal while $state"
  done
done

# Every other signal whose default action ends a process, while idle: the termination requests
# end it with 128 + the signal's number, the faults and the core-dumping signals as a run-time
# error, reported on the normal screen. (SIGPIPE is ignored, SIGKILL cannot be caught.)
signal_cases=(
  ALRM:term USR1:term USR2:term PROF:term VTALRM:term IO:term PWR:term STKFLT:term
  SEGV:216 BUS:216 ILL:216 FPE:200 ABRT:217 QUIT:217 TRAP:217 SYS:217 XCPU:217 XFSZ:217
)
for number in $(seq "$(kill -l RTMIN)" "$(kill -l RTMAX)"); do signal_cases+=("$number:term"); done
for signal_case in "${signal_cases[@]}"; do
  signal="${signal_case%:*}"
  outcome="${signal_case#*:}"
  number="$signal"
  [[ "$signal" =~ ^[0-9]+$ ]] || number="$(kill -l "$signal")"
  expected="$outcome"
  [ "$outcome" = term ] && expected=$((128 + number))
  start_viewer || continue
  kill "-$signal" "$pid"
  expect_ended "$expected" "signal $signal"
  [ "$outcome" = term ] || pane | grep -qF "Runtime error $expected" ||
    fail "signal $signal: no run-time error report"
done

# A stop gives the terminal back; fg takes it again and draws the whole screen anew.
start_viewer && {
  kill -TSTP "$pid"
  wait_for "Stopped"
  expect_terminal_given_back "stopped"
  keys "clear; fg" Enter
  wait_for "numbered line 1"
  expect_equal "$(flag alternate_on)" 1 "taken again after fg"
  pane | grep -qF "File  Search  About" || fail "the menu bar is not drawn again after fg"
  # The shell does not go on with the rest of a command line whose job was stopped.
  keys Escape
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "Esc did not end the program after fg"
  expect_terminal_given_back "the end after a stop"
}

# A burst of size changes, the last of them 97 by 31: the program runs on at that size, its
# zoomed window filling the pane, and still ends on Esc.
start_viewer && {
  keys F5
  wait_for_match "^[^ ].*Viewer - " || fail "F5 did not zoom the window"
  for size in 20x6 250x80 21x7 120x40 20x6 250x80 33x9 200x60 40x12 97x31; do
    tmux_ resize-window -t check:1 -x "${size%x*}" -y "${size#*x}"
  done
  for _ in $(seq 50); do
    [ "$(pane | tail -n 1 | grep -c " 1:1 ")" = 1 ] && [ "$(pane | wc -l)" = 31 ] && break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null || fail "the program ended in the burst of size changes"
  pane | head -n 1 | grep -qF "Viewer - " || fail "after the burst: the title is not on the top row"
  pane | tail -n 1 | grep -qF " 1:1 " || fail "after the burst: the indicator is not on row 31"
  [ "$(pane | head -n 1 | sed 's/ *$//' | wc -m)" -ge 96 ] ||
    fail "after the burst: the zoomed window is not as wide as the pane"
  keys M-s
  wait_for "Search again" && keys g
  wait_for "Enter new line number"
  row="$(pane | grep -n "Enter new line number" | cut -d: -f1)"
  [ "${row:-0}" -ge 12 ] && [ "${row:-99}" -le 18 ] ||
    fail "the Goto Line dialog is not centred in 31 rows (its text on row $row)"
  keys Escape
  wait_gone "Enter new line number"
  keys Escape
  wait_for "ended-0"
  expect_terminal_given_back "the end after the burst of size changes"
  tmux_ resize-window -t check:1 -x 80 -y 25
}

# The pane is killed under the program: it ends within a second and leaves no process behind.
tmux_ new-window -d -t check:2 "cd '$files' && exec '$program' lines.txt"
for _ in $(seq 50); do
  pid="$(viewer_pid)" && break
  sleep 0.1
done
if [ -z "$pid" ]; then
  fail "the viewer did not start in the second window"
else
  sleep 0.5
  tmux_ kill-pane -t check:2
  for _ in $(seq 10); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "the program still runs a second after its pane was killed"
    kill -KILL "$pid"
  fi
fi

finish
