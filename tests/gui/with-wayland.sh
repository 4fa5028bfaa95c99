#!/usr/bin/env bash
# Usage: with-wayland.sh [--compositor sway|labwc] [--outputs N] [--scale S] COMMAND [ARGS...]
# Runs COMMAND on a private headless Wayland compositor, as with-x.sh does on a private X
# server: sway (the default, or ZM_COMPOSITOR) or labwc, started with the headless backend and
# no input devices, with its own configuration written into a temporary folder:
#   - N outputs (1 by default) of 1024x768 device pixels side by side, HEADLESS-1 at 0,0,
#     HEADLESS-2 right of it, ... at the whole scale S (1 by default; S=2 gives logical outputs
#     of 512x384 at x = 0, 512, ...);
#   - a black desktop: neither compositor draws a background unless a client does (sway's
#     "output bg" would need swaybg), so the screen is black where no window is;
#   - no Xwayland (sway: "xwayland disable"; labwc cannot be told so and only prepares it
#     lazily, on an X client's first connection, and COMMAND has no DISPLAY);
#   - an invisible pointer: a cursor theme of transparent 1x1 cursors for the compositor and
#     for COMMAND's programs, as the compositors draw the pointer into the screen's pixels (and
#     so into screenshots) and Xvfb does not;
#   - no focus following the mouse (labwc's default; sway's is changed to it); sway with no
#     borders, labwc placing new windows at the middle of the output;
#   - one pointer (parked at 0,0) and one keyboard held for the whole session (see below why).
# Both are ready (the outputs laid out as above) before COMMAND starts and are stopped after
# it; the exit status is COMMAND's. Several may run at once. COMMAND gets WAYLAND_DISPLAY,
# QT_QPA_PLATFORM=wayland, no DISPLAY and no Qt scale variables, a private XDG_RUNTIME_DIR,
# ZM_COMPOSITOR (sway or labwc), ZM_COMPOSITOR_PID, ZM_WL_LOG (the compositor's log), ZM_WL_POINTER
# and ZM_COLOR_BOX (the test tools, see lib-wayland.sh) and, under sway, SWAYSOCK for swaymsg.
# The tools are ZMIERKA_BUILD's (by default build/) tests/wl_pointer and tests/color_box, or
# what ZM_WL_POINTER and ZM_COLOR_BOX name. Exit status 77 (a skipped test) with a one-line
# reason when the compositor, grim, wtype, the tools or (for labwc, which takes its outputs'
# modes only from a client) wlr-randr are missing.
# Under sway a Qt program prints "qt.qpa.wayland: unknown keymap format: 0" as each wtype run
# ends (sway leaves the seat without a keymap until the next key); it means nothing here.
# ZM_KEEP_WL_LOGS=1 keeps the logs folder; when COMMAND fails the log's last lines are printed.
set -uo pipefail
# shellcheck source=scripts/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

usage="usage: with-wayland.sh [--compositor sway|labwc] [--outputs N] [--scale S] COMMAND [ARGS...]"
compositor=${ZM_COMPOSITOR:-sway} outputs=1 scale=1
while (($#)); do
    case $1 in
    --compositor | --outputs | --scale)
        (($# >= 2)) || zm_die "$usage"
        case $1 in
        --compositor) compositor=$2 ;;
        --outputs) outputs=$2 ;;
        --scale) scale=$2 ;;
        esac
        shift 2
        ;;
    --)
        shift
        break
        ;;
    *) break ;;
    esac
