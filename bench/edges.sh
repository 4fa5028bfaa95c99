#!/usr/bin/env bash
# Edges benchmark: what "Krawędzie" costs. Run by hand (not in CI):
#
#   bench/edges.sh [-s SECONDS] [-n ROUNDS]
#
# Under a private Xvfb + openbox (tests/gui/with-x.sh) a picture of two boxes (x 100-199 and
# 300-399, y 100-199 on a grey ground, shown by build/tests/show_picture) and, under it, a
# 600-pixel ruler at (50,300) with the edges on. Over SECONDS each (default 10) it measures the
# processor time, as a share of one core, of the ruler and of the X server (which reads the
# screen for it): the pointer still over a box; then moving all the time over the boxes, a
# step at most a 60 Hz frame apart. Then the delay from a pointer move into the other box to
# that box's first edge on the ruler (build/readout_latency --check; ROUNDS moves, default 60).
# The same with the edges off and the readout on, for comparison. First, with no ruler, what
# the X server spends on the pointer's moves themselves (xdotool's): the ruler's share of the
# X server is what it spends beyond that. The processor time is the scheduler's own count
# (/proc/PID/task/*/schedstat, nanoseconds).
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$here")
if [[ ${1:-} != --inner ]]; then
    exec bash "$top/tests/gui/with-x.sh" bash "$here/edges.sh" --inner "$@"
fi
shift
# shellcheck source=tests/gui/lib.sh
. "$top/tests/gui/lib.sh"

seconds=10 rounds=60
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
    *) zm_fail "usage: bench/edges.sh [-s SECONDS] [-n ROUNDS]" ;;
    esac
done
latency=$ZMIERKA_BUILD/readout_latency
[[ -x $latency ]] || zm_fail "build/readout_latency is not built"
xserver=$(pgrep -n -x Xvfb) || zm_fail "no X server found"

# cpu_ns PID: processor time of all its threads so far, nanoseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d\n", s }'; }

# measure KIND WHAT [COMMAND...]: the ruler's and the X server's share of a core over the
# period, while COMMAND (if any) runs in the background; and the ruler's share counting its
# part of the server's, the server's own for the same KIND of period (still, moving) taken
# away. With no ruler (ZM_PID empty): the server's own for that KIND (nanoseconds).
declare -A base_x=([still]=0 [moving]=0)
measure() {
    local kind=$1 what=$2 r0 x0 r1 x1 bg='' pid=${ZM_PID:-}
    shift 2
    sleep 1 # settle after the last change
    if (($#)); then
        "$@" &
        bg=$!
    fi
    r0=0 r1=0
    [[ -n $pid ]] && r0=$(cpu_ns "$pid")
    x0=$(cpu_ns "$xserver")
    sleep "$seconds"
    [[ -n $pid ]] && r1=$(cpu_ns "$pid")
    x1=$(cpu_ns "$xserver")
    [[ -n $bg ]] && { kill "$bg" 2>/dev/null; wait "$bg" 2>/dev/null; }
    if [[ -z $pid ]]; then
        base_x[$kind]=$((x1 - x0))
        awk -v w="$what" -v x="${base_x[$kind]}" -v t="$seconds" \
            'BEGIN { printf "%-40s X server %.2f%% of a core\n", w, x / (t * 1e7) }'
        return
    fi
    awk -v w="$what" -v r=$((r1 - r0)) -v x=$((x1 - x0)) -v b="${base_x[$kind]}" -v t="$seconds" \
        'BEGIN { printf "%-40s ruler %.2f%%, X server %.2f%%, together %.2f%%; the ruler with its part of the server %.2f%% of a core\n", w, r / (t * 1e7), x / (t * 1e7), (r + x) / (t * 1e7), (r + x - b) / (t * 1e7) }'
}

# wiggle: the pointer over the two boxes, a step each 60 Hz frame, as a mouse moves it; one
# xdotool for all of it (a process a step would cost the X server more than the ruler does).
wiggle() {
    local i steps=()
    for ((i = 0; i < (seconds + 2) * 60; i++)); do
        steps+=(mousemove $((110 + (i * 7) % 280)) $((120 + (i * 3) % 60)) sleep 0.016)
    done
    exec xdotool "${steps[@]}"
}

picture=$ZM_TMP/boxes.png
convert -size 500x260 'xc:#EFEFEF' -fill white -draw 'rectangle 100,100 199,199' \
    -draw 'rectangle 300,100 399,199' "$picture" || zm_fail "cannot make the picture"
"$ZMIERKA_BUILD/tests/show_picture" "$picture" 0 0 >"$ZM_TMP/picture.out" 2>&1 &
zm_track $!
zm_wait_until 10 grep -qx ready "$ZM_TMP/picture.out" || zm_fail "the picture did not show"

start() {
    printf '[Cfg]\r\nX=50\r\nY=300\r\nSzerokosc=600\r\n%s\r\n' "$1" >"$ZM_DIR/Cfg.ini"
    zm_launch
    zm_wait_window
    zm_wait_painted "$ZM_WIN" 10 || zm_fail "the ruler is not painted"
}

zm_prepare_dir
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"
ZM_PID=
zm_mouse_move 150 150
measure still "no ruler, pointer still"
measure moving "no ruler, pointer moving" wiggle
for mode in Krawedzie=1 OdczytKursora=1; do
    start "$mode"
    zm_mouse_move 150 150
    measure still "$mode, pointer still"
    measure moving "$mode, pointer moving" wiggle
    if [[ $mode == Krawedzie=1 ]]; then
        echo "$mode, delay from a pointer move into the other box to its first edge on the ruler:"
        "$latency" 150 350 150 $((300 + 35)) -n "$rounds" --check 100 300
    fi
    zm_exit_by_menu
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
