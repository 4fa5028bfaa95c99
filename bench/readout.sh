#!/usr/bin/env bash
# Readout benchmark: what the pointer's readout costs. Run by hand (not in CI):
#
#   bench/readout.sh [-s SECONDS] [-n ROUNDS]
#
# Under a private Xvfb + openbox (tests/gui/with-x.sh) it starts build/zmierka from a fresh
# folder, a 250x40 ruler at (387,364), and measures over SECONDS each (default 20):
#   1. the readout on and the pointer still (above the ruler): the ruler's processor time,
#      all threads, as a share of one core, and its wakeups (context switches) a second;
#   2. the readout off and the pointer still, then moving all the time beside the ruler
#      (never over it: there the window gets its own motion events, readout or not);
#   3. with the readout on, the delay from a pointer move to the hairline on the screen
#      (build/readout_latency, bench/readout_latency.cpp; ROUNDS moves, default 100): moves
#      as a mouse makes them, then warps as another program may make them.
# The processor time is the scheduler's own count (/proc/PID/task/*/schedstat, nanoseconds).
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$here")
if [[ ${1:-} != --inner ]]; then
    exec bash "$top/tests/gui/with-x.sh" bash "$here/readout.sh" --inner "$@"
fi
shift
# shellcheck source=tests/gui/lib.sh
. "$top/tests/gui/lib.sh"

seconds=20 rounds=100
while (($#)); do
    case $1 in
    -s)
        seconds=$2
        shift 2
        ;;
    -n)
        rounds=$2
        shift 2
        ;;
    *) zm_fail "usage: bench/readout.sh [-s SECONDS] [-n ROUNDS]" ;;
    esac
done
latency=$ZMIERKA_BUILD/readout_latency
[[ -x $latency ]] || zm_fail "build/readout_latency is not built"

# cpu_ns PID: processor time of all its threads so far, nanoseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d\n", s }'; }
# switches PID: context switches of all its threads so far.
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(non)?voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'
}

# measure WHAT [COMMAND...]: the ruler's share of a core and wakeups a second over the
# period, while COMMAND (if any) runs in the background.
measure() {
    local what=$1 c0 s0 c1 s1 bg=
    shift
    sleep 1 # settle after the last change
    if (($#)); then
        "$@" &
        bg=$!
    fi
    c0=$(cpu_ns "$ZM_PID") s0=$(switches "$ZM_PID")
    sleep "$seconds"
    c1=$(cpu_ns "$ZM_PID") s1=$(switches "$ZM_PID")
    [[ -n $bg ]] && { kill "$bg" 2>/dev/null; wait "$bg" 2>/dev/null; }
    awk -v w="$what" -v c=$((c1 - c0)) -v s=$((s1 - s0)) -v t="$seconds" \
        'BEGIN { printf "%-44s cpu=%.3f%% of a core  wakeups=%.1f/s\n", w, c / (t * 1e7), s / t }'
}

# wiggle: moves the pointer beside the ruler, never over it, until killed: a jump (a warp),
# then a step as a mouse makes it (which the X server tells whoever listens of).
wiggle() {
    local i=0
    while :; do
        xdotool mousemove $((100 + i % 800)) $((100 + (i * 7) % 200)) mousemove_relative 3 3
        i=$((i + 1))
    done
}

start() {
    printf '[Cfg]\r\nX=387\r\nY=364\r\nOdczytKursora=%s\r\n' "$1" >"$ZM_DIR/Cfg.ini"
    zm_launch
    zm_wait_window
    zm_wait_painted "$ZM_WIN" 10 || zm_fail "the ruler is not painted"
}

zm_prepare_dir
zm_move 500 200
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"
start 1
measure "readout on, pointer still"
zm_exit_by_menu
start 0
zm_move 500 200
measure "readout off, pointer still"
measure "readout off, pointer moving beside the ruler" wiggle
zm_exit_by_menu
start 1
echo "readout on, delay from a pointer move to the hairline:"
"$latency" 437 537 300 $((364 + 35)) -n "$rounds"
echo "readout on, delay from a warp of the pointer to the hairline:"
"$latency" 437 537 300 $((364 + 35)) -n "$((rounds / 4 + 1))" --warp
zm_exit_by_menu
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
