#!/usr/bin/env bash
# Start-up benchmark: how long a ruler takes from its start to its first painted frame, and
# its proportional memory (Pss) just after, against the floor: build/bare_window, a bare Qt 6
# frameless, always-on-top tool window that paints a light yellow rectangle, a frame and a
# line of numbers. Run by hand (not in CI), on a quiet machine if you can:
#
#   bench/startup.sh [-n ROUNDS] [--zmierka PROGRAM] [--floor PROGRAM] [--pss-after MS]
#                    [--poll-us US] [--keep-logs]
#
# Both programs run under one private Xvfb + openbox, one at a time, alternating (the order
# within a round alternates too), ROUNDS times each (default 15, at least 11), after one
# uncounted warm-up start of each. Every start is from a fresh folder holding a hard link to
# the program (a copy where a link cannot be made) and no Cfg.ini: the ruler keeps Cfg.ini
# beside itself, so it starts as the default ruler, 250x40, centred. --zmierka and --floor
# replace build/zmierka and build/bare_window; two builds of the ruler compared this way
# (--floor old --zmierka new) measure a change.
#
# As on a desktop, a session bus is there (a private dbus-daemon, when installed): without
# one, Qt's accessibility bridge in both programs tries to start a bus with dbus-launch at
# every start and waits for it, which costs tens of milliseconds and says nothing of either.
#
# Each start is timed by build/first_frame (bench/first_frame.cpp): from fork/exec to the
# first look at the screen region that shows the window painted (light background and dark
# ticks, frame or text). It looks straight into the X server's screen memory (Xvfb -fbdir, a
# file in /dev/shm) every 0.25 ms, sending the server no requests; the largest gap between two
# looks is printed (a busy machine wakes the poller late). MS after that frame (default 500,
# the same for both programs) it reads Pss and Rss from /proc/PID/smaps_rollup, then ends the
# program. Pss counts shared library pages divided by the processes that map them: other Qt
# programs running on the machine at the same time lower both programs' Pss, and raise the
# ratio, as the ruler's own extra pages are not shared.
#
# Prints every round, then the medians and the median of the per-round ratios
# (zmierka / bare), and beside them where the time went: the main thread's time on a
# processor and waiting for one (a loaded machine stretches start-ups by that waiting).
# Exit status 0 when every start was measured.
set -uo pipefail
# shellcheck source=scripts/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"

rounds=15
pss_after=500
poll_us=250
keep_logs=0
zmierka=$ZM_BUILD_DIR/zmierka
bare=$ZM_BUILD_DIR/bare_window
while (($#)); do
    case $1 in
        -n) rounds=${2:-}; shift 2 || zm_die "-n needs a number of rounds." ;;
        --zmierka) zmierka=${2:-}; shift 2 || zm_die "--zmierka needs a program." ;;
        --floor) bare=${2:-}; shift 2 || zm_die "--floor needs a program." ;;
        --pss-after) pss_after=${2:-}; shift 2 || zm_die "--pss-after needs milliseconds." ;;
        --poll-us) poll_us=${2:-}; shift 2 || zm_die "--poll-us needs microseconds." ;;
        --keep-logs) keep_logs=1; shift ;;
        -h | --help) sed -n '2,/^set /p' "${BASH_SOURCE[0]}" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
        *) zm_die "Unknown argument: $1 (try --help)." ;;
    esac
done
if ! [[ $rounds =~ ^[0-9]+$ ]] || ((rounds < 11)); then
    zm_die "-n must be a whole number of at least 11."
fi
[[ $pss_after =~ ^[0-9]+$ ]] || zm_die "--pss-after must be whole milliseconds."
if ! [[ $poll_us =~ ^[0-9]+$ ]] || ((poll_us == 0)); then
    zm_die "--poll-us must be positive microseconds."
fi

for tool in Xvfb openbox xprop xdpyinfo; do
    command -v "$tool" >/dev/null || zm_die "$tool is missing: run scripts/test once (it installs what the real-window tests need)."
done
[[ -f $ZM_BUILD_DIR/build.ninja ]] ||
    zm_die "$ZM_BUILD_DIR is not configured: run scripts/test once first."
zm_prepare_build_dir
zm_build zmierka bare_window first_frame
helper=$ZM_BUILD_DIR/first_frame
for program in "$zmierka" "$bare"; do
    [[ -x $program && -f $program ]] || zm_die "Not an executable program: $program"
done
zmierka=$(realpath "$zmierka")
bare=$(realpath "$bare")
work=$ZM_BUILD_DIR/bench-startup

