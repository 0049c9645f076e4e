#!/bin/bash
# Scrolling in a real terminal: the terminal demo's list of lines moved a line down and up and
# a page on, in a tmux pane of a fixed size. After every move the pane shows what a fresh start
# of the demo at that line shows, painted whole; and the moves by a line went out as the
# terminal's own scrolling (a scroll region), not as the rows written again.
set -u

program="$1"
demo="$(dirname "$program")/terminal-demo"

source "$(dirname "$0")/tmux_check.bash" scrolling
require_program "$demo"

# The list's rows: below the title, character and status rows.
list() { pane | sed -n '4,$p'; }

tmux_ new-session -d -x 80 -y 25 -s check -n list "bash --norc --noprofile"
window=list
keys "export PS1='$ ' LANG=C.UTF-8; clear" Enter
tmux_ pipe-pane -t check:list -o "cat >> '$work/bytes'"
keys "$demo 0" Enter
wait_for "top 0"

open_window fresh
top=0
for key in j j j k j J k j; do
  case "$key" in
    j) top=$((top + 1)) ;;
    k) top=$((top - 1)) ;;
    J) top=$((top + 22)) ;;
  esac
  window=list
  keys "$key"
  wait_for "top $top" || break
  list >"$work/scrolled"
  window=fresh
  keys "clear; $demo $top" Enter
  wait_for "top $top" || break
  list >"$work/fresh"
  keys q
  wait_gone "top $top"
  if ! diff -u "$work/fresh" "$work/scrolled" >"$work/diff"; then
    fail "after $key to line $top the pane differs from the list painted whole:"
    cat "$work/diff"
  fi
done

window=list
keys q
wait_gone "top $top"
scrolls=$(grep -c $'\e\\[[0-9]*;[0-9]*r' "$work/bytes")
[ "$scrolls" -ge 1 ] || fail "no scroll region set for the moves by a line"

finish
