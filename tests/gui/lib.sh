# shellcheck shell=bash
# A library: its optional arguments and its globals are for the tests that source it.
# shellcheck disable=SC2034,SC2120
# Helpers for the real-window tests (tests/gui/test_*.sh). ctest runs each test as
#   bash tests/gui/with-x.sh bash tests/gui/test_NAME.sh
# with ZMIERKA (the built program), ZMIERKA_SRC and ZMIERKA_BUILD set. A test sources this
# file first:
#   . "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# Everything the helpers start is stopped, and every folder they make is removed, when the
# test exits (ZM_KEEP=1 keeps the folders). A failing test leaves a screenshot in
# $ZM_FAILURES_DIR (by default $ZMIERKA_BUILD/gui-failures/). The functions and globals start
# with zm_/ZM_; see each one.
set -uo pipefail
# shellcheck source=scripts/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

ZM_TEST_NAME=$(basename "${BASH_SOURCE[1]:-$0}" .sh)
: "${ZMIERKA_SRC:=$ZM_ROOT}"
: "${ZMIERKA_BUILD:=$ZMIERKA_SRC/build}"
: "${ZMIERKA:=$ZMIERKA_BUILD/zmierka}"
ZM_TMP=$(mktemp -d "${TMPDIR:-/tmp}/zmierka-gui.XXXXXX") || {
    echo "FAIL: mktemp failed" >&2
    exit 1
}
ZM_PIDS=()       # processes to stop at exit, in start order
ZM_GROUPS=()     # process groups to stop at exit
ZM_EXIT_HOOKS=() # commands run first at exit (zm_on_exit): each its word count, then its words
ZM_DIR=          # folder of the last zm_prepare_dir
ZM_PID=          # process of the last zm_launch
ZM_WIN=          # window of the last zm_wait_window
ZM_DLG=          # window of the last zm_wait_dialog
ZM_SHOTS=0

# --- Reporting -------------------------------------------------------------------------------

# zm_note TEXT: a progress line on stderr (ctest shows it when the test fails).
zm_note() { printf '[%s] %s\n' "$ZM_TEST_NAME" "$*" >&2; }