# A run that was killed outright leaves its Xvfb, openbox and bus running: stop them, after
# making sure the recorded ids still belong to them (the display, screen memory and bus
# address they were given).
if read -r old_display old_xvfb old_wm old_fbdir old_bus old_bus_address 2>/dev/null <"$work/display"; then
    if [[ $(tr '\0' ' ' <"/proc/$old_wm/environ" 2>/dev/null) == *"DISPLAY=$old_display "* &&
        $(cat "/proc/$old_wm/comm" 2>/dev/null) == openbox ]]; then
        zm_stop_pid "$old_wm" 3
    fi
    if [[ $(tr '\0' ' ' <"/proc/$old_xvfb/cmdline" 2>/dev/null) == "Xvfb "*"-fbdir $old_fbdir"* ]]; then
        zm_stop_pid "$old_xvfb" 5
    fi
    if [[ $old_bus != - && $(tr '\0' ' ' <"/proc/$old_bus/cmdline" 2>/dev/null) == "dbus-daemon "*"--address=$old_bus_address "* ]]; then
        zm_stop_pid "$old_bus" 3
    fi
    [[ $old_fbdir == */zm-fb.* ]] && rm -rf "$old_fbdir"
fi
rm -rf "$work"
mkdir -p "$work/runs" "$work/runtime" || zm_die "Cannot create $work."
chmod 700 "$work/runtime"
fbdir=$(mktemp -d "$([[ -d /dev/shm && -w /dev/shm ]] && echo /dev/shm || echo "$work")/zm-fb.XXXXXX") ||
    zm_die "Cannot create a folder for the screen memory."

bus_pid=
cleanup() {
    zm_stop_pid "$bus_pid" 3
    zm_stop_virtual_display
    rm -rf "$work/runs" "$fbdir" "$work/display"
    ((keep_logs)) || rm -f "$work"/xvfb.* "$work"/openbox.log "$work"/bus.log
}
trap cleanup EXIT
trap 'exit 130' INT TERM

zm_start_virtual_display "$work" -fbdir "$fbdir"
[[ -f $fbdir/Xvfb_screen0 ]] || zm_die "Xvfb keeps no screen memory file in $fbdir (its -fbdir option)."

# A private session bus on a socket of our own, as a desktop session has one.
bus_address=-
if command -v dbus-daemon >/dev/null; then
    bus_address=unix:path=$work/runtime/bus
    setsid dbus-daemon --session --nofork --nopidfile --address="$bus_address" \
        </dev/null >"$work/bus.log" 2>&1 &
    bus_pid=$!
    zm_wait_until 10 eval "[[ -S $work/runtime/bus ]] || ! zm_alive $bus_pid"
    [[ -S $work/runtime/bus ]] || zm_die "Starting a session bus (dbus-daemon) failed: read $work/bus.log."
    export DBUS_SESSION_BUS_ADDRESS=$bus_address
else
    zm_say "No dbus-daemon here: without a session bus both programs wait at every start for Qt's attempt to launch one."
    unset DBUS_SESSION_BUS_ADDRESS
fi
printf '%s %s %s %s %s %s\n' "$ZM_VDISPLAY" "$ZM_XVFB_PID" "$ZM_WM_PID" "$fbdir" "${bus_pid:--}" \
    "$bus_address" >"$work/display"

# Both programs see the same plain environment; Qt takes no scale factor from it.
export DISPLAY=$ZM_VDISPLAY QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    XDG_RUNTIME_DIR=$work/runtime
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING \
    QT_LOGGING_RULES QT_DEBUG_PLUGINS WAYLAND_DISPLAY

# measure WHO ROUND: one start from a fresh folder; prints the helper's line
# (first_frame_us=... pss_kb=...).
measure() {
    local who=$1 round=$2 program dir out
    program=$bare
    [[ $who == zmierka ]] && program=$zmierka
    dir=$work/runs/$who-$round
    mkdir -p "$dir" || zm_die "Cannot create $dir."
    ln "$program" "$dir/" 2>/dev/null || cp "$program" "$dir/" ||
        zm_die "Cannot put $program into $dir."
    out=$("$helper" --fb "$fbdir/Xvfb_screen0" --pss-after "$pss_after" --poll-us "$poll_us" \
        --timeout 15000 -- "$dir/${program##*/}" 2>"$work/helper.err") ||
        zm_die "Measuring $who (round $round) failed: $(head -n3 "$work/helper.err")"
    rm -rf "$dir"
    [[ $out == first_frame_us=* ]] || zm_die "Measuring $who (round $round) gave no figures: $out"
    printf '%s\n' "$out"
}

