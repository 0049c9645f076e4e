# What the end-to-end checks in a real terminal emulator share: a private X server (Xvfb), the
# terminal started in it on a program with everything the program writes kept in a file, keys
# typed through the X server, and the terminal's screen read back. A check sources it with its
# name and the command that starts the terminal, "$log" standing for that file:
#   source "$(dirname "$0")/x_terminal.bash" NAME WINDOW_CLASS COMMAND...
# It ends the check as skipped (exit code 77) where the X server or the terminal cannot start,
# never as passed. The screen is read by playing what the program wrote into a tmux pane larger
# than the terminal: every picture is drawn with absolute cursor moves and no wrapping, so the
# pane shows what the terminal shows. Screenshots of the X screen are taken at the end of every
# step and kept in end_to_end_artefacts/NAME/ when a check fails.

check_name="$1"
window_class="$2"
shift 2

skip() {
  echo "SKIPPED: $*"
  exit 77
}
for tool in Xvfb xdotool xwd convert tmux "$1"; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done

work="$(mktemp -d)"
log="$work/written"
artefacts="$PWD/end_to_end_artefacts/$check_name"
x_server=""
terminal=""
failures=0
cleanup() {
  [ -n "$terminal" ] && kill "$terminal" 2>/dev/null
  [ -n "$x_server" ] && kill "$x_server" 2>/dev/null
  wait 2>/dev/null
  if [ "$failures" -ne 0 ] && [ -d "$work/shots" ]; then
    rm -rf "$artefacts"
    mkdir -p "$artefacts"
    cp "$work"/shots/*.png "$artefacts"/ 2>/dev/null
    cp "$log" "$artefacts"/written 2>/dev/null
    echo "screenshots kept in $artefacts"
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
expect_equal() {
  [ "$1" = "$2" ] || fail "$3: got '$1', expected '$2'"
}

# The X server picks a free display and writes its number once it listens.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
x_server=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || skip "the X server did not start"
export DISPLAY=":$(cat "$work/display")"

: >"$log"
"${@//\$log/$log}" >"$work/terminal.out" 2>&1 &
terminal=$!
window=""
for _ in $(seq 100); do
  window="$(xdotool search --onlyvisible --class "$window_class" 2>/dev/null | head -1)"
  [ -n "$window" ] || ! kill -0 "$terminal" 2>/dev/null && break
  sleep 0.2
done
[ -n "$window" ] || skip "$1 did not open a window: $(head -c 300 "$work/terminal.out")"
# With no window manager the window takes the keyboard only when told to; keys then go through
# XTEST, which the terminals take as typed (they ignore synthetic key events).
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"

# The screen as the terminal shows it, from what the program wrote.
screen() {
  local socket="$work/replay" shown
  tmux -S "$socket" -f /dev/null new-session -d -x 200 -y 80 \
    "stty -echo; cat '$log'; exec sleep 60" >/dev/null 2>&1
  sleep 0.2
  shown="$(tmux -S "$socket" capture-pane -p 2>/dev/null)"
  tmux -S "$socket" kill-server >/dev/null 2>&1
  rm -f "$socket"
  printf '%s\n' "$shown"
}

shots=0
screenshot() {
  mkdir -p "$work/shots"
  shots=$((shots + 1))
  xwd -root -silent 2>/dev/null | convert xwd:- "$work/shots/$(printf %02d "$shots")-$1.png" \
    2>/dev/null
}

# Waits up to ten seconds for the screen to show a text, then takes a screenshot named after
# the step.
wait_for() {
  for _ in $(seq 50); do
    if screen | grep -qF -- "$1"; then
      screenshot "$2"
      return 0
    fi
    sleep 0.2
  done
  screenshot "$2"
  fail "$2: the screen never showed '$1'; it shows:"
  screen | head -5
  return 1
}

# Types one key, as xdotool names it, into the terminal that has the focus.
key() { xdotool key "$1"; }

# Waits up to ten seconds for the terminal's process to end.
wait_for_end() {
  for _ in $(seq 100); do
    kill -0 "$terminal" 2>/dev/null || return 0
    sleep 0.1
  done
  fail "$1: $check_name still runs"
  return 1
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "$check_name end-to-end checks passed"
}
