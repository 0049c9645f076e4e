#!/bin/bash
# What a real terminal shows is the machine's screen, cell by cell: the viewer in kitty, xterm
# or sakura (VTE) under Xvfb, keys and the mouse through XTEST, and after each step a
# screenshot whose cells are compared with the screen the program dumped at that moment
# (VIEWER_SCREEN_DUMP): each cell's colour against its attribute's colour in the terminal's
# palette, and in kitty the text of each row (remote control's get-text). The steps: the first
# frame, F5, one-line scrolls down and up and one-column shifts right and left, PgDn, a window
# move by mouse and by Ctrl+F5, a focus change with Alt held (which must change nothing), the
# terminal made larger (the rows and columns it gains must show the blank of the start-up
# screen) and smaller again.
#   terminal_cells.bash PROGRAM SCREEN-CELLS kitty|xterm|vte [dark|light]
# With "light" the terminal's own colours are black on white; "dark" leaves the terminal's
# defaults.
set -u
export LC_ALL=C.UTF-8
program="$(realpath "$1")"
compare="$(realpath "$2")"
terminal_kind="$3"
theme="${4:-dark}"
[ "$terminal_kind" = vte ] && terminal_kind=sakura
check="cells_$3"
[ "$theme" = light ] && check+=_light
source "$(dirname "$0")/x_terminal.bash" "$check"

export VIEWER_SCREEN_DUMP="$work/machine-screen"
# Short lines, so that a row shows blanks past its text, and now and then one wider than the
# window.
for i in $(seq 200); do
  printf 'line %d of the sample%s\n' "$i" "$([ $((i % 7)) -eq 0 ] && printf ', wider %090d' "$i")"
done >"$work/sample.txt"
terminal_theme="$theme"
start_terminal "$terminal_kind" bash -c 'cd "$1" && exec "$2" sample.txt' - "$work" "$program"

case "$(cat "$X_WINDOW_REPORT.colorterm")" in
  truecolor | 24bit) palette=truecolour ;;
  *) palette="$X_WINDOW_REPORT.palette" ;;
esac

# The machine's screen as the program last presented it; its size and its rows of text.
machine_screen() { cat "$VIEWER_SCREEN_DUMP" 2>/dev/null; }
screen_size() { machine_screen | head -1 | cut -d' ' -f1,2; }
machine_text() {
  local size
  read -r -a size < <(machine_screen | head -1)
  machine_screen | tail -n "+$((size[0] + 2))"
}

# Waits for the program to present a screen other than $1 and then nothing more for half a
# second, neither to the dump nor to the terminal; for $patience seconds, or $3.
settled_screen=""
wait_settled() {
  local previous="$1" step="$2" now last="" size last_size="" same=0
  for _ in $(seq $((${3:-$patience} * 5))); do
    now="$(machine_screen)"
    size="$(stat -c %s "$log")"
    if [ -n "$now" ] && [ "$now" != "$previous" ] && [ "$now" = "$last" ] &&
      [ "$size" = "$last_size" ]; then
      same=$((same + 1))
      if [ "$same" -ge 2 ]; then
        settled_screen="$now"
        return 0
      fi
    else
      same=0
    fi
    last="$now" last_size="$size"
    sleep 0.2
  done
  settled_screen="$now"
  [ -n "$step" ] && fail "$step: the machine's screen never settled on a new picture"
  return 1
}

# Compares the last screenshot's cells with the machine's screen; prints the wrong ones.
cells_wrong() {
  local shot
  shot="$(ls "$work"/shots/*.png | tail -1)"
  convert "$shot" "$work/shot.ppm" 2>"$work/wrong-cells" || return 0
  ! "$compare" "$VIEWER_SCREEN_DUMP" "$work/shot.ppm" $((window_x + origin_x)) \
    $((window_y + origin_y)) "$cell_width" "$cell_height" "$palette" >"$work/wrong-cells" 2>&1
}

# The rows of text the terminal reports, where it can (kitty), against the machine's.
text_wrong() {
  [ "$terminal_kind" = kitty ] || return 1
  kitty @ --to "unix:$work/kitty-control" get-text 2>&1 | sed 's/ *$//' >"$work/terminal-text"
  machine_text | sed 's/ *$//' >"$work/machine-text"
  ! diff "$work/machine-text" "$work/terminal-text" >"$work/wrong-text"
}

# After a step: the picture must show the machine's screen. A terminal that has not drawn yet
# (on a loaded machine) gets five tries a second apart; a wrong cell that stays fails the step.
check_cells() {
  local step="$1"
  for _ in 1 2 3 4 5; do
    screenshot "$step"
    cells_wrong || text_wrong || return 0
    sleep 1
  done
  [ -s "$work/wrong-cells" ] && fail "$step: cells unlike the machine's screen:" &&
    cat "$work/wrong-cells"
  text_wrong && fail "$step: text unlike the machine's screen (machine <, terminal >):" &&
    head -20 "$work/wrong-text"
  return 0
}

