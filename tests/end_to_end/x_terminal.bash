# What the end-to-end checks in a real terminal emulator share: a private X server (Xvfb), the
# terminal started in it on a program with everything the program writes kept in a file, keys
# typed through the X server, and the terminal's screen read back. A check sources it with its
# name and the command that starts the terminal, "$log" standing for that file and "$work" for
# a private folder the check may use:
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
command=("${@//\$log/$log}")
"${command[@]//\$work/$work}" >"$work/terminal.out" 2>&1 &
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

# The colour of a pixel of the last screenshot, counted from the terminal window's top left.
pixel() {
  convert "$(ls "$work"/shots/*.png | tail -1)" \
    -format "%[pixel:p{$((window_x + $1)),$((window_y + $2))}]" info:
}

# Checks in the last screenshot that the corner at a cell (0-based column and row) is drawn: its
# two outer edges, halfway along, show the frame's colour, and the cell's inner corner opposite
# them shows another. DX and DY say which edges are outer: -1 the left or top, 1 the right or
# bottom. A blank cell or a glyph missing from the font fails. The cells sit centred in the
# window (xterm and kitty leave a border or the remainder around them), in as many rows and
# columns as `stty size` wrote into $work/size (80 x 25 when nothing did).
corner_drawn() {
  local column=$1 row=$2 dx=$3 dy=$4 step=$5 rows=25 columns=80
  [ -s "$work/size" ] && read -r rows columns <"$work/size"
  local width=$((window_width / columns)) height=$((window_height / rows))
  local left=$(((window_width - columns * width) / 2 + column * width))
  local top=$(((window_height - rows * height) / 2 + row * height))
  local x_edge y_edge x_in y_in
  x_edge=$((dx < 0 ? left : left + width - 1))
  y_edge=$((dy < 0 ? top : top + height - 1))
  x_in=$((dx < 0 ? left + width - 1 : left))
  y_in=$((dy < 0 ? top + height - 1 : top))
  local inner side end
  inner="$(pixel "$x_in" "$y_in")"
  # A font may leave the outermost line of dots empty, so the next one counts too.
  side="$(pixel "$x_edge" $((top + height / 2))) $(pixel $((x_edge - dx)) $((top + height / 2)))"
  end="$(pixel $((left + width / 2)) "$y_edge") $(pixel $((left + width / 2)) $((y_edge - dy)))"
  local colour drawn=""
  for colour in $side; do
    [ "$colour" != "$inner" ] && [[ " $end " == *" $colour "* ]] && drawn=yes
  done
  [ -n "$drawn" ] ||
    fail "$step: the corner in column $column, row $row is not drawn ($side; $end; $inner)"
}

# Checks that the frame of the dialog on screen has its two bottom corners drawn: the row where
# a bottom-left corner (quadrant block or legacy symbol) runs along a bottom edge to a
# bottom-right corner.
bottom_corners_drawn() {
  local row=0 line before
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$window")"
  window_x=$X window_y=$Y window_width=$WIDTH window_height=$HEIGHT
  while IFS= read -r line; do
    if [[ "$line" =~ ^(.*)[▙🭼]▁+[▟🭿] ]]; then
      before="${BASH_REMATCH[1]}"
      corner_drawn "${#before}" "$row" -1 1 "$1"
      corner_drawn $((${#BASH_REMATCH[0]} - 1)) "$row" 1 1 "$1"
      return
    fi
    row=$((row + 1))
  done < <(screen)
  fail "$1: no frame with two bottom corners on screen"
}

# Waits up to ten seconds for the screen to no longer show a text.
wait_gone() {
  for _ in $(seq 50); do
    screen | grep -qF -- "$1" || return 0
    sleep 0.2
  done
  fail "$2: the screen still shows '$1'"
  return 1
}

# Waits up to ten seconds for the program to have written a text.
wait_written() {
  for _ in $(seq 100); do
    grep -qaF -- "$1" "$log" && return 0
    sleep 0.1
  done
  fail "$2: '$1' was never written"
  return 1
}

# Esc closes an open menu, and Esc again leaves the menu bar.
leave_menu_bar() {
  key Escape
  wait_gone "Alt-X" "$1"
  key Escape
  # An Esc followed at once by an Alt key would read as Alt+Esc, as in any terminal program.
  sleep 0.5
}

# The viewer's first run (of the two x_viewer_runs.bash makes), up to the lone Alt tap: it
# starts and shows its file, scrolls, shows a framed dialog with its corners drawn, and opens the
# File menu with Alt+F and the system menu with Alt+Space.
viewer_first_steps() {
  wait_for "line 1 of the sample" "started"
  key Down
  key Down
  key Down
  wait_for " 4:1" "scrolled"
  key ctrl+q
  key f
  wait_for "Text to find" "find-dialog" && bottom_corners_drawn "find-dialog"
  key Escape
  wait_gone "Text to find" "find-dialog-closed"
  key alt+f
  wait_for "Alt-X" "file-menu"
  leave_menu_bar "file-menu-closed"
  key alt+space
  wait_for "Ctrl+F5" "system-menu"
  key Escape
  wait_gone "Ctrl+F5" "system-menu-closed"
}

# Esc ends the first run with the terminal given back (the main screen left before the shell
# speaks again); the second run starts, and Alt+X ends it.
viewer_last_steps() {
  key Escape
  wait_written "first run ended: 0" "Esc"
  grep -aoF -e $'\e[?1049l' -e "first run ended" "$log" | head -2 | tr -d '\n' |
    grep -qF $'\e[?1049l'"first run ended" || fail "Esc: the main screen was not given back first"
  wait_for "line 1 of the sample" "second-run"
  key alt+x
  wait_written "second run ended: 0" "alt+x"
  wait_for_end "alt+x"
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "$check_name end-to-end checks passed"
}
