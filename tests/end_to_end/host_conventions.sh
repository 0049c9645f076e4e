#!/bin/bash
# What the host adds around the program for a Linux user: --help and --version print and end
# with 0 without a terminal, and a file named --help is reached as ./--help; a file that cannot
# be read is named on standard error, beside the run-time error report and its exit code; text
# piped in is shown as the file with keys from the terminal and the file dialog still at hand,
# and without a controlling terminal it ends with a message; VIEWER_UTF8 shows a UTF-8 file in
# the code page with its tabs expanded and says so in the title, while the default shows every
# byte as its own character.
set -u
export LC_ALL=C.UTF-8

program="$1"
source "$(dirname "$0")/tmux_check.bash" host-conventions

files="$work/files"
mkdir -p "$files"
printf 'a file named like a switch\n' >"$files/--help"
echo "the other file" >"$files/other.txt"
printf 'caf\303\251 \342\224\200\342\224\220 \316\261\316\262 \342\202\254 bad\351\n' >"$files/utf8.txt"
printf 'a\tb\n1234567\tc\n' >>"$files/utf8.txt"

# The host's switches, without a terminal.
version="$(sed -n 's/^project(viewer VERSION \([0-9.]*\) .*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")"
"$program" --version >"$work/out" 2>"$work/err" </dev/null
expect_equal "$?" 0 "--version exit code"
expect_equal "$(cat "$work/out")" "viewer $version" "--version"
[ -s "$work/err" ] && fail "--version wrote to standard error"
"$program" --help >"$work/out" 2>"$work/err" </dev/null
expect_equal "$?" 0 "--help exit code"
head -n 1 "$work/out" | grep -qxF "Usage: viewer [FILE]" || fail "--help: no usage line"
grep -qF -- "./--help" "$work/out" || fail "--help does not tell how to reach a file named --help"
[ -s "$work/err" ] && fail "--help wrote to standard error"

# A file that cannot be read: the line on standard error, the report on standard output and
# the DOS error as exit code, as before.
cannot_read() {
  local name="$1" reason="$2" code="$3"
  (cd "$files" && "$program" "$name" >"$work/out" 2>"$work/err" </dev/null)
  expect_equal "$?" "$code" "$name: exit code"
  expect_equal "$(cat "$work/err")" "viewer: $name: $reason" "$name: standard error"
  tr -d '\r' <"$work/out" | grep -qE "^Runtime error $code at [0-9A-F]{4}:[0-9A-F]{4}\.$" ||
    fail "$name: no run-time error report"
}
cannot_read missing.txt "No such file or directory" 2
cannot_read nowhere/file.txt "No such file or directory" 3
cannot_read "$files" "Is a directory" 5
cannot_read /dev/zero "Not a regular file" 5

tmux_ new-session -d -x 80 -y 25 -s check -n 1 "bash --norc --noprofile"
tmux_ set-option -t check base-index 1 >/dev/null
keys "export PS1='$ ' LANG=C.UTF-8; cd '$files'; clear" Enter
sleep 0.3

keys "clear; '$program' ./--help; echo \"ended-\$?\"" Enter
wait_for "a file named like a switch"
keys Escape
wait_for "ended-0"

# Text piped in: its lines, moved through by key and wheel; F3 opens a file in its place.
keys "clear; seq 1 300 | sed 's/^/piped /' | '$program'; echo \"ended-\$?\"" Enter
wait_for "Viewer - /dev/stdin"
wait_for "piped 9"
wait_for_mouse_reporting "the viewer on piped text"
keys NPage
wait_for "piped 17"
text $'\e[<65;30;10M' # a notch of the wheel down: three lines
wait_for_match "[^0-9]12:1 " || fail "piped text: the wheel did not scroll"
keys F3
wait_for "View a file"
text "other.txt"
keys Enter
wait_for "the other file"
pane | grep -qF "Viewer - /dev/stdin" && fail "piped text: the title still names standard input"
keys Escape
wait_for "ended-0"
expect_terminal_given_back "piped text"

# No controlling terminal for the keys of piped text.
keys "clear; echo text | setsid -w '$program'; echo \"ended-\$?\"" Enter
wait_for "ended-1"
pane | grep -qF "viewer: standard input is not a terminal, and there is no terminal for keys" ||
  fail "piped text without a controlling terminal: no message"

# UTF-8 text: on only when asked for.
keys "clear; '$program' utf8.txt; echo \"ended-\$?\"" Enter
wait_for "Viewer - /"
pane | grep -qF "caf├⌐" || fail "by default the bytes of UTF-8 are not each their own character"
keys Escape
wait_for "ended-0"
keys "clear; VIEWER_UTF8=1 '$program' utf8.txt; echo \"ended-\$?\"" Enter
wait_for "Viewer (UTF-8) - /"
pane | grep -qF "café ─┐ αß ▒ badΘ" || fail "UTF-8 text: the characters are not shown as decoded"
pane | grep -qF "a       b" || fail "UTF-8 text: a tab at the line's start is not eight cells"
pane | grep -qF "1234567 c" || fail "UTF-8 text: a tab in the eighth cell is not one cell"
keys Escape
wait_for "ended-0"

finish
