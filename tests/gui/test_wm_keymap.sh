#!/usr/bin/env bash
# The window manager's keys through a keymap change, in a real window under openbox with the
# configuration every display of ours gives it: the first key on the display is Alt+F4 on a
# ruler, pressed right after a keymap change while openbox is held busy (stopped, or held at
# its first key grab when it takes its grabs back after the change), and the ruler closes and
# saves. An openbox that drops its key grabs on a keymap change and takes them back one by
# one would let such an Alt+F4 reach the ruler as a plain key, and nothing would close.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

hold_lib=$ZMIERKA_BUILD/tests/hold_grab.so
[[ -f $hold_lib ]] || zm_fail "the helper $hold_lib is not built (configure with -DZMIERKA_TESTS=ON)"
command -v xkbcomp >/dev/null || zm_fail "xkbcomp is not installed (package x11-xkb-utils)"
# The server's keymap as it is, loaded back to make a keymap change without a key.
keymap=$ZM_TMP/keymap.xkb
xkbcomp -xkb "$DISPLAY" "$keymap" >/dev/null 2>&1 && [[ -s $keymap ]] ||
    zm_fail "xkbcomp could not read the keymap of $DISPLAY"

# openbox again, with our displays' configuration, and the helper that can hold it at a grab.
config=$ZM_TMP/openbox-rc.xml
zm_openbox_config "$config"
hold=$ZM_TMP/hold-grab
old_wm=${ZM_WM_PID:-0} old_check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)
ZM_HOLD_GRAB=$hold LD_PRELOAD=$hold_lib setsid openbox --replace --sm-disable \
    --config-file "$config" </dev/null >"$ZM_TMP/openbox.log" 2>&1 &
wm=$!
zm_track "$wm"
# release_wm: lets a held or stopped openbox go on.
release_wm() {
    rm -f "$hold"
    kill -CONT "$wm" 2>/dev/null
}
zm_on_exit release_wm
# taken_over: the new openbox has ended, or has taken over: the one before has gone and it has
# named its own check window.
taken_over() {
    local check
    zm_dead "$wm" && return 0
    zm_alive "$old_wm" && return 1
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)
    [[ $check == *'window id'* && $check != "$old_check" ]]
}
zm_wait_until 15 taken_over
zm_alive "$wm" && ! zm_alive "$old_wm" ||
    zm_fail "openbox did not take over the display: $(tail -3 "$ZM_TMP/openbox.log")"

# desktops: how many desktops openbox says there are.
desktops() { xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | sed -n 's/.* = //p'; }

# answered N: openbox is held at a key grab, or it has made N desktops.
answered() { [[ -e $hold.held || $(desktops) == "$1" ]]; }

for round in 1 2; do
    zm_start_ruler
    zm_focus "$ZM_WIN" "the ruler in round $round"
    zm_wait_until 10 zm_is_active "$ZM_WIN" ||
        zm_fail "round $round: the ruler did not get the focus"
    # A keymap change, then a request openbox answers after it: either openbox stops at a key
    # grab (it takes its grabs back), or it has handled the change without one.
    : >"$hold"
    rm -f "$hold.held"
    n=$(desktops)
    xkbcomp "$keymap" "$DISPLAY" >/dev/null 2>&1 || zm_fail "round $round: xkbcomp could not load the keymap"
    xdotool set_num_desktops $((n + 1))
    zm_wait_until 10 answered $((n + 1)) ||
        zm_fail "round $round: openbox answered nothing after the keymap change"
    if [[ -e $hold.held ]]; then
        zm_note "round $round: openbox takes its key grabs back after a keymap change; held at the first"
        xdotool key alt+F4
        rm -f "$hold"
    else
        rm -f "$hold"
        kill -STOP "$wm"
        xdotool key alt+F4
        kill -CONT "$wm"
    fi
    zm_wait_exit "$ZM_PID" 10
    zm_check "round $round: Cfg.ini saved by the close" test -s "$ZM_DIR/Cfg.ini"
done
zm_note "passed"
