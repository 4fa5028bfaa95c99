#!/usr/bin/env bash
# Usage: gtest-filter.sh FILTER COMMAND [ARGS...]
# Runs the GoogleTest program COMMAND ARGS --gtest_filter=FILTER and fails unless at least
# one selected test ran and passed. GoogleTest itself passes a filter that matches nothing
# (a test renamed, a typo) or tests that all skip, so such a run would check nothing and
# still pass. COMMAND may be a wrapper (setpriv ...) that ends in the test program.
# The exit status is COMMAND's when it fails, else 1 when no test passed, else 0.
set -uo pipefail

(($# >= 2)) || {
    echo "usage: gtest-filter.sh FILTER COMMAND [ARGS...]" >&2
    exit 2
}
filter=$1
shift
out=$("$@" "--gtest_filter=$filter" 2>&1)
rc=$?
printf '%s\n' "$out"
((rc == 0)) || exit "$rc"

# GoogleTest's summary: "[  PASSED  ] 3 tests." (skipped tests are not counted).
re=$'(^|\n)\\[  PASSED  \\] ([0-9]+) tests?\\.'
passed=0
[[ $out =~ $re ]] && passed=${BASH_REMATCH[2]}
if ((passed == 0)); then
    printf "FAIL: the filter '%s' selected no test that ran and passed (renamed? all skipped?)\n" \
        "$filter" >&2
    exit 1
fi