# zm_fail TEXT: prints "FAIL: TEXT", keeps a screenshot and the programs' log tails, exits 1.
zm_fail() {
    printf 'FAIL [%s]: %s\n' "$ZM_TEST_NAME" "$*" >&2
    if [[ -n ${DISPLAY:-} ]]; then
        local dir=${ZM_FAILURES_DIR:-$ZMIERKA_BUILD/gui-failures}
        mkdir -p "$dir" 2>/dev/null &&
            import -window root -depth 8 "$dir/$ZM_TEST_NAME.png" 2>/dev/null &&
            printf '  screen at failure: %s\n' "$dir/$ZM_TEST_NAME.png" >&2
    fi
    local log
    for log in "$ZM_TMP"/*/zmierka.log; do
        [[ -s $log ]] || continue
        printf '  last lines of %s:\n' "$log" >&2
        tail -n 15 "$log" | sed 's/^/    /' >&2
    done
    exit 1
}

# zm_expect_eq WHAT ACTUAL EXPECTED: fails with both values when they differ.
zm_expect_eq() {
    [[ $2 == "$3" ]] || zm_fail "$1: got '$2', expected '$3'"
}

# zm_check WHAT COMMAND...: fails with WHAT when COMMAND is false.
zm_check() {
    local what=$1
    shift
    "$@" || zm_fail "$what"
}

# --- Conditions to wait for (zm_wait_until SECONDS COMMAND...) --------------------------------
# Each is a command with its arguments, true when the condition holds.

# zm_not COMMAND...: true when COMMAND is false.
zm_not() { ! "$@"; }

# zm_prints TEXT COMMAND...: COMMAND's output is TEXT (its last newline aside).
zm_prints() {
    local want=$1
    shift
    [[ $("$@") == "$want" ]]
}

# zm_dead PID: PID has ended.
zm_dead() { ! zm_alive "$1"; }

# zm_has_window PID TITLE: PID shows a visible window TITLE.
zm_has_window() { [[ -n $(zm_find_window "$1" "$2") ]]; }

# zm_shown NAME: some process shows a visible window NAME.
zm_shown() { [[ -n $(zm_windows "$1") ]]; }

# zm_is_active WIN: WIN has the focus.
zm_is_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }

# zm_clipboard: the text on the clipboard (nothing when no owner answers within 5 s: on a
# busy machine the owner's answer can take seconds).
zm_clipboard() { timeout 5 xclip -selection clipboard -o 2>/dev/null; }

# --- Processes and folders -------------------------------------------------------------------

# zm_track PID: stop this process at exit (TERM, then KILL).
zm_track() { ZM_PIDS+=("$1"); }

# zm_track_group PGID: stop this whole process group at exit.
zm_track_group() { ZM_GROUPS+=("$1"); }

# zm_on_exit COMMAND [ARGS...]: run COMMAND with ARGS at exit, before the processes stop.
zm_on_exit() { ZM_EXIT_HOOKS+=("$#" "$@"); }

# zm_mktemp: a new folder inside the test's temporary folder; prints its path.
zm_mktemp() { mktemp -d "$ZM_TMP/d.XXXXXX"; }

# zm_pgid PID: the process group of PID.
zm_pgid() { cut -d' ' -f5 "/proc/$1/stat" 2>/dev/null; }

# zm_group_pids PGID: the live processes of a process group, one a line.
zm_group_pids() {
    local f pid
    for f in /proc/[0-9]*/stat; do
        pid=${f#/proc/}
        pid=${pid%/stat}
        [[ $(cut -d' ' -f5 "$f" 2>/dev/null) == "$1" ]] && zm_alive "$pid" && echo "$pid"
    done
}

# zm_descendants PID: the live processes below PID (children, their children...), one a line.
zm_descendants() {
    local f pid ppid
    local -A kids=()
    for f in /proc/[0-9]*/stat; do
        pid=${f#/proc/}
        pid=${pid%/stat}
        # The fourth field; the command name (second) may hold spaces but ends with ")".
        ppid=$(sed 's/.*) [A-Za-z] \([0-9]*\).*/\1/' "$f" 2>/dev/null) || continue
        [[ -n $ppid ]] && kids[$ppid]+=" $pid"
    done
    local todo=("$1") p c
    while ((${#todo[@]})); do
        p=${todo[0]}
        todo=("${todo[@]:1}")
        for c in ${kids[$p]:-}; do
            zm_alive "$c" && echo "$c"
            todo+=("$c")
        done
    done
}

# zm_pids_under FOLDER: live processes whose executable lies inside FOLDER, one a line.
# One find for all processes: a readlink for each would take many seconds on a busy machine.
zm_pids_under() {
    local f pid
    while read -r f; do
        pid=${f#/proc/}
        pid=${pid%/exe}
        zm_alive "$pid" && echo "$pid"
    done < <(find /proc -mindepth 2 -maxdepth 2 -name exe -lname "$1/*" 2>/dev/null)
    return 0
}

# zm_wait_exit PID [SECONDS=10]: waits for PID to end; returns its exit status when it is a
# child of this shell, 127 otherwise (bash's "not a child"); fails the test when it still runs.
zm_wait_exit() {
    zm_wait_until "${2:-10}" zm_dead "$1" ||
        zm_fail "process $1 still runs after ${2:-10} s ($(_zm_process_report "$1"))"
    wait "$1" 2>/dev/null
}

# _zm_process_report PID: what a process that should have ended is doing: its threads' states
# and where in the kernel they wait, its windows, and which window has the focus.
_zm_process_report() {
    local t threads=
    for t in /proc/"$1"/task/*; do
        threads+=" $(cut -d' ' -f3 "$t/stat" 2>/dev/null)/$(cat "$t/wchan" 2>/dev/null)"
    done
    printf 'threads:%s; windows: %s; focus: %s' "$threads" "$(zm_window_names "$1")" \
        "$(xdotool getactivewindow getwindowname 2>/dev/null || echo none)"
}

# zm_wait_file PATH [SECONDS=10]: waits until PATH exists and is not empty.
zm_wait_file() {
    zm_wait_until "${2:-10}" test -s "$1" || zm_fail "no file $1 after ${2:-10} s"
}

zm_cleanup() {
    local rc=$? pid g i n
    trap - EXIT INT TERM HUP
    for ((i = 0; i < ${#ZM_EXIT_HOOKS[@]}; i += n + 1)); do
        n=${ZM_EXIT_HOOKS[i]}
        "${ZM_EXIT_HOOKS[@]:i+1:n}"
    done
    for ((i = ${#ZM_PIDS[@]} - 1; i >= 0; i--)); do zm_stop_pid "${ZM_PIDS[i]}" 3; done
    for g in "${ZM_GROUPS[@]}"; do
        if [[ -n $(zm_group_pids "$g") ]]; then
            kill -TERM -- "-$g" 2>/dev/null
            zm_wait_until 3 zm_prints "" zm_group_pids "$g" || kill -KILL -- "-$g" 2>/dev/null
        fi
    done
    # Copies of the program run only from our folders; new runs a ruler started itself too.
    for pid in $(zm_pids_under "$ZM_TMP"); do zm_stop_pid "$pid" 3; done
    if [[ ${ZM_KEEP:-} == 1 ]]; then
        zm_note "kept $ZM_TMP"
    else
        rm -rf "$ZM_TMP"
    fi
    exit "$rc"
}
trap zm_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# --- The program -----------------------------------------------------------------------------

# zm_prepare_dir [CFG_FILE]: a fresh folder holding a copy of the program and Info.txt (and
# CFG_FILE copied as Cfg.ini); sets ZM_DIR.
zm_prepare_dir() {
    [[ -x $ZMIERKA ]] || zm_fail "the program $ZMIERKA is not built (ZMIERKA names it)"
    ZM_DIR=$(zm_mktemp)
    cp "$ZMIERKA" "$ZM_DIR/zmierka" || zm_fail "cannot copy $ZMIERKA"
    local info
    info=$(dirname "$ZMIERKA")/Info.txt
    [[ -f $info ]] && cp "$info" "$ZM_DIR/"
    if (($# > 0)) && [[ -n $1 ]]; then
        cp "$1" "$ZM_DIR/Cfg.ini" || zm_fail "cannot copy the fixture $1"
    fi
}

# zm_leftovers DIR: temporary files of saves in DIR, one a line.
zm_leftovers() { find "$1" -maxdepth 1 -name 'Cfg.ini.zapis-*' -printf '%f\n'; }

# zm_launch [DIR=ZM_DIR] [VAR=VALUE...]: starts DIR/zmierka with those variables in its
# environment (output to DIR/zmierka.log); sets ZM_PID. The signals of a session's end (INT,
# HUP, TERM) are handled as by default, as in a program a desktop or a terminal starts (a
# background job of a script would start with SIGINT ignored, and an ignored signal stays
# ignored).
zm_launch() {
    local dir=${1:-$ZM_DIR}
    [[ -n ${DISPLAY:-} ]] || zm_fail "DISPLAY is not set: run the test through tests/gui/with-x.sh"
    env --default-signal=INT,HUP,TERM "${@:2}" "$dir/zmierka" </dev/null >>"$dir/zmierka.log" 2>&1 &
    ZM_PID=$!
    zm_track "$ZM_PID"
}

# zm_wait_window [PID=ZM_PID] [SECONDS=30]: waits for the visible ruler window ("Glowna") of
# PID and sets ZM_WIN.
zm_wait_window() {
    local pid=${1:-$ZM_PID} limit=${2:-30}
    zm_wait_until "$limit" _zm_window_or_end "$pid" Glowna
    ZM_WIN=$(zm_find_window "$pid" Glowna)
    [[ -n $ZM_WIN ]] && return 0
    zm_alive "$pid" || zm_fail "the program (pid $pid) exited before showing its window"
    zm_fail "no visible window \"Glowna\" of pid $pid after $limit s"
}

# _zm_window_or_end PID TITLE: PID shows the window TITLE, or has ended.
_zm_window_or_end() { zm_dead "$1" || zm_has_window "$1" "$2"; }

# zm_start_in DIR [SECONDS=30] [WHAT]: zm_launch DIR and zm_wait_window, then waits up to
# SECONDS until the ruler is painted (WHAT names the case in the failure). Sets ZM_PID, ZM_WIN.
zm_start_in() {
    zm_launch "$1"
    zm_wait_window
    zm_wait_painted "$ZM_WIN" "${2:-30}" || zm_fail "the ruler window stayed blank${3:+ ($3)}"
}

# zm_start_ruler [CFG_FILE]: zm_prepare_dir, then zm_start_in that folder. Sets ZM_DIR,
# ZM_PID and ZM_WIN.
zm_start_ruler() {
    zm_prepare_dir "$@"
    zm_start_in "$ZM_DIR"
}

# zm_windows [NAME=Glowna]: the visible windows called NAME of any process, one a line.
zm_windows() { xdotool search --onlyvisible --name "^${1:-Glowna}\$" 2>/dev/null; }

# zm_menu_windows: the open levels of a context menu, one window a line. Qt's popup windows
# carry the application's title in _NET_WM_NAME only (an empty WM_NAME), which "search
# --name" misses; message boxes, captioned with the title too, are dialogs.
zm_menu_windows() {
    local w
    for w in $(xdotool search --onlyvisible --classname '^zmierka$' 2>/dev/null); do
        [[ $(xdotool getwindowname "$w" 2>/dev/null) == Zmierka ]] || continue
        [[ $(zm_window_type "$w") == _NET_WM_WINDOW_TYPE_DIALOG ]] || echo "$w"
    done
}

# zm_menu_count: how many levels of a context menu are open.
zm_menu_count() { zm_menu_windows | wc -l; }

# zm_wait_menus N [SECONDS=10]: waits until exactly N menu levels are open.
zm_wait_menus() {
    zm_wait_until "${2:-10}" zm_prints "$1" zm_menu_count ||
        zm_fail "$(zm_menu_count) menu levels open, expected $1 (waited ${2:-10} s)"
}

# zm_focus [WIN=ZM_WIN] [WHAT]: WIN activated (brought to the front with the keyboard's
# focus), as a click on it would; fails naming WHAT (by default the window's id).
zm_focus() {
    local win=${1:-$ZM_WIN}
    timeout 10 xdotool windowactivate --sync "$win" >/dev/null 2>&1 ||
        zm_fail "cannot activate ${2:-window $win}"
}

# zm_request_close [WIN=ZM_WIN]: a user's close request (Alt+F4 through openbox) to WIN.
zm_request_close() {
    zm_focus "${1:-$ZM_WIN}"
    xdotool key alt+F4
}

# zm_wait_dialog TITLE [PID=ZM_PID]: waits for the visible window TITLE of PID, shown and
# focused; sets ZM_DLG. The failure names the windows PID does show.
zm_wait_dialog() {
    local pid=${2:-$ZM_PID}
    zm_wait_until 15 zm_has_window "$pid" "$1" ||
        zm_fail "no window \"$1\" after 15 s (windows shown: $(zm_window_names "$pid"))"
    ZM_DLG=$(zm_find_window "$pid" "$1")
    zm_wait_until 15 zm_is_active "$ZM_DLG" ||
        zm_fail "the window \"$1\" did not get the focus"
}

# zm_wait_gone TITLE [PID=ZM_PID]: waits until PID shows no window TITLE.
zm_wait_gone() {
    zm_wait_until 15 zm_not zm_has_window "${2:-$ZM_PID}" "$1" ||
        zm_fail "the window \"$1\" stayed open"
}

# zm_window_names [PID=ZM_PID]: the names of PID's visible windows, quoted, on one line.
zm_window_names() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "${1:-$ZM_PID}" --name '' 2>/dev/null); do
        printf '"%s" ' "$(xdotool getwindowname "$w" 2>/dev/null)"
    done
}

# --- Window facts ----------------------------------------------------------------------------

# zm_geometry [WIN=ZM_WIN]: "X Y W H" of the window on the screen (xwininfo's absolute
# position; with no frame decoration this is where the ruler is drawn).
zm_geometry() {
    xwininfo -id "${1:-$ZM_WIN}" 2>/dev/null | awk -F: '
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
        /^ *Width/ { w = $2 } /^ *Height/ { h = $2 }
        END { if (w == "") exit 1; printf "%d %d %d %d\n", x, y, w, h }'
}

# zm_size [WIN=ZM_WIN]: "W H" of the window.
zm_size() { zm_geometry "${1:-$ZM_WIN}" | cut -d' ' -f3,4; }

# zm_wait_geometry "X Y W H" [WIN=ZM_WIN] [SECONDS=10]: waits until the window has it.
zm_wait_geometry() {
    local want=$1 win=${2:-$ZM_WIN} limit=${3:-10}
    zm_wait_until "$limit" zm_prints "$want" zm_geometry "$win" ||
        zm_fail "window geometry is '$(zm_geometry "$win")', expected '$want' (waited $limit s)"
}

# zm_wm_state [WIN=ZM_WIN]: the atoms of _NET_WM_STATE, one a line.
zm_wm_state() {
    xprop -id "${1:-$ZM_WIN}" _NET_WM_STATE 2>/dev/null |
        sed -n 's/^_NET_WM_STATE(ATOM) = //p' | tr ',' '\n' | sed 's/^ *//; /^$/d'
}

# zm_has_wm_state ATOM [WIN=ZM_WIN]: true when _NET_WM_STATE holds ATOM.
zm_has_wm_state() { zm_wm_state "${2:-$ZM_WIN}" | grep -qx "$1"; }

# zm_xprop PROPERTY [WIN=ZM_WIN]: xprop's line for PROPERTY of the window.
zm_xprop() { xprop -id "${2:-$ZM_WIN}" "$1" 2>/dev/null; }

# --- Mouse and keyboard (xdotool) ------------------------------------------------------------
# Presses keep a short gap between down and up, as a hand does.
# Two presses of one button reach the program as a double click when they come closer than
# Qt's double-click interval, however far apart the test meant them: so every press of these
# helpers comes later than that after the last press of the same button (waiting only for
# what is left of it), unless the test asks for a double click (zm_double_click,
# zm_double_drag). A test presses buttons only through these helpers.

# zm_qt_hints: "INTERVAL_MS DISTANCE_PX", how Qt on this display tells a double click (read
# once a test by the helper qt_hints, with the test's display and environment, as the program
# reads it).
zm_qt_hints() {
    local f=$ZM_TMP/qt-hints tool=${ZM_QT_HINTS:-$ZMIERKA_BUILD/tests/qt_hints}
    if [[ ! -s $f ]]; then
        [[ -x $tool ]] || zm_fail "the helper $tool is not built (configure with -DZMIERKA_TESTS=ON)"
        timeout 60 "$tool" </dev/null >"$f.new" 2>"$f.err" &&
            [[ $(cat "$f.new") =~ ^[0-9]+\ [0-9]+$ ]] && mv "$f.new" "$f" ||
            zm_fail "$tool could not read Qt's double-click interval: $(cat "$f.new" "$f.err")"
    fi
    cat "$f"
}

# zm_double_click_ms: Qt's double-click interval on this display, in milliseconds.
zm_double_click_ms() {
    local ms
    read -r ms _ < <(zm_qt_hints)
    echo "$ms"
}

# _zm_space_press BUTTON: waits until a press of BUTTON cannot make a double click with the
# last press of that button. The press is stamped by the X server after this returns and the
# last one before its record was written, so the server sees at least this gap; 20 ms more
# for the server's whole milliseconds.
_zm_space_press() {
    local last=$ZM_TMP/last-press b t ms left
    [[ -s $last ]] || return 0
    read -r b t <"$last"
    [[ $b == "$1" ]] || return 0
    ms=$(zm_double_click_ms)
    left=$((t + (ms + 20) * 1000 - $(zm_now_us)))
    ((left > 0)) && sleep "$((left / 1000000)).$(printf '%06d' $((left % 1000000)))"
    return 0
}

# _zm_pressed BUTTON: records that BUTTON was pressed (call it once the press is made).
_zm_pressed() { printf '%s %s\n' "$1" "$(zm_now_us)" >"$ZM_TMP/last-press"; }

# zm_move X Y: pointer to screen point X,Y. (--sync waits for a motion, which never comes
# when the pointer is already there: xdotool then hangs for many seconds.)
zm_move() {
    [[ $(xdotool getmouselocation 2>/dev/null) == "x:$1 y:$2 "* ]] && return 0
    xdotool mousemove --sync "$1" "$2"
}

# zm_mouse_move X Y: pointer to X,Y as a mouse moves it (the X server tells of it as of a
# device's move; zm_move is a warp, which it tells only the windows it crosses).
zm_mouse_move() {
    "$ZMIERKA_BUILD/tests/mouse_move" "$1" "$2" || zm_fail "cannot move the pointer to $1,$2"
}

# zm_press [BUTTON=1]: press and release where the pointer is. One xdotool for both, so a
# busy machine cannot stretch the gap (starting a process can take longer than a click).
zm_press() {
    local b=${1:-1}
    _zm_space_press "$b"
    xdotool mousedown "$b" sleep 0.03 mouseup "$b"
    _zm_pressed "$b"
}

# zm_tap [BUTTON=1]: press and release together, with no gap, as a touchpad's tap sends them.
zm_tap() {
    local b=${1:-1}
    _zm_space_press "$b"
    xdotool click "$b"
    _zm_pressed "$b"
}

# zm_click X Y [BUTTON=1]: move there, press and release.
zm_click() {
    zm_move "$1" "$2"
    zm_press "${3:-1}"
}

# zm_click_in WIN X Y [BUTTON=1]: a click at client point X,Y of window WIN.
zm_click_in() {
    local x y w h
    read -r x y w h < <(zm_geometry "$1")
    zm_click $((x + $2)) $((y + $3)) "${4:-1}"
}

# zm_double_click X Y: a double click of the left button, two presses about 60 ms apart (one
# xdotool, see zm_press), well within Qt's interval (zm_double_click_ms).
zm_double_click() {
    zm_move "$1" "$2"
    _zm_space_press 1
    xdotool mousedown 1 sleep 0.03 mouseup 1 sleep 0.03 mousedown 1 sleep 0.03 mouseup 1
    _zm_pressed 1
}

# zm_drag X1 Y1 X2 Y2 [BUTTON=1]: press at X1,Y1, move in ten steps to X2,Y2, release.
zm_drag() {
    local x1=$1 y1=$2 x2=$3 y2=$4 b=${5:-1}
    zm_move "$x1" "$y1"
    _zm_space_press "$b"
    xdotool mousedown "$b"
    _zm_pressed "$b"
    _zm_drag_to "$@"
}

# zm_double_drag X1 Y1 X2 Y2: a double click at X1,Y1 whose second press is held, moved in
# ten steps to X2,Y2 and released there.
zm_double_drag() {
    zm_move "$1" "$2"
    _zm_space_press 1
    xdotool mousedown 1 sleep 0.03 mouseup 1 sleep 0.03 mousedown 1
    _zm_pressed 1
    _zm_drag_to "$@" 1
}

# _zm_drag_to X1 Y1 X2 Y2 [BUTTON=1]: with BUTTON held at X1,Y1, moves in ten steps to X2,Y2
# and releases it there. The steps are the pace of a hand; nothing waits on them.
_zm_drag_to() {
    local x1=$1 y1=$2 x2=$3 y2=$4 b=${5:-1} i steps=()
    for i in 1 2 3 4 5 6 7 8 9 10; do
        steps+=(sleep 0.02 mousemove "$((x1 + (x2 - x1) * i / 10))" "$((y1 + (y2 - y1) * i / 10))")
    done
    xdotool sleep 0.05 "${steps[@]}" sleep 0.05 mouseup "$b"
}

# zm_key KEY...: each key (xdotool names: Return, Escape, alt+F4, w...) in turn, 50 ms apart.
zm_key() {
    local k
    for k in "$@"; do
        xdotool key "$k"
        sleep 0.05
    done
}

# zm_type TEXT: types TEXT into the focused window.
zm_type() { xdotool type --delay 30 -- "$1"; }

# --- Pixels ----------------------------------------------------------------------------------

# zm_screenshot [FILE]: the whole screen, 8 bits a channel (PNG when FILE ends in .png, else
# a fast PPM in the test's folder); prints the file's path.
zm_screenshot() {
    local f=${1:-}
    if [[ -z $f ]]; then
        ZM_SHOTS=$((ZM_SHOTS + 1))
        f=$ZM_TMP/shot-$ZM_SHOTS.ppm
    fi
    case $f in
    *.ppm) import -window root -depth 8 "ppm:$f" ;;
    *) import -window root -depth 8 "$f" ;;
    esac || zm_fail "screenshot to $f failed"
    printf '%s\n' "$f"
}

# _zm_as_ppm FILE: FILE itself when it is a PPM, else a cached PPM copy of it.
_zm_as_ppm() {
    case $1 in
    *.ppm) printf '%s\n' "$1" ;;
    *)
        local c
        c=$ZM_TMP/cache-$(printf '%s' "$1" | md5sum | cut -c1-16).ppm
        if [[ ! -s $c || $1 -nt $c ]]; then
            convert "$1" -depth 8 "ppm:$c" || zm_fail "cannot read image $1"
        fi
        printf '%s\n' "$c"
        ;;
    esac
}

# zm_pixel FILE X Y: colour of screen point X,Y in a screenshot, as "RRGGBB" (upper case).
zm_pixel() {
    local ppm w hdr
    ppm=$(_zm_as_ppm "$1") || return 1
    w=$(head -c 64 "$ppm" | tr -s ' \n' '  ' | awk '{ print $2 }')
    hdr=$(head -n 3 "$ppm" | wc -c)
    od -An -v -tx1 -j "$((hdr + ($3 * w + $2) * 3))" -N3 "$ppm" | tr -d ' \n' | tr a-f A-F
    echo
}

# zm_pixel_now X Y: colour of screen point X,Y right now.
zm_pixel_now() { zm_pixel "$(zm_screenshot)" "$1" "$2"; }

# zm_region FILE X Y W H: the pixels of a rectangle of a screenshot as "x y RRGGBB" lines,
# x and y being screen coordinates, row by row. Made for awk checks.
zm_region() {
    local ppm crop
    ppm=$(_zm_as_ppm "$1") || return 1
    crop=$ZM_TMP/region.ppm
    convert "$ppm" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 "ppm:$crop" ||
        zm_fail "cannot crop $1"
    zm_ppm_pixels "$crop" | awk -v x0="$2" -v y0="$3" -v w="$4" \
        '{ printf "%d %d %02X%02X%02X\n", x0 + (NR - 1) % w, y0 + int((NR - 1) / w), $1, $2, $3 }'
}

# --- The ruler's own facts ---------------------------------------------------------------------

ZM_BG=FFFFA6  # default background (TColor 0xA6FFFF)
ZM_INK=000000 # default ticks and frame

# zm_cfg_value FILE KEY: the value of KEY in FILE (line ends CR LF or LF).
zm_cfg_value() { tr -d '\r' <"$1" | sed -n "s/^$2=//p" | head -n1; }

# zm_expect_saved X Y WHAT: ZM_DIR/Cfg.ini holds the place X,Y.
zm_expect_saved() {
    zm_expect_eq "$3: X" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" X)" "$1"
    zm_expect_eq "$3: Y" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" Y)" "$2"
}

# The context menu is driven by the captions of its entries: "Dodatki" "Lupa" is the entry
# "Lupa" in the submenu "Dodatki". The helper menu_keys turns captions into the keys that
# choose them (each level's accelerators), from the program's own menu table, so adding or
# moving an entry changes no test.

# zm_menu_keys CAPTION...: the keys that choose that entry in the open menu, one a line.
zm_menu_keys() {
    local tool=${ZM_MENU_KEYS:-$ZMIERKA_BUILD/tests/menu_keys} keys
    [[ -x $tool ]] || zm_fail "the helper $tool is not built (configure with -DZMIERKA_TESTS=ON)"
    keys=$("$tool" "$@" 2>&1) || zm_fail "no menu entry $(printf '"%s" ' "$@"): $keys"
    printf '%s\n' "$keys"
}

# zm_menu_go CAPTION...: in the open menu, chooses that entry (or opens that submenu) by
# its keys, as a person does; waits for nothing.
zm_menu_go() {
    local keys
    keys=$(zm_menu_keys "$@") || exit 1
    # shellcheck disable=SC2086 # one key a line, plain names
    zm_key $keys
}

# zm_open_menu [X Y]: a right click at screen point X,Y (by default inside the ruler WIN:
# ZM_WIN, or MENU_WIN, clear of its grip); waits until the menu is open.
zm_open_menu() {
    local x y w h
    if (($# >= 2)); then
        zm_click "$1" "$2" 3
    else
        read -r x y w h < <(zm_geometry "${MENU_WIN:-$ZM_WIN}")
        # Inside the ruler, clear of the grip, wherever it lies on the screen.
        zm_click $((x + (w > 60 ? 30 : w / 2))) $((y + (h > 60 ? 30 : h / 2))) 3
    fi
    zm_wait_menus 1
}

# zm_menu_at X Y CAPTION...: the menu opened at screen point X,Y, the entry chosen; waits
# until the menu has closed.
zm_menu_at() {
    zm_open_menu "$1" "$2"
    shift 2
    zm_menu_go "$@"
    zm_wait_menus 0
}

# zm_menu CAPTION...: the menu opened on the ruler (zm_open_menu), the entry chosen; waits
# until the menu has closed.
zm_menu() {
    zm_open_menu
    zm_menu_go "$@"
    zm_wait_menus 0
}

# --- Windows of the program: dialogs, message boxes, the window manager's actions ------------

# zm_window_type WIN: the first atom of _NET_WM_WINDOW_TYPE (e.g. _NET_WM_WINDOW_TYPE_DIALOG).
zm_window_type() {
    xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | sed -n 's/.* = \([A-Z_]*\).*/\1/p'
}

# zm_find_box [PID=ZM_PID]: PID's visible message box (a dialog captioned "Zmierka").
zm_find_box() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "${1:-$ZM_PID}" --name '^Zmierka$' 2>/dev/null); do
        [[ $(zm_window_type "$w") == _NET_WM_WINDOW_TYPE_DIALOG ]] && { echo "$w"; return 0; }
    done
    return 0
}

# zm_wait_box [PID=ZM_PID] [SECONDS=15]: waits for a message box with the focus; sets BOX.
zm_wait_box() {
    local pid=${1:-$ZM_PID} limit=${2:-15}
    zm_wait_until "$limit" _zm_box_or_end "$pid"
    zm_alive "$pid" || zm_fail "the program ended instead of showing a message box"
    BOX=$(zm_find_box "$pid")
    [[ -n $BOX ]] || zm_fail "no message box after $limit s"
    zm_wait_until "$limit" zm_is_active "$BOX" ||
        zm_fail "the message box did not get the focus"
}

# _zm_box_or_end PID: PID shows a message box, or has ended.
_zm_box_or_end() { [[ -n $(zm_find_box "$1") ]] || zm_dead "$1"; }

# zm_wait_no_box [PID=ZM_PID] [SECONDS=15]
zm_wait_no_box() {
    zm_wait_until "${2:-15}" zm_prints "" zm_find_box "${1:-$ZM_PID}" ||
        zm_fail "a message box is still open after ${2:-15} s"
}

# zm_stacking: the managed windows from the bottom to the top, as decimal ids, one a line.
zm_stacking() {
    xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed 's/.*# //' | tr ',' '\n' |
        while read -r w; do [[ -n $w ]] && printf '%d\n' "$w"; done
}

# zm_check_above UPPER LOWER WHAT: UPPER is stacked above LOWER.
zm_check_above() {
    local order up=-1 low=-1 i=0 w
    order=$(zm_stacking)
    for w in $order; do
        [[ $w == "$1" ]] && up=$i
        [[ $w == "$2" ]] && low=$i
        i=$((i + 1))
    done
    ((up >= 0 && low >= 0 && up > low)) ||
        zm_fail "$3: window $1 is not above window $2 (stacking: $(echo $order))"
}

# zm_check_centred WIN WHAT: the window's client area is centred on the 1024x768 screen.
zm_check_centred() {
    local x y w h
    read -r x y w h < <(zm_geometry "$1")
    local cx=$((2 * x + w - 1024)) cy=$((2 * y + h - 768))
    ((cx >= -2 && cx <= 2 && cy >= -2 && cy <= 2)) ||
        zm_fail "$2: window at $x,$y ${w}x$h is not centred on the screen"
}

# zm_wm_state_name WIN: Normal, Iconic or Withdrawn (WM_STATE).
zm_wm_state_name() {
    xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: *//p'
}

# zm_viewable WIN: the window is mapped and shown.
zm_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# zm_minimise WIN: the window manager minimises WIN (what its minimise button does), and the
# window's state really changed, however briefly: WM_STATE was rewritten at least twice (to
# iconic and back; a restore can be so quick that both reads of it say "Normal").
zm_minimise() {
    local spy=$ZM_TMP/wm_state.$1
    xprop -spy -id "$1" WM_STATE >"$spy" 2>/dev/null &
    local spy_pid=$!
    # Its first line says it watches: a change before that would go unseen.
    zm_wait_until 10 test -s "$spy" || zm_fail "xprop -spy on window $1 printed nothing in 10 s"
    local after
    after=$(($(grep -c 'window state' "$spy") + 2))
    xdotool windowminimize "$1"
    zm_wait_until 10 _zm_state_changed "$spy" "$after" ||
        zm_fail "window $1 was never minimised"
    kill "$spy_pid" 2>/dev/null
    wait "$spy_pid" 2>/dev/null
}

# _zm_state_changed SPY_FILE COUNT: the spy saw the iconic state, or COUNT states in all.
_zm_state_changed() { grep -q Iconic "$1" || (($(grep -c 'window state' "$1") >= $2)); }

# _zm_normal_shown WIN: WIN is in the normal state and viewable.
_zm_normal_shown() { [[ $(zm_wm_state_name "$1") == Normal ]] && zm_viewable "$1"; }

# zm_check_shown WIN WHAT [SECONDS=10]: WIN is (back) in the normal state and viewable.
zm_check_shown() {
    zm_wait_until "${3:-10}" _zm_normal_shown "$1" ||
        zm_fail "$2: window $1 is $(zm_wm_state_name "$1"), not shown again"
}

# zm_caption_button WIN close|maximise|minimise: clicks that button of openbox's title bar
# (the default theme: 16-pixel buttons at the right end of a bar above the client area).
zm_caption_button() {
    local x y w h dx
    read -r x y w h < <(zm_geometry "$1")
    case $2 in
    close) dx=10 ;;
    maximise) dx=26 ;;
    minimise) dx=42 ;;
    *) zm_fail "no caption button $2" ;;
    esac
    zm_click $((x + w - dx)) $((y - 11))
}

