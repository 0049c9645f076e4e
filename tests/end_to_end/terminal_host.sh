#!/bin/bash
# The terminal host in a real terminal: runs the terminal demo (next to the program under test)
# in a detached tmux session of a fixed size and reads the pane back with capture-pane:
# characters, colours (16, 24-bit, none), cursor, the start-up screen read back into the
# machine, keys, a resize, no CPU while idle (before the resize and after it), and the give-back
# of the terminal after a normal end, a run-time error, SIGTERM, a stop and continue, a fatal
# signal, and a killed terminal.
set -u

program="$1"
demo="$(dirname "$program")/terminal-demo"

source "$(dirname "$0")/tmux_check.bash" terminal
require_program "$demo"
pane_row() { pane | sed -n "$(($1 + 1))p"; }
type_line() { tmux_ send-keys -t check:1 "$1" Enter; }

expect_pane() {
  pane | grep -qF -- "$1" || fail "$2: '$1' not on the pane"
}
expect_not_on_pane() {
  if pane | grep -qF -- "$1"; then fail "$2: '$1' still on the pane"; fi
}
# The terminal is given back: normal screen, no mouse reporting, cursor shown.
expect_given_back() {
  expect_terminal_given_back "$1"
  expect_pane "hello marker" "$1: the screen from before"
  expect_not_on_pane "Terminal demo" "$1"
}
# Runs the demo after a fresh screen with the marker on it, then its exit code: each run's
# "done-" is the only one on the pane. The first argument goes before the demo, as in
# "NO_COLOR=1"; with "alone" nothing runs after it, for job control, where a stopped job lets
# the shell go on.
start_demo() {
  local after="; echo \"done-\$?\""
  [ "${2:-}" = alone ] && after=""
  rm -f "$work/pid"
  type_line "clear; printf '\\n\\n\\n\\n   hello marker\\n'; ${1:-} bash -c 'echo \$\$ > $work/pid; exec $demo'$after"
  wait_for "Terminal demo"
}
demo_pid() { cat "$work/pid"; }

# Output only, no terminal needed: the usage text, and the message when there is no terminal.
"$demo" '/?' >"$work/usage" </dev/null
expect_equal "$?" 0 "usage exit code"
grep -q "q quits" "$work/usage" || fail "usage text not printed"
"$demo" >"$work/out" 2>"$work/err" </dev/null
expect_equal "$?" 1 "exit code without a terminal"
grep -qF "standard input and output must be a terminal" "$work/err" || fail "no message without a terminal"

tmux_ new-session -d -x 80 -y 25 -s check -n 1 "bash --norc --noprofile"
tmux_ set-option -t check base-index 1 >/dev/null
type_line "export PS1='$ ' LANG=C.UTF-8; clear; printf '\\n\\n\\n\\n   hello marker\\n'"
wait_for "hello marker"

# A terminal type that promises no full screen: a one-line message and exit code 1, the
# terminal left as it was.
run=0
for term in "TERM=dumb" "-u TERM"; do
  run=$((run + 1))
  type_line "clear; env $term $demo; echo \"ended$run-\$?\""
  wait_for_match "^ended$run-[0-9]"
  expect_pane "ended$run-1" "exit code with env $term"
  expect_pane "viewer: the terminal type (TERM) is unset or dumb" "message with env $term"
  expect_terminal_given_back "env $term"
done

start_demo
# Characters: code page 437 pictures for the control codes, DEL and 9Bh; line characters.
expect_row_starts() {
  [[ "$(pane_row "$1")" == "$2"* ]] || fail "$3: row $1 is '$(pane_row "$1")'"
}
expect_row_starts 0 " Terminal demo" "title row"
expect_row_starts 1 "☺☻←⌂¢░█╔═╗" "character row"
# The start-up screen, read back from the pane, is the machine's text memory.
expect_equal "$(pane_row 4)" "   hello marker" "start-up screen"
# Colours as SGR parameters on a row of capture-pane -e: bright white on blue, yellow on red.
expect_sgr() {
  tmux_ capture-pane -p -e -t check:1 | sed -n "$(($1 + 1))p" |
    grep -qE $'\e\\[([0-9]+;)*'"$2"$'(;[0-9]+)*m' || fail "$3: no SGR $2 on row $1"
}
expect_sgr 0 97 "title foreground"
expect_sgr 0 44 "title background"
expect_sgr 1 93 "character row foreground"
expect_sgr 1 41 "character row background"
# Cursor where the machine put it.
expect_equal "$(flag cursor_x),$(flag cursor_y)" "20,1" "cursor position"
expect_equal "$(flag alternate_on)" 1 "alternate screen while running"
expect_equal "$(flag mouse_sgr_flag)" 1 "SGR mouse reporting while running"

