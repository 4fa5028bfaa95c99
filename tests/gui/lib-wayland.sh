# shellcheck shell=bash
# A library: its optional arguments and its globals are for the tests that source it.
# shellcheck disable=SC2034,SC2120
# Helpers for the real-window tests under a Wayland compositor (tests/gui/wl_test_*.sh). ctest
# runs each test once under each compositor:
#   bash tests/gui/with-wayland.sh --compositor sway|labwc bash tests/gui/wl_test_NAME.sh
# with ZMIERKA, ZMIERKA_SRC and ZMIERKA_BUILD set; with-wayland.sh tells the compositor
# (ZM_COMPOSITOR) and the tools (ZM_WL_POINTER, ZM_COLOR_BOX). A test sources this file first:
#   . "$(dirname "${BASH_SOURCE[0]}")/lib-wayland.sh"
# It sources lib.sh, whose reporting, waiting, process and pixel helpers work here too (zm_note,
# zm_fail, zm_check, zm_expect_eq, zm_wait_until, zm_track, zm_mktemp, zm_prepare_dir, zm_pixel,
# zm_region...) and whose clean-up runs at exit; its X helpers (xdotool, import, windows by
# id) do not. Here a window is found by its colours on a screenshot, the pointer is moved and
# pressed by wl_pointer, keys are typed by wtype.
#
# Coordinates are the compositor's layout (logical) pixels: with one output at scale 1 they are
# the screenshot's pixels. At scale S grim's screenshot has S device pixels for each logical
# one (screenshot point = S x layout point).
# shellcheck source=tests/gui/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
ZM_TEST_NAME=$(basename "${BASH_SOURCE[1]:-$0}" .sh)

: "${ZM_WL_POINTER:=$ZMIERKA_BUILD/tests/wl_pointer}"
: "${ZM_COLOR_BOX:=$ZMIERKA_BUILD/tests/color_box}"
ZM_WL_BOX=        # "x y w h" of the last zm_wl_wait_box
ZM_WL_SESSION=    # process of the pointer session (zm_wl_session)

