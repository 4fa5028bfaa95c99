#!/usr/bin/env bash
# What the see-through and magnifier additions cost in processor time, with the pointer
# moving about 60 times a second over a ruler: the default ruler (every addition off), one at
# 75 % with clicks passing through, and one showing the magnifier (the goal: under 5 % of a
# core). Run by hand (not in CI):
#
#   bench/additions_cpu.sh [-s SECONDS] [--zmierka PROGRAM]
#
# Each case starts the ruler from a fresh folder with its own Cfg.ini under one private Xvfb +
# openbox, waits for its window, lets it settle for a second, then moves the pointer for
# SECONDS (default 10) in a circle over and around the ruler with one xdotool process, and
# reads the program's own processor time (user + system, all threads, /proc/PID/stat) before
# and after. Prints, per case, that time as a percentage of one core over the wall time, and
# the same with the pointer still. The mover's own time is not counted.
set -uo pipefail
# shellcheck source=scripts/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"

seconds=10
zmierka=$ZM_BUILD_DIR/zmierka
while (($#)); do
    case $1 in
        -s) seconds=${2:-}; shift 2 || zm_die "-s needs a number of seconds." ;;
        --zmierka) zmierka=${2:-}; shift 2 || zm_die "--zmierka needs a program." ;;
        -h | --help) sed -n '2,/^set /p' "${BASH_SOURCE[0]}" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
        *) zm_die "Unknown argument: $1 (try --help)." ;;
    esac
done
[[ $seconds =~ ^[1-9][0-9]*$ ]] || zm_die "-s must be a whole number of seconds."
[[ -x $zmierka ]] || zm_die "No program $zmierka: build it first (scripts/run or cmake --build build)."
for tool in Xvfb openbox xdotool xprop; do
    command -v "$tool" >/dev/null || zm_die "$tool is missing: install xvfb openbox xdotool x11-utils."
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zmierka-cpu.XXXXXX") || zm_die "mktemp failed."
pid=
finish() {
    zm_stop_pid "$pid" 3
    zm_stop_virtual_display
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
zm_start_virtual_display "$work"
export DISPLAY=$ZM_VDISPLAY QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

ticks_per_s=$(getconf CLK_TCK)
# cpu_ticks PID: user + system time of the process, all its threads, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# The pointer's path: a circle of radius 150 around the ruler's middle (512, 384), one point a
# frame, for the given number of seconds; one xdotool for all of it.
path=()
for ((i = 0; i < seconds * 60; i++)); do
    read -r x y < <(awk -v i="$i" 'BEGIN { a = i * 0.05; printf "%d %d\n", 512 + 150 * cos(a), 384 + 150 * sin(a) }')
    path+=(mousemove "$x" "$y" sleep 0.016)
done

# measure NAME CFG_LINES: one case.
measure() {
    local dir=$work/$1 t0 t1 w0 w1 still moving
    mkdir -p "$dir"
    cp "$zmierka" "$dir/zmierka"
    printf '[Cfg]\r\n%s' "$2" >"$dir/Cfg.ini"
    "$dir/zmierka" </dev/null >"$dir/log" 2>&1 &
    pid=$!
    zm_wait_until 15 eval "[[ -n \$(zm_find_window $pid Glowna) ]]" || zm_die "$1: the ruler did not show."
    xdotool mousemove 512 384
    sleep 1
    t0=$(cpu_ticks "$pid") w0=$(zm_now_us)
    sleep "$seconds"
    t1=$(cpu_ticks "$pid") w1=$(zm_now_us)
    still=$(awk -v t=$((t1 - t0)) -v hz="$ticks_per_s" -v w=$((w1 - w0)) 'BEGIN { printf "%.2f", 100 * t / hz / (w / 1e6) }')
    t0=$(cpu_ticks "$pid") w0=$(zm_now_us)
    xdotool "${path[@]}"
    t1=$(cpu_ticks "$pid") w1=$(zm_now_us)
    moving=$(awk -v t=$((t1 - t0)) -v hz="$ticks_per_s" -v w=$((w1 - w0)) 'BEGIN { printf "%.2f", 100 * t / hz / (w / 1e6) }')
    printf '%-40s pointer still: %6s %%   pointer moving: %6s %% of a core\n' "$1" "$still" "$moving"
    zm_stop_pid "$pid" 3
    pid=
}

zm_say "Processor time of the ruler, $seconds s per measurement, load now: $(cut -d' ' -f1-3 /proc/loadavg)"
measure "every addition off (default ruler)" ""
measure "75 %, clicks through" $'Nieprzezroczystosc=75\r\nPrzenikanieKlikniec=1\r\n'
measure "magnifier on" $'Lupa=1\r\n'
