#!/usr/bin/env bash
# Usage: with-x.sh COMMAND [ARGS...]
# Runs COMMAND on a private X server: Xvfb 1024x768x24 on a free display number (black root
# window) with openbox managing it. Both are ready before COMMAND starts and are stopped after
# it; the exit status is COMMAND's. Several may run at once. COMMAND gets DISPLAY,
# QT_QPA_PLATFORM=xcb, no WAYLAND_DISPLAY and no Qt scale variables (a test that wants scaling
# sets them itself), a private XDG_RUNTIME_DIR, ZM_XVFB_LOG / ZM_WM_LOG naming the logs and
# ZM_WM_PID the window manager (openbox).
# ZM_KEEP_X_LOGS=1 keeps the logs folder.
set -uo pipefail
# shellcheck source=scripts/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

(($# > 0)) || zm_die "usage: with-x.sh COMMAND [ARGS...]"

ZM_XVFB_PID=
ZM_WM_PID=
cmd_pid=
logs=$(mktemp -d "${TMPDIR:-/tmp}/zmierka-x.XXXXXX") || zm_die "with-x.sh: mktemp failed."

finish() {
    trap - EXIT INT TERM HUP
    zm_stop_pid "$cmd_pid" 5
    zm_stop_virtual_display
    if [[ ${ZM_KEEP_X_LOGS:-} == 1 ]]; then
        echo "with-x.sh: X logs kept in $logs" >&2
    else
        rm -rf "$logs"
    fi
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

if [[ ${ZM_X_SERVER:-} == dummy ]] && ! zm_dummy_display_ready; then
    echo "with-x.sh: skipped: Xorg's dummy driver needs root, Xorg and xserver-xorg-video-dummy" >&2
    exit 77
fi
zm_start_virtual_display "$logs"
mkdir -m 700 "$logs/runtime"

# In the background, so a signal to this script is handled at once; the command
# keeps this script's stdin and gets default signal handling back (bash would ignore SIGINT
# for a background job).
exec 3<&0
DISPLAY=$ZM_VDISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$logs/runtime \
    ZM_XVFB_LOG=$logs/xvfb.log ZM_WM_LOG=$logs/openbox.log ZM_WM_PID=$ZM_WM_PID \
    env -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
    -u QT_AUTO_SCREEN_SCALE_FACTOR -u QT_ENABLE_HIGHDPI_SCALING \
    --default-signal "$@" <&3 3<&- &
cmd_pid=$!
exec 3<&-
# Polled rather than a bare "wait": bash could miss a signal arriving as the command ends.
while zm_alive "$cmd_pid"; do sleep 0.1; done
wait "$cmd_pid"
rc=$?
cmd_pid=
exit "$rc"
