# What the end-to-end checks in a real terminal emulator share: a private X server (Xvfb), a
# terminal started in it with nothing of the user's (see private_environment.bash) on a program
# with everything the program writes kept in a file, keys typed through the X server, and the
# terminal's screen read back. A check sources it with its name, "$log" standing for that file
# and "$work" for a private folder the check may use, then starts its terminal:
#   source "$(dirname "$0")/x_terminal.bash" NAME
#   start_terminal kitty|xterm|sakura PROGRAM ARGUMENTS...
# The terminal is asked for $columns by $rows cells (80 by 25 unless the check sets them before),
# in the font named here; the check fails at once when the window it gets has another size.
# It ends the check as skipped (exit code 77) where the X server or the terminal cannot start,
# never as passed, and waits for a slow start, as under a loaded machine, up to $patience
# seconds. The screen is read by playing what the program wrote into a tmux pane larger than
# the terminal: every picture is drawn with absolute cursor moves and no wrapping, so the pane
# shows what the terminal shows. Screenshots of the X screen are taken at the end of every step
# and kept in end_to_end_artefacts/NAME/ when a check fails.

check_name="$1"
columns="${columns:-80}"
rows="${rows:-25}"
patience=60
here="$(dirname "$(realpath "${BASH_SOURCE[0]}")")"

skip() {
  echo "SKIPPED: $*"
  exit 77
}
for tool in Xvfb xdotool xwininfo xwd convert tmux script; do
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
source "$here/private_environment.bash" "$work"

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
expect_equal() {
  [ "$1" = "$2" ] || fail "$3: got '$1', expected '$2'"
}

# Runs a command every tenth of a second until it succeeds, for at most $1 seconds.
within() {
  local tries=$(($1 * 10))
  shift
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

# The X server picks a free display and writes its number once it listens.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
x_server=$!
within "$patience" test -s "$work/display" ||
  skip "the X server did not start in $patience s: $(head -c 300 "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"

# The command line of each terminal: its size in cells, its font, and nothing it would
# remember from an earlier run. The program runs behind x_measure_window.bash, which reports the
# window's size to $X_WINDOW_REPORT. Where the terminal cannot keep what the program writes
# itself, script(1) keeps it, writing it out at once.
export X_WINDOW_REPORT="$work/window" SHELL=/bin/bash
xterm_font=-misc-fixed-medium-r-semicondensed--13-120-75-75-c-60-iso10646-1
# A check that sets terminal_theme=light before it starts the terminal gets the terminal's own
# colours, those of cells the program leaves to it, as black on white.
terminal_theme=dark
terminal_command() {
  local kind="$1"
  shift
  local program=("$here/x_measure_window.bash" "$@") light=()
  case "$kind" in
    kitty)
      window_class=kitty
      [ "$terminal_theme" = light ] && light=(-o background=#ffffff -o foreground=#000000)
      command=(env LIBGL_ALWAYS_SOFTWARE=1 kitty --config NONE -o remember_window_size=no
        -o "initial_window_width=${columns}c" -o "initial_window_height=${rows}c"
        -o "font_family=DejaVu Sans Mono" -o font_size=11 "${light[@]}"
        -o allow_remote_control=yes --listen-on "unix:$work/kitty-control"
        --dump-bytes "$log" "${program[@]}") ;;
    xterm)
      window_class=xterm
      [ "$terminal_theme" = light ] && light=(-bg white -fg black)
      command=(xterm -geometry "${columns}x${rows}" -fn "$xterm_font" "${light[@]}"
        -xrm 'XTerm*allowWindowOps: true'
        -e script -qfc "$(printf '%q ' "${program[@]}")" "$log") ;;
    sakura)
      window_class=sakura
      if [ "$terminal_theme" = light ]; then
        mkdir -p "$XDG_CONFIG_HOME/sakura"
        printf '[sakura]\ncolorset1_fore=rgb(0,0,0)\ncolorset1_back=rgb(255,255,255)\n' \
          >"$XDG_CONFIG_HOME/sakura/sakura.conf"
      fi
      # sakura takes its command as one line of shell words.
      command=(sakura --columns "$columns" --rows "$rows" --font "DejaVu Sans Mono 11"
        -x "$(printf '%q ' script -qfc "$(printf '%q ' "${program[@]}")" "$log")") ;;
  esac
}

# Starts the terminal on a program and waits for its window and its report of the window's
# size; the window must be the size asked for.
start_terminal() {
  command -v "$1" >/dev/null 2>&1 || skip "$1 is not installed"
  terminal_command "$@"
  opened() {
    window="$(xdotool search --onlyvisible --class "$window_class" 2>/dev/null | head -1)"
    [ -n "$window" ] || ! kill -0 "$terminal" 2>/dev/null
  }
  # A terminal that ends before it opens its window is started once more: on a loaded machine
  # a start can fail for the moment (a busy X server), a terminal that cannot start fails twice.
  for _ in 1 2; do
    : >"$log"
    LANG=C.UTF-8 "${command[@]}" >"$work/terminal.out" 2>&1 &
    terminal=$!
    window=""
    within "$patience" opened
    [ -n "$window" ] && break
    kill "$terminal" 2>/dev/null
  done
  [ -n "$window" ] || skip "$1 did not open a window: $(head -c 300 "$work/terminal.out")"
  # With no window manager the window takes the keyboard only when told to; keys then go
  # through XTEST, which the terminals take as typed (they ignore synthetic key events).
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  within "$patience" test -s "$X_WINDOW_REPORT" || {
    fail "$1 opened a window but never reported its size"
    exit 1
  }
  measure_window
  if [ "$cell_rows $cell_columns" != "$rows $columns" ]; then
    screenshot window-size
    fail "$1 opened a window of $cell_columns x $cell_rows cells, not the $columns x $rows asked for"
    exit 1
  fi
}

