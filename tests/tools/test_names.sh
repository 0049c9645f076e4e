#!/usr/bin/env bash
# Lists the names ctest registers in a build tree and fails on any that carries a printed
# parameter value (`GetParam() = ...`), a byte dump (`16-byte object <01-00 ...>`) or a bare row
# number where a parameterised case's name should be.
#   tests/tools/test_names.sh BUILD_DIR
set -uo pipefail
names="$(ctest --test-dir "$1" -N | sed -n 's/^ *Test *#[0-9]*: //p')"
[ -n "$names" ] || { echo "FAIL: ctest lists no tests in $1"; exit 1; }
bad="$(grep -E 'GetParam\(\) =|TypeParam =|-byte object <|/[0-9]+$' <<<"$names")"
if [ -n "$bad" ]; then
  echo "FAIL: test names that do not name their rows:"
  echo "$bad"
  exit 1
fi
echo "$(wc -l <<<"$names") test names, each named by its row"
