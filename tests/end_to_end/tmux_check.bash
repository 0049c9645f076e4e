# What every end-to-end check under tmux shares; a check sources it with its own name:
#   source "$(dirname "$0")/tmux_check.bash" NAME
# It ends the check at once with exit code 77 (skipped, with a note) where tmux is not
# installed, and otherwise gives a private tmux server (tmux_), a scratch folder ($work), fail
# and finish, and kills the server and removes the folder however the check ends.

check_name="$1"
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: skipping the $check_name end-to-end check"
  exit 77
fi

work="$(mktemp -d)"
# The server's socket is in the scratch folder, so that removing the folder removes it too: a
# killed tmux server leaves its socket behind.
socket="$work/tmux-socket"
tmux_() { tmux -S "$socket" -f /dev/null "$@"; }
cleanup() {
  tmux_ kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP # so that the server is killed on these too
source "$(dirname "${BASH_SOURCE[0]}")/private_environment.bash" "$work"

# How long a wait lasts before it fails: long enough for a loaded machine, where the checks run
# side by side.
patience=30
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The pane of the tmux window a check works in ($window, the first one unless a check opens
# its own), what it shows, its flags, and keys typed into it.
window=1
pane() { tmux_ capture-pane -p -t "check:$window"; }
flag() { tmux_ display-message -p -t "check:$window" "#{$1}"; }
keys() { tmux_ send-keys -t "check:$window" "$@"; }
text() { tmux_ send-keys -t "check:$window" -l "$1"; }
expect_equal() {
  [ "$1" = "$2" ] || fail "$3: got '$1', expected '$2'"
}

# Waits up to $patience seconds for the pane to show a text (wait_for) or a line that matches an
# extended regular expression (wait_for_match), or for a text to leave it (wait_gone).
wait_until() {
  local how="$1" what="$2"
  for _ in $(seq $((patience * 10))); do
    pane | grep -q "$how" -- "$what" && return 0
    sleep 0.1
  done
  fail "$window: the pane never showed '$what'; it shows:"
  pane
  return 1
}
wait_for() { wait_until -F "$1"; }
wait_for_match() { wait_until -E "$1"; }
wait_gone() {
  for _ in $(seq $((patience * 10))); do
    pane | grep -qF -- "$1" || return 0
    sleep 0.1
  done
  fail "$window: '$1' stayed on the pane"
  return 1
}

# A tmux window of the session "check" with a shell ready in it, for one run of a check; the
# helpers above then work in it.
open_window() {
  window="$1"
  tmux_ new-window -d -t check -n "$1" "bash --norc --noprofile"
  keys "export PS1='$ ' LANG=C.UTF-8; clear; echo shell ready" Enter
  wait_for "shell ready"
}

# Waits until the terminal host has turned mouse reporting on in the pane.
wait_for_mouse_reporting() {
  for _ in $(seq $((patience * 10))); do
    [ "$(flag mouse_sgr_flag)" = 1 ] && return 0
    sleep 0.1
  done
  fail "$window: no mouse reporting while $1 runs"
  return 1
}

# The terminal is given back: normal screen, no mouse reporting, cursor shown.
expect_terminal_given_back() {
  expect_equal "$(flag alternate_on)" 0 "$1: alternate screen"
  expect_equal "$(flag mouse_button_flag)$(flag mouse_sgr_flag)" 00 "$1: mouse reporting"
  expect_equal "$(flag cursor_flag)" 1 "$1: cursor"
}

# What a demo wrote for the run $1 is exactly $work/$1.expected; $2 says what differs.
expect_results() {
  if ! diff -u "$work/$1.expected" "$work/$1" >"$work/$1.diff" 2>&1; then
    fail "$1: $2:"
    cat "$work/$1.diff"
  fi
}

# A program built next to the program under test, which must be there.
require_program() {
  if [ ! -x "$1" ]; then
    echo "FAIL: $1 was not built"
    exit 1
  fi
}

# Ends the check: how many checks failed, or that all passed.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "$check_name end-to-end checks passed"
}
