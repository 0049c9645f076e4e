#!/usr/bin/env bash
# The program's build as a packager sets it up, on a system where GoogleTest, Google Benchmark and
# libpng cannot be found: with BUILD_TESTING=OFF it configures, offers the program and nothing
# that needs them, and treats no warning as an error; with the tests on, the same set-up must
# fail, which shows that the packages were hidden indeed.
#   tests/tools/program_without_tests.sh SOURCE_DIR
set -uo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON)

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if cmake -S "$source_dir" -B "$work/program" -G Ninja -DBUILD_TESTING=OFF "${hidden[@]}" \
  >"$work/program.log" 2>&1; then
  targets="$(ninja -C "$work/program" -t targets all)"
  grep -q '^viewer: CXX_EXECUTABLE' <<<"$targets" || fail "no target for the program"
  if grep -E '^[^:]*(_tests|_bench|_fuzz|screenshot|-demo):' <<<"$targets"; then
    fail "targets that need the test packages"
  fi
  grep -q -- '-Werror' "$work/program/compile_commands.json" &&
    fail "warnings are errors in a build that did not ask for it"
else
  cat "$work/program.log"
  fail "the program's build does not configure without the test packages"
fi

cmake -S "$source_dir" -B "$work/tests" -G Ninja "${hidden[@]}" >/dev/null 2>&1 &&
  fail "the tests configured with GoogleTest hidden"

[ "$failures" -eq 0 ] || exit 1
echo "the program builds without GoogleTest, Google Benchmark and libpng"
