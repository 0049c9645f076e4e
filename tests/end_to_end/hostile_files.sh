#!/bin/bash
# The viewer handed files nobody checked, in a real terminal. Escape sequences, control bytes
# and bytes of every value are shown as characters and act on nothing: the pane's title and
# the clipboard stay, and the shell's screen comes back. Huge, odd and changing files are shown
# (a file of more lines than the viewer keeps after its message); pipes that give nothing wait
# until a termination request ends the program; a device, a directory and a file that may not
# be read are refused with the DOS error as exit code; odd names are shown like any other, two
# names that read alike in the PC's code page each as itself; a file the file dialog cannot
# open brings the error box.
set -u
export LC_ALL=C.UTF-8

program="$1"
source "$(dirname "$0")/tmux_check.bash" hostile-files

files="$work/files"
mkdir -p "$files"
{
  printf 'osc \e]0;HACKED-0\a \e]2;HACKED-2\e\\ clip \e]52;c;SEFDS0VE\a\n'
  printf 'csi \e[2J\e[H\e[6n\e[c\e[?1049l\e[?25l\e[?1000h\e[31mred\e[0m\n'
  printf 'dcs \eP+q544e\e\\ apc \e_payload\e\\ pm \e^privacy\e\\ sos \eXstart\e\\\n'
  printf 'c1 \x84\x85\x8d\x90\x9b2J\x9c\x9d0;C1TITLE\x07\x9e\x9f end\n'
  printf 'bell \a bs \b\b cr \r ff \f vt \v tab\there nul \0\0 del \x7f last\n'
} >"$files/escapes.txt"
head -c 20000 /dev/urandom >"$files/binary.bin"
printf 'binary\n' >>"$files/binary.bin"
head -c 8388608 /dev/zero | tr '\0' 'z' >"$files/one-line.txt"
head -c 30000 /dev/zero | tr '\0' '\n' >"$files/line-ends.txt"
seq 1 20000 | sed 's/^/row /' >"$files/many.txt"

tmux_ new-session -d -x 80 -y 25 -s check -n 1 "bash --norc --noprofile"
tmux_ set-option -t check base-index 1 >/dev/null
tmux_ set-option -g set-clipboard on >/dev/null
keys "export PS1='$ ' LANG=C.UTF-8; cd '$files'; clear; printf 'kept above\\n'" Enter
wait_for "kept above"
title_before="$(flag pane_title)"

# One run of the program on the arguments typed after its name: the program ends with the exit
# code given, the terminal is given back with the pane's title, the clipboard and the shell's
# screen as they were. A run that is shown waits for its text, then the keys given (Esc unless
# others are given) end it.
run() {
  local name="$1" arguments="$2" shows="$3" code="$4"
  shift 4
  keys "clear; printf 'kept above\\n'; ${as_user:-} '$program' $arguments; echo \"ended-\$?\"" Enter
  if [ -n "$shows" ]; then
    wait_for "$shows" || return
    keys "${@:-Escape}"
  fi
  wait_for "ended-$code" || return
  expect_terminal_given_back "$name"
  expect_equal "$(flag pane_title)" "$title_before" "$name: the pane's title"
  expect_equal "$(tmux_ list-buffers | wc -l)" 0 "$name: clipboard buffers"
  pane | head -n 1 | grep -qxF "kept above" || fail "$name: the shell's screen is not back"
  if [ "$code" != 0 ]; then
    pane | grep -qE "^Runtime error $code at [0-9A-F]{4}:[0-9A-F]{4}\.$" ||
      fail "$name: no report line"
  fi
}

# Shown as characters: the escape byte as an arrow, NUL as a blank, every line in its row.
run escapes escapes.txt "apc ←_payload←\\" 0
keys "clear; '$program' escapes.txt" Enter
wait_for "osc ←]0;HACKED-0"
pane | grep -qF "csi ←[2J←[H←[6n←[c←[?1049l" || fail "escapes: the CSI line is not shown as is"
pane | grep -qF "last" || fail "escapes: the line of control bytes is not shown to its end"
expect_equal "$(flag pane_title)" "$title_before" "escapes: the pane's title while shown"
expect_equal "$(flag alternate_on)" 1 "escapes: still on the alternate screen"
keys Escape
wait_gone "osc ←]0;HACKED-0"

run binary binary.bin "Viewer - " 0
run "a line of 8 MB" one-line.txt "zzzzzzzzzzzzzzzzzzzz" 0
run "only line ends" line-ends.txt "File too big" 0 Enter Escape
keys "clear; '$program' many.txt; echo \"ended-\$?\"" Enter
wait_for "File too big" && keys Enter
wait_for "row 1" && keys C-PageDown
wait_for_match "[^0-9]4992:1 " || fail "20,000 lines: the last kept page is not line 4992"
pane | grep -qF "row 5000" || fail "20,000 lines: row 5000 is not the last one shown"
pane | grep -qF "row 5001" && fail "20,000 lines: more than 5000 lines kept"
keys Escape
wait_for "ended-0"