# zm_fail TEXT (lib.sh's, with the screen taken by grim): prints "FAIL: TEXT", keeps a
# screenshot and the programs' log tails, exits 1.
zm_fail() {
    printf 'FAIL [%s]: %s\n' "$ZM_TEST_NAME" "$*" >&2
    if [[ -n ${WAYLAND_DISPLAY:-} ]]; then
        local dir=${ZM_FAILURES_DIR:-$ZMIERKA_BUILD/gui-failures}
        local f=$dir/$ZM_TEST_NAME-${ZM_COMPOSITOR:-wayland}.png
        mkdir -p "$dir" 2>/dev/null && timeout 10 grim -t png "$f" 2>/dev/null &&
            printf '  screen at failure: %s\n' "$f" >&2
    fi
    local log
    for log in "$ZM_TMP"/*/zmierka.log "$ZM_TMP"/*.out "$ZM_TMP"/*.err; do
        [[ -s $log ]] || continue
        printf '  last lines of %s:\n' "$log" >&2
        tail -n 15 "$log" | sed 's/^/    /' >&2
    done
    exit 1
}

# --- Screenshots and colours -------------------------------------------------------------------

# zm_wl_screenshot [FILE]: the whole layout, 8 bits a channel (PNG when FILE ends in .png, else
# a PPM in the test's folder, which zm_pixel, zm_region and zm_wl_box read fastest); prints
# its path.
zm_wl_screenshot() {
    local f=${1:-}
    if [[ -z $f ]]; then
        ZM_SHOTS=$((ZM_SHOTS + 1))
        f=$ZM_TMP/shot-$ZM_SHOTS.ppm
    fi
    case $f in
    *.png) timeout 10 grim -t png "$f" ;;
    *) timeout 10 grim -t ppm "$f" ;;
    esac || zm_fail "screenshot to $f failed (grim)"
    printf '%s\n' "$f"
}

# zm_wl_pixel_now X Y: colour of screen point X,Y right now, as "RRGGBB".
zm_wl_pixel_now() { zm_pixel "$(zm_wl_screenshot)" "$1" "$2"; }

# zm_wl_box FILE RRGGBB: the bounding box of all pixels of that colour in a screenshot, as
# "x y w h"; prints nothing and is false when no pixel has it.
zm_wl_box() {
    local out rc
    out=$("$ZM_COLOR_BOX" "$(_zm_as_ppm "$1")" "$2")
    rc=$?
    ((rc <= 1)) || zm_fail "color_box could not read $1"
    ((rc == 0)) || return 1
    printf '%s\n' "${out% *}"
}

# zm_wl_solid_box FILE RRGGBB: as zm_wl_box, but only when every pixel in the box has the
# colour (a window's face, not scattered pixels of it).
zm_wl_solid_box() {
    local x y w h n
    read -r x y w h n < <("$ZM_COLOR_BOX" "$(_zm_as_ppm "$1")" "$2") || return 1
    ((n == w * h)) || return 1
    printf '%s %s %s %s\n' "$x" "$y" "$w" "$h"
}

# _zm_wl_box_is RRGGBB [X Y W H]: a fresh screenshot shows the colour (at exactly that box when
# given); the box seen is left in ZM_WL_BOX.
_zm_wl_box_is() {
    local colour=$1
    shift
    ZM_WL_BOX=$(zm_wl_box "$(zm_wl_screenshot)" "$colour") || return 1
    (($# == 0)) || [[ $ZM_WL_BOX == "$*" ]]
}

# zm_wl_wait_box RRGGBB [SECONDS=15] [X Y W H]: waits until pixels of that colour show (their
# bounding box exactly X Y W H when given) and sets ZM_WL_BOX to the box; fails the test when
# they do not within SECONDS.
zm_wl_wait_box() {
    local colour=$1 limit=${2:-15}
    shift $(($# >= 2 ? 2 : 1))
    zm_wait_until "$limit" _zm_wl_box_is "$colour" "$@" && return 0
    if (($#)); then
        zm_fail "colour $colour not at $* after $limit s (seen: ${ZM_WL_BOX:-nowhere})"
    fi
    zm_fail "colour $colour did not show in $limit s"
}

# _zm_wl_no_colour RRGGBB: a fresh screenshot has no pixel of that colour.
_zm_wl_no_colour() { ! zm_wl_box "$(zm_wl_screenshot)" "$1" >/dev/null; }

# zm_wl_wait_gone RRGGBB [SECONDS=15]: waits until no pixel of that colour is on the screen.
zm_wl_wait_gone() {
    zm_wait_until "${2:-15}" _zm_wl_no_colour "$1" ||
        zm_fail "colour $1 still on the screen after ${2:-15} s"
}

# --- The pointer (wl_pointer: one virtual pointer for each call) --------------------------------

# zm_wl_pointer COMMAND...: wl_pointer's commands in one run (move X Y, down/up/click
# [left|right|middle], drag X1 Y1 X2 Y2 [STEPS], scroll N, wait MS); fails the test on an error.
zm_wl_pointer() {
    [[ -x $ZM_WL_POINTER ]] || zm_fail "the helper $ZM_WL_POINTER is not built"
    local err
    err=$("$ZM_WL_POINTER" "$@" 2>&1 >/dev/null) || zm_fail "wl_pointer $*: $err"
}

# zm_wl_outputs: the outputs as "NAME X Y W H" lines, left to right.
zm_wl_outputs() { "$ZM_WL_POINTER" outputs || zm_fail "wl_pointer cannot read the outputs"; }

# zm_wl_move X Y: pointer to layout point X,Y.
zm_wl_move() { zm_wl_pointer move "$1" "$2"; }

# zm_wl_click X Y [BUTTON=left]: move there, press and release (30 ms apart).
zm_wl_click() { zm_wl_pointer move "$1" "$2" click "${3:-left}"; }

# zm_wl_double_click X Y: two clicks of the left button 60 ms apart.
zm_wl_double_click() { zm_wl_pointer move "$1" "$2" click wait 30 click; }

# zm_wl_drag X1 Y1 X2 Y2 [STEPS=10]: the left button pressed at X1,Y1, moved in STEPS steps to
# X2,Y2 and released there. (labwc: a window stops getting the moves once the pointer leaves
# the window's first rectangle, so keep a drag inside the window when its moves matter.)
zm_wl_drag() { zm_wl_pointer drag "$@"; }

# zm_wl_session: starts a pointer session, one virtual pointer for many steps with checks in
# between (a button held while the test looks at the screen). zm_wl_send drives it; it ends at
# zm_wl_session_end or the test's exit, and a button still held is then released.
zm_wl_session() {
    [[ -x $ZM_WL_POINTER ]] || zm_fail "the helper $ZM_WL_POINTER is not built"
    [[ -z $ZM_WL_SESSION ]] || zm_fail "a pointer session is already open"
    coproc ZM_WL_PTR { exec "$ZM_WL_POINTER" - 2>&1; }
    ZM_WL_SESSION=$ZM_WL_PTR_PID
    zm_track "$ZM_WL_SESSION"
}

# zm_wl_send COMMAND...: the commands carried out by the open session (zm_wl_session); returns
# once the compositor has them.
zm_wl_send() {
    [[ -n $ZM_WL_SESSION ]] || zm_fail "no pointer session (zm_wl_session)"
    local reply=
    printf '%s\n' "$*" >&"${ZM_WL_PTR[1]}" &&
        read -r -t 30 reply <&"${ZM_WL_PTR[0]}"
    [[ $reply == ok ]] || zm_fail "wl_pointer session: \"$*\": ${reply:-no answer in 30 s}"
}

# zm_wl_session_end: ends the session (releasing any button still held).
zm_wl_session_end() {
    [[ -n $ZM_WL_SESSION ]] || return 0
    local pid=$ZM_WL_SESSION fd=${ZM_WL_PTR[1]:-}
    [[ -n $fd ]] && exec {fd}>&-
    zm_wait_exit "$pid" 10 >/dev/null
    ZM_WL_SESSION=
}

# --- Keys (wtype) --------------------------------------------------------------------------------

# zm_wl_type TEXT: types TEXT into the window with the keyboard focus.
zm_wl_type() { timeout 30 wtype -d 20 -- "$1" || zm_fail "wtype could not type \"$1\""; }

# zm_wl_key KEY...: each key in turn; a key is an XKB name (Return, Escape, F4, a, space...)
# with modifiers before it joined by "+" (ctrl+shift+Tab, alt+F4; ctrl, shift, alt, logo).
zm_wl_key() {
    local k mods key args m
    for k in "$@"; do
        IFS=+ read -ra mods <<<"$k"
        key=${mods[-1]}
        unset 'mods[-1]'
        args=()
        for m in "${mods[@]}"; do args+=(-M "$m"); done
        args+=(-k "$key")
        for m in "${mods[@]}"; do args+=(-m "$m"); done
        timeout 30 wtype "${args[@]}" || zm_fail "wtype could not press $k"
    done
}

# --- Programs ------------------------------------------------------------------------------------

# zm_wl_show_picture PICTURE [OPTION...]: shows PICTURE as an ordinary window of the test's own
# (tools/show_picture; OPTION e.g. --fullscreen) and waits until it is up. What it prints (ready,
# presses, releases, keys) goes to ZM_WL_PICTURE_OUT.
ZM_WL_PICTURE_OUT=
zm_wl_show_picture() {
    ZM_WL_PICTURE_OUT=$ZM_TMP/picture.out
    "$ZMIERKA_BUILD/tests/show_picture" "${@:2}" "$1" 0 0 >"$ZM_WL_PICTURE_OUT" \
        2>"$ZM_TMP/picture.err" &
    zm_track $!
    zm_wait_until 15 grep -qx ready "$ZM_WL_PICTURE_OUT" || zm_fail "the picture did not show"
}

# zm_wl_launch [DIR=ZM_DIR] [VAR=VALUE...]: zm_launch for a Wayland session: starts DIR/zmierka
# with those variables (output to DIR/zmierka.log); sets ZM_PID.
zm_wl_launch() {
    local dir=${1:-$ZM_DIR}
    [[ -n ${WAYLAND_DISPLAY:-} ]] ||
        zm_fail "WAYLAND_DISPLAY is not set: run the test through tests/gui/with-wayland.sh"
    env --default-signal=INT,HUP,TERM "${@:2}" "$dir/zmierka" </dev/null >>"$dir/zmierka.log" 2>&1 &
    ZM_PID=$!
    zm_track "$ZM_PID"
}