# zm_exit_by_menu [PID=ZM_PID]: "Wyjście" from the ruler's menu; waits for the end, which
# must come with exit status 0 (when PID is a child of this shell).
zm_exit_by_menu() {
    local pid=${1:-$ZM_PID} rc
    zm_menu "Wyjście"
    zm_wait_until 10 zm_dead "$pid" ||
        zm_fail "the ruler still runs 10 s after \"Wyjście\" ($(_zm_process_report "$pid"); a box \"Zmierka\" is an error, e.g. settings it could not save)"
    wait "$pid" 2>/dev/null
    rc=$?
    ((rc == 0 || rc == 127)) || zm_fail "exit status $rc after \"Wyjście\""
}

# zm_expect_polish_dialogs [PID=ZM_PID]: "Konfiguracja" from the ruler's menu (ruler ZM_WIN);
# its first colour panel, at (168,96), opens Qt's colour dialog with its Polish title "Wybierz
# kolor"; Escape closes it and "Anuluj" (the button bar at (8,232), the button at (80,1) in it)
# the settings dialog.
zm_expect_polish_dialogs() {
    local pid=${1:-$ZM_PID} konfig
    zm_menu Konfiguracja
    zm_wait_dialog Konfiguracja "$pid"
    konfig=$ZM_DLG
    zm_click_in "$konfig" $((168 + 24)) $((96 + 8))
    zm_wait_dialog 'Wybierz kolor' "$pid"
    zm_key Escape
    zm_wait_gone 'Wybierz kolor' "$pid"
    zm_click_in "$konfig" $((8 + 80 + 32)) $((232 + 1 + 11))
    zm_wait_gone Konfiguracja "$pid"
}