# A file that grows while it is read, and one cut short while it is read. The growing file has
# its first lines before the program starts, so that it never finds it empty.
seq 1 100 | sed "s/^/grow 1 /" >"$files/growing.txt"
(for i in $(seq 2 40); do
  seq 1 100 | sed "s/^/grow $i /"
  sleep 0.02
done >>"$files/growing.txt") &
grower=$!
run "a growing file" growing.txt "grow 1 1" 0
wait "$grower"
head -c 30000000 /dev/zero | tr '\0' '\n' >"$files/shrinking.txt"
(sleep 0.05; : >"$files/shrinking.txt") &
# Cut short before the program reads it, or while it does (when it finds more lines than it
# keeps first): either way it shows what it read.
keys "clear; '$program' shrinking.txt; echo \"ended-\$?\"" Enter
wait_for_match "File too big|Viewer - " || true
pane | grep -qF "File too big" && keys Enter
wait_for "Viewer - " && keys Escape
wait_for "ended-0"
expect_terminal_given_back "a shrinking file"
wait

# Pipes that give nothing: the program waits without spinning, and SIGTERM ends it with the
# terminal given back. One pipe has no writer at all, the other a writer that never writes.
mkfifo "$files/fifo"
waiting_run() {
  local name="$1"
  keys "clear; printf 'kept above\\n'; '$program' fifo; echo \"ended-\$?\"" Enter
  local pid=""
  for _ in $(seq 50); do
    pid="$(pgrep -n -f "^$program fifo\$")" && break
    sleep 0.1
  done
  [ -n "$pid" ] || { fail "$name: the program is not running"; return; }
  sleep 0.5
  local cpu
  cpu="$(ps -o time= -p "$pid" | tr -d ' ')"
  [ "$cpu" = "00:00:00" ] || fail "$name: the program used $cpu of processor time while waiting"
  kill -TERM "$pid"
  wait_for "ended-143" || return
  expect_terminal_given_back "$name"
}
waiting_run "a FIFO nobody writes to"
sleep 30 >"$files/fifo" &
silent_writer=$!
waiting_run "a FIFO whose writer never writes"
kill "$silent_writer" 2>/dev/null

# Refused before anything is read, with access denied (5).
run "/dev/zero" /dev/zero "" 5
run "a directory" "$files" "" 5
printf 'secret\n' >"$files/secret.txt"
chmod 000 "$files/secret.txt"
# Root reads it all the same: the program runs as nobody for it, where that can be done.
if [ "$(id -u)" != 0 ]; then
  run "a file without read permission" secret.txt "" 5
elif command -v setpriv >/dev/null; then
  chmod 755 "$work" "$files"
  as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups"
  run "a file without read permission" secret.txt "" 5
  as_user=""
else
  echo "setpriv is missing: the file without read permission is not checked"
fi

# Odd names are names like any other.
printf 'blank name\n' >"$files/with blank.txt"
printf 'quoted name\n' >"$files/it's \"q\".txt"
printf 'dash name\n' >"$files/-dash.txt"
printf 'latin name\n' >"$files/$(printf 'caf\351.txt')"
printf 'utf name\n' >"$files/naïve.txt"
printf 'utf cafe\n' >"$files/café.txt"
printf 'raw cafe\n' >"$files/$(printf 'caf\202.txt')"
run "a name with a blank" "'with blank.txt'" "blank name" 0
run "a name with quotes" "\"it's \\\"q\\\".txt\"" "quoted name" 0
run "a name with a leading dash" "-dash.txt" "dash name" 0
run "a name with a Latin-1 byte" "\"\$(printf 'caf\\351.txt')\"" "latin name" 0
run "a name in UTF-8" "naïve.txt" "utf name" 0
# caf 82h is é in code page 437: each of the two names shows its own file.
run "a raw byte beside the UTF-8 name it reads as" "\"\$(printf 'caf\\202.txt')\"" "raw cafe" 0
run "the UTF-8 name beside a raw byte that reads as it" "café.txt" "utf cafe" 0

# The file dialog reports a file it cannot open in its error box, and the file shown stays.
keys "clear; '$program' binary.bin; echo \"ended-\$?\"" Enter
wait_for "Viewer - "
for name in missing.txt /dev/zero; do
  keys F3
  wait_for "View a file" || break
  text "$name"
  keys Enter
  wait_for_match "(File not found|Access denied):" || break
  keys Enter
  wait_gone "View a file"
  pane | grep -qF "Viewer - $files/binary" || { fail "file dialog, $name: the file shown changed"; pane; }
done
keys Escape
wait_for "ended-0"
expect_terminal_given_back "the file dialog's error box"

finish
