#!/usr/bin/env bash
# Usage: test_gtest_filter.sh GTEST_PROGRAM TEST_NAME
# tests/support/gtest-filter.sh on a real GoogleTest program: a filter that selects TEST_NAME
# passes; one that matches nothing (the test renamed) fails and says so; a failing run keeps
# its exit status.
set -uo pipefail
src=${ZMIERKA_SRC:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
wrapper=$src/tests/support/gtest-filter.sh
program=$1 name=$2

failures=0
fail() {
    printf 'FAIL: %s\n' "$*" >&2
    failures=$((failures + 1))
}

out=$(bash "$wrapper" "$name" "$program" 2>&1) || fail "filter '$name' fails: $out"

out=$(bash "$wrapper" "${name}Renamed" "$program" 2>&1)
rc=$?
((rc == 1)) || fail "a filter that matches nothing: exit status $rc, expected 1"
[[ $out == *"selected no test that ran"* ]] || fail "no word on the empty filter: $out"

# A failing run's own exit status comes through.
bash "$wrapper" "$name" bash -c 'exit 3' >/dev/null 2>&1
rc=$?
((rc == 3)) || fail "a run that failed with status 3 gives $rc"

((failures == 0)) || exit 1
echo "gtest-filter.sh: an empty filter fails, a real one passes"
