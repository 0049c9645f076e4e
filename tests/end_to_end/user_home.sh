#!/bin/bash
# The checks in real terminals take nothing from the user's home and leave it as it was. They
# run here with HOME set to a home of their own made for the check, as a user's would be after
# earlier runs of kitty, xterm and tmux: kitty's remembered window of another size and a
# kitty.conf with another font, X resources that give xterm another size, font and a scroll bar, a tmux.conf. The
# checks must pass, and the home be unchanged, file by file, after them.
set -u
program="$1"
here="$(dirname "$(realpath "$0")")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
home="$work/user"
mkdir -p "$home/.cache/kitty" "$home/.config/kitty"
echo '{"window-size": [1188, 860]}' >"$home/.cache/kitty/main.json"
printf 'font_size 20\nremember_window_size yes\n' >"$home/.config/kitty/kitty.conf"
printf 'XTerm*geometry: 132x43\nXTerm*scrollBar: true\nXTerm*faceName: DejaVu Sans Mono\n' |
  tee "$home/.Xdefaults" "$home/.Xresources" >/dev/null
echo 'set -g default-terminal vt100' >"$home/.tmux.conf"

snapshot() {
  (cd "$home" && find . -printf '%p %y %m %s %T@\n' | sort && find . -type f -exec sha1sum {} + |
    sort)
}
snapshot >"$work/before"

failures=0 passed=0
for check in kitty_viewer xterm_viewer viewer; do
  env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$home" \
    bash "$here/$check.sh" "$program" >"$work/$check.out" 2>&1
  case $? in
    0) passed=$((passed + 1)) ;;
    77) echo "$check: $(tail -1 "$work/$check.out")" ;;
    *)
      echo "FAIL: $check, run with the planted home, failed:"
      cat "$work/$check.out"
      failures=$((failures + 1)) ;;
  esac
done

if ! snapshot | diff -u "$work/before" - >"$work/changes"; then
  echo "FAIL: the checks changed the home they were run with:"
  cat "$work/changes"
  failures=$((failures + 1))
fi
if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
if [ "$passed" -eq 0 ]; then
  echo "SKIPPED: none of the checks could run"
  exit 77
fi
echo "user_home end-to-end checks passed"