# The window's inside on the X screen, within its X border: where it starts and its size
# (xwininfo gives the border's outer corner).
window_geometry() {
  local geometry border
  geometry="$(xwininfo -id "$window")"
  border="$(sed -n 's/.*Border width: *//p' <<<"$geometry")"
  window_x=$(($(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry") + border))
  window_y=$(($(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry") + border))
  window_width="$(sed -n 's/.*Width: *//p' <<<"$geometry")"
  window_height="$(sed -n 's/.*Height: *//p' <<<"$geometry")"
}

# The window's geometry on the X screen, and its cells as the terminal reported them: their
# size (or the window's share where the terminal did not say) and the origin of the first
# one, in the window, with what the window has beyond the text area shared out around it (a
# border, or the remainder of a cell, as xterm and kitty leave).
measure_window() {
  local area_height area_width
  window_geometry
  read -r cell_rows cell_columns cell_height cell_width area_height area_width <"$X_WINDOW_REPORT"
  [ "$cell_width" -gt 0 ] || cell_width=$((window_width / cell_columns))
  [ "$cell_height" -gt 0 ] || cell_height=$((window_height / cell_rows))
  origin_x=$(((window_width - cell_columns * cell_width) / 2))
  origin_y=$(((window_height - cell_rows * cell_height) / 2))
}

# The screen as the terminal shows it, from what the program wrote: the pane is read once
# the replay has ended.
screen() {
  local socket="$work/replay" shown
  tmux -S "$socket" -f /dev/null new-session -d -x 200 -y 80 \
    "stty -echo; cat '$log'; tmux -S '$socket' wait-for -S replayed; exec sleep 60" \
    >/dev/null 2>&1
  timeout "$patience" tmux -S "$socket" wait-for replayed
  shown="$(tmux -S "$socket" capture-pane -p 2>/dev/null)"
  tmux -S "$socket" kill-server >/dev/null 2>&1
  rm -f "$socket"
  printf '%s\n' "$shown"
}
shows() { screen | grep -qF -- "$1"; }
shows_not() { ! shows "$1"; }

shots=0
screenshot() {
  mkdir -p "$work/shots"
  shots=$((shots + 1))
  xwd -root -silent 2>/dev/null | convert xwd:- "$work/shots/$(printf %02d "$shots")-$1.png" \
    2>/dev/null
}

# Waits for the screen to show a text, then takes a screenshot named after the step.
wait_for() {
  if within "$patience" shows "$1"; then
    screenshot "$2"
    return 0
  fi
  screenshot "$2"
  fail "$2: the screen never showed '$1'; it shows:"
  screen | head -5
  return 1
}

# Types one key, as xdotool names it, into the terminal that has the focus.
key() { xdotool key "$1"; }

# Waits for the terminal's process to end.
ended() { ! kill -0 "$terminal" 2>/dev/null; }
wait_for_end() {
  within "$patience" ended || {
    fail "$1: $check_name still runs"
    return 1
  }
}

# The colour of a pixel of the last screenshot, counted from the terminal window's top left.
pixel() {
  convert "$(ls "$work"/shots/*.png | tail -1)" \
    -format "%[pixel:p{$((window_x + $1)),$((window_y + $2))}]" info:
}

# Checks in the last screenshot that the corner at a cell (0-based column and row) is drawn: its
# two outer edges, halfway along, show the frame's colour, and the cell's inner corner opposite
# them shows another. DX and DY say which edges are outer: -1 the left or top, 1 the right or
# bottom. A blank cell or a glyph missing from the font fails.
corner_drawn() {
  local column=$1 row=$2 dx=$3 dy=$4 step=$5
  local width=$cell_width height=$cell_height
  local left=$((origin_x + column * width)) top=$((origin_y + row * height))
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

# Waits for the screen to no longer show a text.
wait_gone() {
  within "$patience" shows_not "$1" || {
    fail "$2: the screen still shows '$1'"
    return 1
  }
}

# Waits for the program to have written a text.
written() { grep -qaF -- "$1" "$log"; }
wait_written() {
  within "$patience" written "$1" || {
    fail "$2: '$1' was never written"
    return 1
  }
}

# Types a key and waits for the program to answer it with something written.
written_since() { [ "$(stat -c %s "$log")" -gt "$1" ]; }
key_answered() {
  local before
  before="$(stat -c %s "$log")"
  key "$1"
  within "$patience" written_since "$before" || fail "$2: nothing was written after $1"
}

# Esc closes an open menu, and Esc again leaves the menu bar.
leave_menu_bar() {
  key Escape
  wait_gone "Alt-X" "$1"
  # An Esc followed at once by an Alt key would read as Alt+Esc, as in any terminal program:
  # the next key waits for the menu bar to be drawn unselected.
  key_answered Escape "$1"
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