# field LINE NAME: the value of NAME=... in the helper's line.
field() {
    local kv
    for kv in $1; do
        [[ ${kv%%=*} == "$2" ]] && {
            printf '%s' "${kv#*=}"
            return
        }
    done
}

zm_say "bare:    $bare"
zm_say "zmierka: $zmierka"
zm_say "Warm-up (not counted)"
measure bare warmup >/dev/null
measure zmierka warmup >/dev/null

# Per start, from the helper's line; in results.txt each as bare_NAME and zmierka_NAME.
cols=(first_frame_us pss_kb rss_kb cpu_us run_us queued_us max_gap_us)
results=$work/results.txt
{
    printf 'round'
    for c in "${cols[@]}"; do printf ' bare_%s zmierka_%s' "$c" "$c"; done
    printf '\n'
} >"$results"
realtime=1
printf '%5s  %21s  %21s  %21s\n' round "first frame ms (b/z)" "Pss MB (b/z)" "CPU ms (b/z)"
for ((i = 1; i <= rounds; i++)); do
    if ((i % 2)); then
        b=$(measure bare "$i") || exit 1
        z=$(measure zmierka "$i") || exit 1
    else
        z=$(measure zmierka "$i") || exit 1
        b=$(measure bare "$i") || exit 1
    fi
    row=("$i")
    for c in "${cols[@]}"; do row+=("$(field "$b" "$c")" "$(field "$z" "$c")"); done
    [[ $(field "$b" realtime)$(field "$z" realtime) == 11 ]] || realtime=0
    printf '%s\n' "${row[*]}" >>"$results"
    awk -v r="$i" -v bt="${row[1]}" -v zt="${row[2]}" -v bp="${row[3]}" -v zp="${row[4]}" \
        -v bc="${row[7]}" -v zc="${row[8]}" 'BEGIN {
        printf "%5d  %9.1f / %9.1f  %9.2f / %9.2f  %9.1f / %9.1f\n",
            r, bt / 1000, zt / 1000, bp / 1024, zp / 1024, bc / 1000, zc / 1000 }'
done

awk '
function median(a, n,    i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
# line LABEL UNIT SCALE NAME: both medians, the median of the per-round ratios and of the
# per-round differences.
function line(label, unit, scale, name,    i, b, z, r, d, p) {
    for (i = 1; i <= n; i++) {
        b[i] = v["bare_" name, i]; z[i] = v["zmierka_" name, i]; r[i] = z[i] / b[i]; d[i] = z[i] - b[i]
    }
    p = unit == "MB" ? 2 : 1
    printf "  %-35s %8.*f %8.*f %s  ratio %.2f  difference %+.*f %s\n", label, p, median(b, n) / scale,
        p, median(z, n) / scale, unit, median(r, n), p, median(d, n) / scale, unit
}
NR == 1 { for (i = 2; i <= NF; i++) col[i] = $i; next }
{
    n++
    for (i = 2; i <= NF; i++) v[col[i], n] = $i
    # what the start would take without waiting for a processor
    v["bare_unqueued", n] = v["bare_first_frame_us", n] - v["bare_queued_us", n]
    v["zmierka_unqueued", n] = v["zmierka_first_frame_us", n] - v["zmierka_queued_us", n]
    g[2 * n - 1] = v["bare_max_gap_us", n]; g[2 * n] = v["zmierka_max_gap_us", n]
    if (g[2 * n - 1] > worst) worst = g[2 * n - 1]
    if (g[2 * n] > worst) worst = g[2 * n]
}
END {
    printf "\nMedians of %d paired rounds (ratio and difference: zmierka against bare, per round)\n", n
    printf "  %-35s %8s %8s\n", "", "bare", "zmierka"
    line("first painted frame", "ms", 1000, "first_frame_us")
    line("Pss", "MB", 1024, "pss_kb")
    printf "Beside them:\n"
    line("Rss", "MB", 1024, "rss_kb")
    line("CPU time, whole run, all threads", "ms", 1000, "cpu_us")
    line("main thread on a CPU to 1st frame", "ms", 1000, "run_us")
    line("main thread waiting for a CPU", "ms", 1000, "queued_us")
    line("first frame less that waiting", "ms", 1000, "unqueued")
    printf "Largest gap between two looks at the screen: median %.2f ms, worst %.2f ms\n", median(g, 2 * n) / 1000, worst / 1000
}' "$results"
((realtime)) || zm_say "The poller could not run real-time (not root?): on a busy machine its looks may come late."
zm_say "Every round: $results"
