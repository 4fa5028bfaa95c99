#!/usr/bin/env bash
# The clipboard at the end, with the real program in a real window under openbox and a
# clipboard manager of the test's own (tests/gui/tools/clip_manager):
# - a manager that never answers: a ruler that owns the clipboard (Ctrl+C on the readout or
#   the magnifier) still ends at once at SIGTERM, Alt+F4 and "Wyjście", without Qt's long wait
#   for the manager (Qt says so on standard error when it gives that wait up);
# - a working manager: the copied text is still on the clipboard after the ruler has ended.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

manager_tool=$ZMIERKA_BUILD/tests/clip_manager
[[ -x $manager_tool ]] || zm_fail "the test tool $manager_tool is not built"
stuck="Unable to receive an event from the clipboard manager"

# start_manager deaf|working: the manager, once it owns CLIPBOARD_MANAGER; sets MANAGER and
# MANAGER_OUT (what it printed).
start_manager() {
    MANAGER_OUT=$(mktemp "$ZM_TMP/manager.XXXXXX")
    "$manager_tool" "$1" </dev/null >"$MANAGER_OUT" 2>&1 &
    MANAGER=$!
    zm_track "$MANAGER"
    zm_wait_until 10 grep -qx ready "$MANAGER_OUT" ||
        zm_fail "the $1 clipboard manager did not start: $(cat "$MANAGER_OUT")"
}

stop_manager() {
    zm_stop_pid "$MANAGER" 3
}

# copied: the clipboard holds something other than what start_copying put there first.
copied() {
    local now
    now=$(timeout 5 xclip -selection clipboard -o 2>/dev/null)
    [[ -n $now && $now != nic ]]
}

# start_copying CFG_LINES: a ruler with those lines in its Cfg.ini, focused, that has put
# something on the clipboard with Ctrl+C; sets COPIED to what it put there.
start_copying() {
    local cfg=$ZM_TMP/cfg.ini
    printf '[Cfg]\r\nX=100\r\nY=100\r\n%s' "$1" >"$cfg"
    zm_start_ruler "$cfg"
    zm_wait_geometry "100 100 250 40"
    zm_move 180 300
    zm_focus "$ZM_WIN" "the ruler"
    # Empty first, so the copy is seen to arrive.
    printf 'nic' | xclip -selection clipboard -i
    # A key pressed before the focus has settled on a busy machine is lost: pressed again then.
    local _
    for _ in 1 2 3; do
        timeout 3 xdotool windowactivate --sync "$ZM_WIN" >/dev/null 2>&1
        zm_key ctrl+c
        zm_wait_until 5 copied && break
    done
    copied || zm_fail "Ctrl+C put nothing on the clipboard (focus: $(xdotool getactivewindow getwindowname 2>/dev/null))"
    COPIED=$(xclip -selection clipboard -o 2>/dev/null)
}

# end_by HOW: ends the ruler (term, altf4 or menu: "Wyjście") and waits for it; the bound of
# the wait only catches a hang. Sets TOOK, the milliseconds from the request to the end.
end_by() {
    local t0 x y
    case $1 in
    term)
        t0=$(zm_now_us)
        kill -TERM "$ZM_PID"
        ;;
    altf4)
        zm_focus "$ZM_WIN" "the ruler"
        t0=$(zm_now_us)
        xdotool key alt+F4
        ;;
    menu)
        read -r x y _ <<<"$(zm_geometry)"
        zm_click $((x + 30)) $((y + 20)) 3
        zm_wait_menus 1
        t0=$(zm_now_us)
        xdotool key y
        ;;
    esac
    zm_wait_exit "$ZM_PID" 20
    zm_expect_eq "exit status after $1" "$?" 0
    TOOK=$((($(zm_now_us) - t0) / 1000))
    if grep -qF "$stuck" "$ZM_DIR/zmierka.log"; then
        zm_fail "ended by $1 after $TOOK ms, through Qt's wait for the clipboard manager: $(cat "$ZM_DIR/zmierka.log")"
    fi
}

readout=$'OdczytKursora=1\r\n'
magnifier=$'Lupa=1\r\n'

# --- A manager that never answers -----------------------------------------------------------------
start_manager deaf
times=()
for how in term altf4 menu; do
    start_copying "$readout"
    end_by "$how"
    times+=("$how $TOOK ms")
done
start_copying "$magnifier"
end_by term
times+=("magnifier's copy, term $TOOK ms")
stop_manager
zm_note "deaf clipboard manager: ended after ${times[*]}"

# --- A working manager keeps the text -------------------------------------------------------------
for c in "readout term" "magnifier altf4"; do
    read -r what how <<<"$c"
    start_manager working
    if [[ $what == readout ]]; then start_copying "$readout"; else start_copying "$magnifier"; fi
    end_by "$how"
    zm_wait_until 5 grep -qxF "saved $COPIED" "$MANAGER_OUT" ||
        zm_fail "$what: the manager did not get '$COPIED': $(cat "$MANAGER_OUT")"
    zm_expect_eq "$what: the clipboard after the ruler ended" \
        "$(timeout 5 xclip -selection clipboard -o 2>/dev/null)" "$COPIED"
    stop_manager
    zm_note "working manager, $what's copy ended by $how after $TOOK ms: the clipboard holds '$COPIED'"
done
