#!/usr/bin/env bash
# scripts/lib.sh waits for another apt instead of failing at once: a held lock (as apt and
# dpkg hold theirs) is seen, waited for with one line saying so, and given up after the
# limit; an apt-get that lost the race for a lock is run again until it gets through. Runs
# without root and without touching apt: the lock files and apt-get are stand-ins.
. "$(dirname "${BASH_SOURCE[0]}")/../gui/lib.sh"

command -v flock >/dev/null || zm_fail "flock (util-linux) is not installed"
lock=$ZM_TMP/lock
: >"$lock"
ZM_APT_LOCKS=("$ZM_TMP/missing" "$lock")

# hold SECONDS: holds the lock for SECONDS in the background; waits until it is held.
hold() {
    # One process holds it: stopping that one frees it.
    (flock 9 && exec sleep "$1") 9>>"$lock" &
    zm_track $!
    zm_wait_until 5 zm_locked "$lock" || zm_fail "flock did not take the lock"
}

zm_locked "${ZM_APT_LOCKS[@]}" && zm_fail "a free lock counts as held"
zm_locked "$ZM_TMP/missing" && zm_fail "a missing file counts as held"

# Held for a moment: one line, then on.
hold 1.5
out=$(zm_wait_apt_unlocked 20) || zm_fail "the wait gave up on a lock released after 1.5 s"
zm_locked "$lock" && zm_fail "the wait returned while the lock is held"
zm_expect_eq "lines while waiting" "$(grep -c 'waiting up to' <<<"$out")" 1

# Held past the limit: false.
hold 30
zm_wait_apt_unlocked 1 >/dev/null && zm_fail "the wait did not give up on a lock held past its limit"

# apt-get that finds its lock taken twice, then gets through; and one that fails otherwise.
bin=$ZM_TMP/bin
mkdir -p "$bin"
cat >"$bin/apt-get" <<'STUB'
#!/bin/bash
printf '%s\n' "$*" >>"$APT_CALLS"
n=$(wc -l <"$APT_CALLS")
if ((n <= ${APT_BUSY:-0})); then
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)"
    exit 100
fi
echo "apt-get $*: ${APT_RESULT:-done}"
[[ ${APT_RESULT:-done} == done ]]
STUB
chmod +x "$bin/apt-get"
export PATH=$bin:$PATH APT_CALLS=$ZM_TMP/calls
# shellcheck disable=SC2034 # read by zm_apt
ZM_SUDO=() ZM_LOG_DIR=$ZM_TMP
ZM_APT_LOCKS=("$ZM_TMP/missing")

: >"$APT_CALLS"
APT_BUSY=2 zm_apt "$ZM_TMP/apt.log" update || zm_fail "zm_apt gave up on a lock that came free"
zm_expect_eq "apt-get runs" "$(wc -l <"$APT_CALLS")" 3
grep -q -- '-o DPkg::Lock::Timeout=[1-9][0-9]* update' "$APT_CALLS" ||
    zm_fail "apt-get was not told to wait for the lock: $(head -1 "$APT_CALLS")"
zm_expect_eq "log lines" "$(grep -c . "$ZM_TMP/apt.log")" 3

: >"$APT_CALLS"
APT_RESULT=broken zm_apt "$ZM_TMP/apt.log" install -y x && zm_fail "zm_apt hid a failure"
zm_expect_eq "apt-get runs after another failure" "$(wc -l <"$APT_CALLS")" 1

: >"$APT_CALLS"
ZM_APT_WAIT=2 APT_BUSY=1000 zm_apt "$ZM_TMP/apt.log" update && zm_fail "zm_apt did not give up after its limit"
zm_note "passed"