# Types a key and checks what the terminal shows once the program has answered it.
step() {
  key "$1"
  wait_settled "$settled_screen" "$2" && check_cells "$2"
}

# The cell (column and row) where the machine's screen shows a text first, as "COLUMN ROW".
cell_of() {
  local row=0 line
  while IFS= read -r line; do
    if [[ "$line" == *"$1"* ]]; then
      line="${line%%"$1"*}"
      echo "${#line} $row"
      return 0
    fi
    row=$((row + 1))
  done < <(machine_text)
  return 1
}

# The middle of a cell on the X screen.
cell_x() { echo $((window_x + origin_x + $1 * cell_width + cell_width / 2)); }
cell_y() { echo $((window_y + origin_y + $1 * cell_height + cell_height / 2)); }

# Drags the window by its title a few cells down and to the left, as a user would. A pause
# between the events, as a hand leaves, keeps the terminal from reporting the press before the
# pointer is over the title; a loaded machine may still lose the press, and the drag is made
# again.
drag_title() {
  local column row
  read -r column row < <(cell_of "Viewer - ") || {
    fail "mouse-move: no window title on the machine's screen"
    return 1
  }
  for _ in 1 2 3; do
    xdotool mousemove "$(cell_x "$column")" "$(cell_y "$row")"
    sleep 0.3
    xdotool mousedown 1
    for moved in 1 2 3 4; do
      sleep 0.3
      xdotool mousemove "$(cell_x $((column - 2 * moved)))" "$(cell_y $((row + moved)))"
    done
    sleep 0.3
    xdotool mouseup 1
    wait_settled "$settled_screen" "" 5 && break
  done
  cell_of "Viewer - " | grep -qx "$((column - 8)) $((row + 4))" ||
    fail "mouse-move: the window's title is not where it was dragged to"
  check_cells mouse-move
}

# Holding Alt, the focus goes to another window and comes back with Alt released there: the
# terminal reports a focus change, and a release it may send for Alt, but no key was tapped.
focus_away_with_alt() {
  local before="$settled_screen"
  xdotool keydown alt
  xdotool windowfocus --sync "$other_window"
  xdotool keyup alt
  sleep 0.3
  xdotool windowfocus --sync "$window"
  sleep 1
  wait_settled "" focus-change
  [ "$settled_screen" = "$before" ] || {
    fail "focus-change: the machine's screen changed, as for a tap of Alt (before <, after >):"
    diff <(echo "$before") <(machine_screen) | cut -c1-100 | head -6
  }
  check_cells focus-change
}

# The window's geometry again after a resize; the cells keep their size.
measure_resized() {
  window_geometry
  read -r cell_rows cell_columns < <(screen_size)
  origin_x=$(((window_width - cell_columns * cell_width) / 2))
  origin_y=$(((window_height - cell_rows * cell_height) / 2))
}

# Makes the terminal COLUMNS by ROWS cells and checks what it shows once the program follows.
resize_to() {
  local step="$3" size
  xdotool windowsize "$window" $((window_width + ($1 - cell_columns) * cell_width)) \
    $((window_height + ($2 - cell_rows) * cell_height))
  for _ in $(seq $((patience * 10))); do
    [ "$(screen_size)" = "$2 $1" ] && break
    sleep 0.1
  done
  size="$(screen_size)"
  [ "$size" = "$2 $1" ] || fail "$step: the machine's screen is $size, not $2 $1"
  wait_settled "" "$step"
  measure_resized
  check_cells "$step"
}

# Beyond the start-up screen's rows and columns, a larger screen shows its blank: code 20h in
# attribute 07h.
gained_cells_blank() {
  local wrong
  wrong="$(machine_screen | awk -v rows="$rows" -v columns="$columns" '
    NR == 1 { height = $1 }
    NR > 1 && NR <= height + 1 {
      for (i = 1; i <= NF; i++)
        if ((NR - 2 >= rows || i - 1 >= columns) && $i != "07")
          printf "row %d, column %d: attribute %s\n", NR - 2, i - 1, $i
    }' | head -5)"
  [ -z "$wrong" ] || fail "larger: cells beyond the start-up screen are not its blank:
$wrong"
}

# Another window to give the focus to.
xlogo -geometry 100x100+1400+1000 >/dev/null 2>&1 &
other_window=""
other_opened() {
  other_window="$(xdotool search --onlyvisible --class xlogo | head -1)"
  [ -n "$other_window" ]
}
within "$patience" other_opened || skip "no second window to give the focus to"
xdotool windowfocus --sync "$window"

wait_settled "" first-frame && check_cells first-frame
step F5 zoomed
for key in Down Down Down Up; do step "$key" "scrolled-$key"; done
for key in Right Right Left; do step "$key" "shifted-$key"; done
step Next page-down
step F5 unzoomed
drag_title
key ctrl+F5
for key in Right Right Right Up; do key "$key"; done
step Return moved-by-keys
focus_away_with_alt
resize_to 132 43 larger && gained_cells_blank
resize_to 80 25 smaller
key alt+x
wait_for_end "alt+x"
finish