done
(($# > 0)) || zm_die "$usage"
[[ $compositor == sway || $compositor == labwc ]] ||
    zm_die "with-wayland.sh: no compositor \"$compositor\" (sway or labwc)"
[[ $outputs =~ ^[1-8]$ ]] || zm_die "with-wayland.sh: --outputs takes 1 to 8"
[[ $scale =~ ^[1-4]$ ]] || zm_die "with-wayland.sh: --scale takes a whole number, 1 to 4"

skip() {
    echo "with-wayland.sh: skipped: $*" >&2
    exit 77
}
tools=${ZMIERKA_BUILD:-$ZM_ROOT/build}/tests
: "${ZM_WL_POINTER:=$tools/wl_pointer}" "${ZM_COLOR_BOX:=$tools/color_box}"
command -v "$compositor" >/dev/null || skip "no $compositor (Debian 13: apt-get install $compositor)"
command -v grim >/dev/null || skip "no grim for screenshots (Debian 13: apt-get install grim)"
command -v wtype >/dev/null || skip "no wtype for keys (Debian 13: apt-get install wtype)"
[[ $compositor == sway ]] || command -v wlr-randr >/dev/null ||
    skip "no wlr-randr to set labwc's outputs (Debian 13: apt-get install wlr-randr)"
[[ -x $ZM_WL_POINTER ]] ||
    skip "no $ZM_WL_POINTER (built where wayland-client, wayland-scanner and wayland-protocols are found)"
[[ -x $ZM_COLOR_BOX ]] || skip "no $ZM_COLOR_BOX (configure with -DZMIERKA_TESTS=ON)"

wl_pid=
hold_pid=
keys_pid=
cmd_pid=
rc=1
logs=$(mktemp -d "${TMPDIR:-/tmp}/zmierka-wl.XXXXXX") || zm_die "with-wayland.sh: mktemp failed."
log=$logs/$compositor.log

finish() {
    trap - EXIT INT TERM HUP
    zm_stop_pid "$cmd_pid" 5
    zm_stop_pid "$hold_pid" 3
    zm_stop_pid "$keys_pid" 3
    # The compositor leads a session of its own: helpers it started (Xwayland) go with it.
    if [[ -n $wl_pid ]]; then
        kill -TERM -- "-$wl_pid" 2>/dev/null
        zm_stop_pid "$wl_pid" 5
        kill -KILL -- "-$wl_pid" 2>/dev/null
    fi
    if ((rc != 0 && rc != 77)) && [[ -s $log ]]; then
        echo "with-wayland.sh: last lines of the $compositor log:" >&2
        tail -n 20 "$log" | sed 's/^/    /' >&2
    fi
    if [[ ${ZM_KEEP_WL_LOGS:-} == 1 ]]; then
        echo "with-wayland.sh: logs kept in $logs" >&2
    else
        rm -rf "$logs"
    fi
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

mkdir -m 700 "$logs/runtime" "$logs/config"

# An Xcursor file of one transparent pixel, at nominal size 24: header (magic, its size,
# version, one table entry), the entry (image type, size, offset 28), the image chunk (its
# header's size, type, size, version, width 1, height 1, hot spot 0,0, delay 0, one pixel).
u32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
cursor=$(printf 'Xcur'; u32 16; u32 65536; u32 1; u32 4294770690; u32 24; u32 28
    u32 36; u32 4294770690; u32 24; u32 1; u32 1; u32 1; u32 0; u32 0; u32 0; u32 0)
mkdir -p "$logs/icons/zm-hidden/cursors"
printf '[Icon Theme]\nName=zm-hidden\n' >"$logs/icons/zm-hidden/index.theme"
printf '%b' "$cursor" >"$logs/icons/zm-hidden/cursors/default"
# Every name a compositor or Qt asks for, so none falls back to a built-in visible cursor.
for name in left_ptr arrow top_left_arrow left_arrow text xterm ibeam pointer hand1 hand2 \
    pointing_hand openhand closedhand grab grabbing move fleur all-scroll size_all crosshair \
    cross tcross wait watch progress left_ptr_watch half-busy help question_arrow whats_this \
    not-allowed forbidden crossed_circle no-drop copy alias dnd-move dnd-copy dnd-link \
    dnd-none col-resize row-resize split_h split_v size_hor size_ver size_bdiag size_fdiag \
    ew-resize ns-resize nesw-resize nwse-resize e-resize w-resize n-resize s-resize \
    ne-resize nw-resize se-resize sw-resize sb_h_double_arrow sb_v_double_arrow \
    h_double_arrow v_double_arrow top_side bottom_side left_side right_side top_left_corner \
    top_right_corner bottom_left_corner bottom_right_corner context-menu cell vertical-text \
    zoom-in zoom-out; do
    ln -s default "$logs/icons/zm-hidden/cursors/$name"
done

# The outputs as wl_pointer prints them once they are laid out.
ow=$((1024 / scale)) oh=$((768 / scale)) want=
for ((i = 1; i <= outputs; i++)); do
    want+="HEADLESS-$i $(((i - 1) * ow)) 0 $ow $oh"$'\n'
done
want=${want%$'\n'}

case $compositor in
sway)
    {
        echo 'xwayland disable'
        echo 'swaynag_command -'
        echo 'focus_follows_mouse no'
        echo 'default_border none'
        echo 'default_floating_border none'
        for ((i = 1; i <= outputs; i++)); do
            echo "output HEADLESS-$i mode 1024x768 position $(((i - 1) * ow)) 0 scale $scale"
        done
    } >"$logs/sway.config"
    start=(sway --config "$logs/sway.config")
    ;;
labwc)
    mkdir -p "$logs/labwc"
    cat >"$logs/labwc/rc.xml" <<'EOF'
<?xml version="1.0"?>
<labwc_config>
  <core><xwaylandPersistence>no</xwaylandPersistence></core>
  <placement><policy>center</policy></placement>
  <focus><followMouse>no</followMouse></focus>
</labwc_config>
EOF
    start=(labwc --config-dir "$logs/labwc")
    ;;
esac

# Its own session, so it and whatever it starts can be stopped together; nothing of the
# caller's desktop is passed on.
XDG_RUNTIME_DIR=$logs/runtime XDG_CONFIG_HOME=$logs/config XCURSOR_PATH=$logs/icons \
    XCURSOR_THEME=zm-hidden XCURSOR_SIZE=24 WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=$outputs \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u SWAYSOCK -u LABWC_PID \
    setsid "${start[@]}" </dev/null >"$log" 2>&1 &
wl_pid=$!

# The socket's name is the compositor's choice (sway wayland-1, labwc wayland-0).
socket_name() {
    local s
    for s in "$logs"/runtime/wayland-*; do
        [[ -S $s && $s != *.lock ]] && { basename "$s"; return 0; }
    done
    return 1
}
answers() {
    [[ -n ${WAYLAND_DISPLAY:-} ]] || WAYLAND_DISPLAY=$(socket_name) || return 1
    XDG_RUNTIME_DIR=$logs/runtime WAYLAND_DISPLAY=$WAYLAND_DISPLAY timeout 10 "$ZM_WL_POINTER" \
        outputs >/dev/null 2>&1
}
laid_out() {
    [[ $(XDG_RUNTIME_DIR=$logs/runtime WAYLAND_DISPLAY=$WAYLAND_DISPLAY timeout 10 \
        "$ZM_WL_POINTER" outputs 2>/dev/null) == "$want" ]]
}
up_or_gone() { ! zm_alive "$wl_pid" || answers; }

WAYLAND_DISPLAY=
zm_wait_until 30 up_or_gone
zm_alive "$wl_pid" || zm_die "with-wayland.sh: $compositor ended at its start; its log:
$(tail -n 20 "$log")"
answers || zm_die "with-wayland.sh: $compositor does not answer on its socket after 30 s"
if [[ $compositor == labwc ]]; then
    # labwc lays its outputs out at 1280x720 each, right to left; a client sets them.
    randr=()
    for ((i = 1; i <= outputs; i++)); do
        randr+=(--output "HEADLESS-$i" --custom-mode 1024x768 --pos "$(((i - 1) * ow)),0"
            --scale "$scale")
    done
    XDG_RUNTIME_DIR=$logs/runtime WAYLAND_DISPLAY=$WAYLAND_DISPLAY timeout 30 wlr-randr \
        "${randr[@]}" >>"$logs/wlr-randr.log" 2>&1 ||
        zm_die "with-wayland.sh: wlr-randr could not set labwc's outputs: $(cat "$logs/wlr-randr.log")"
fi
zm_wait_until 30 laid_out || zm_die "with-wayland.sh: $compositor's outputs are not as asked after 30 s:
$(XDG_RUNTIME_DIR=$logs/runtime WAYLAND_DISPLAY=$WAYLAND_DISPLAY "$ZM_WL_POINTER" outputs 2>&1)
  instead of:
$want"

# One pointer and one keyboard kept for the whole session (the pointer parked at the layout's
# top left corner). A compositor offers its clients a pointer or a keyboard only while a device
# of that kind exists, and a client asks for its own only once one appears: too late for the
# press or key a new device sends at once. sway withdraws them whenever the last device goes, so
# every wl_pointer or wtype run there would lose its first event. wtype's keyboard is held by a
# long pause of its own (its longest, about an hour).
XDG_RUNTIME_DIR=$logs/runtime WAYLAND_DISPLAY=$WAYLAND_DISPLAY "$ZM_WL_POINTER" move 0 0 hold \
    </dev/null >"$logs/pointer.log" 2>&1 &
hold_pid=$!
XDG_RUNTIME_DIR=$logs/runtime WAYLAND_DISPLAY=$WAYLAND_DISPLAY wtype -s 4000000 \
    </dev/null >"$logs/keyboard.log" 2>&1 &
keys_pid=$!
seat_ready() {
    ! zm_alive "$hold_pid" || ! zm_alive "$keys_pid" ||
        [[ $(XDG_RUNTIME_DIR=$logs/runtime WAYLAND_DISPLAY=$WAYLAND_DISPLAY timeout 10 \
            "$ZM_WL_POINTER" seat 2>/dev/null) == "pointer keyboard" ]]
}
zm_wait_until 30 seat_ready
zm_alive "$hold_pid" && zm_alive "$keys_pid" && seat_ready ||
    zm_die "with-wayland.sh: the session's pointer and keyboard are not there after 30 s: $(cat "$logs/pointer.log" "$logs/keyboard.log")"

extra=()
if [[ $compositor == sway ]]; then
    for s in "$logs"/runtime/sway-ipc.*.sock; do [[ -S $s ]] && extra+=("SWAYSOCK=$s"); done
fi

# In the background, so a signal to this script is handled at once; the command keeps this
# script's stdin and gets default signal handling back (see with-x.sh).
exec 3<&0
XDG_RUNTIME_DIR=$logs/runtime WAYLAND_DISPLAY=$WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland \
    XCURSOR_PATH=$logs/icons XCURSOR_THEME=zm-hidden XCURSOR_SIZE=24 ZM_COMPOSITOR=$compositor \
    ZM_COMPOSITOR_PID=$wl_pid ZM_WL_LOG=$log ZM_WL_POINTER=$ZM_WL_POINTER \
    ZM_COLOR_BOX=$ZM_COLOR_BOX \
    env -u DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_AUTO_SCREEN_SCALE_FACTOR \
    -u QT_ENABLE_HIGHDPI_SCALING --default-signal "${extra[@]}" "$@" <&3 3<&- &
cmd_pid=$!
exec 3<&-
while zm_alive "$cmd_pid"; do sleep 0.1; done
wait "$cmd_pid"
rc=$?
cmd_pid=
exit "$rc"