# Keys through the BIOS: a letter, a function key, Alt with a letter, a grey cursor key.
for key in "a:1E61" "F1:3B00" "M-x:2D00" "Up:48E0"; do
  tmux_ send-keys -t check:1 "${key%%:*}"
  wait_for "key ${key##*:}"
done

# Idle with no input the program is blocked: a second of waiting costs (almost) no CPU time,
# and so it does after a resize, whose signal's wake-up must not leave the wait spinning.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
expect_idle() {
  [ -r "/proc/$(demo_pid)/stat" ] || return
  local before spent
  before="$(cpu_ticks "$(demo_pid)")"
  sleep 1
  spent=$(($(cpu_ticks "$(demo_pid)") - before))
  [ "$spent" -le 2 ] || fail "idle for a second $1 used $spent clock ticks of CPU"
}
expect_idle "at the start"

# A resize reaches the machine's BIOS data area.
tmux_ resize-window -t check:1 -x 100 -y 30
wait_for "size 100x30"
tmux_ resize-window -t check:1 -x 80 -y 25
wait_for "size 80x25"
expect_idle "after a resize"

# A normal end.
tmux_ send-keys -t check:1 q
wait_for "done-0"
expect_given_back "normal end"

# A run-time error: the report lands on the normal screen.
start_demo
tmux_ send-keys -t check:1 e
wait_for "done-5"
expect_given_back "run-time error"
expect_pane "Runtime error 5 at" "run-time error report"

# SIGTERM ends the program through the exit chain.
start_demo
kill -TERM "$(demo_pid)"
wait_for "done-"
expect_given_back "SIGTERM"

# Stop and continue: the terminal comes back while stopped and is taken again after.
start_demo "" alone
kill -TSTP "$(demo_pid)"
wait_for "Stopped"
expect_given_back "stopped"
type_line "fg"
wait_for "Terminal demo"
expect_equal "$(flag alternate_on)" 1 "taken again after fg"
tmux_ send-keys -t check:1 q
wait_gone "Terminal demo"
expect_given_back "end after a stop"

# Ctrl+Z stops the program as SIGTSTP does, without reaching the machine as a key; fg brings
# it back with the whole screen drawn again.
start_demo "" alone
keys C-z
wait_for "Stopped"
expect_given_back "stopped by Ctrl+Z"
type_line "fg"
wait_for "Terminal demo"
expect_row_starts 1 "☺☻←⌂¢░█╔═╗" "redrawn after fg"
if pane | grep -qF "key 2C1A"; then fail "Ctrl+Z reached the machine"; fi
tmux_ send-keys -t check:1 q
wait_gone "Terminal demo"
expect_given_back "end after Ctrl+Z"

# A fatal signal ends through the chain as a run-time error, reported on the normal screen.
start_demo
kill -SEGV "$(demo_pid)"
wait_for "done-"
expect_given_back "fatal signal"
expect_pane "Runtime error" "fatal signal report"

# Without colour the machine runs in mode 7: bright white on blue is bold, and no colour is
# sent.
start_demo NO_COLOR=1
expect_sgr 0 1 "monochrome title"
if tmux_ capture-pane -p -e -t check:1 | head -2 | grep -qE $'\e\\[([0-9]+;)*(4[0-7]|3[0-7]|9[0-7]|10[0-7])(;[0-9]+)*m'; then
  fail "colours sent with NO_COLOR"
fi
tmux_ send-keys -t check:1 q
wait_for "done-0"

# A terminal that declares 24-bit colour gets the VGA's own colours.
start_demo COLORTERM=truecolor
expect_sgr 0 "38;2;255;255;255" "24-bit title foreground"
expect_sgr 0 "48;2;0;0;170" "24-bit title background"
expect_sgr 1 "48;2;170;0;0" "24-bit character row background"
tmux_ send-keys -t check:1 q
wait_for "done-0"

# A killed terminal: the program ends instead of spinning on a dead input.
rm -f "$work/pid2"
tmux_ new-window -d -t check:2 "bash -c 'echo \$\$ > $work/pid2; exec $demo'"
for _ in $(seq 50); do [ -s "$work/pid2" ] && break; sleep 0.1; done
sleep 0.5
pid2="$(cat "$work/pid2")"
tmux_ kill-window -t check:2
for _ in $(seq 50); do kill -0 "$pid2" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid2" 2>/dev/null; then
  fail "the program still runs after its terminal was killed"
  kill -KILL "$pid2"
fi

finish
