# What every end-to-end check under tmux shares; a check sources it with its own name:
#   source "$(dirname "$0")/tmux_check.bash" NAME
# It ends the check at once (passed, with a note) where tmux is not installed, and otherwise
# gives a private tmux server (tmux_), a scratch folder ($work), fail and finish, and kills
# the server and removes the folder however the check ends.

check_name="$1"
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: skipping the $check_name end-to-end check"
  exit 0
fi

socket="$check_name-check-$$-$RANDOM"
work="$(mktemp -d)"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmux_ kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP # so that the server is killed on these too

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
