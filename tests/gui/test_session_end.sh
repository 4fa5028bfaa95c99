#!/usr/bin/env bash
# The ends of a session, in a real window under openbox: a logout or a shutdown (SIGTERM), a
# terminal going away (SIGHUP) and Ctrl+C (SIGINT) close the ruler as a user's close does, so
# the place and size set since the start are saved, also while a dialog is open; a save that
# cannot be written is told on standard error and the program ends anyway (nobody is there to
# answer a box); a request during the start, while a start-up box waits, ends the program
# with nothing saved; and when the X server goes away, the state is saved on the way out.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The program is started with the three signals handled as by default (zm_launch).

# moved_ruler DX DY: a fresh default ruler dragged by DX,DY.
moved_ruler() {
    zm_prepare_dir
    zm_start_in "$ZM_DIR"
    zm_wait_geometry "387 364 250 40"
    zm_drag 450 384 $((450 + $1)) $((384 + $2))
    zm_wait_geometry "$((387 + $1)) $((364 + $2)) 250 40"
}

# --- Each signal saves and ends the program --------------------------------------------------------
dx=0
for sig in TERM HUP INT; do
    dx=$((dx + 40))
    moved_ruler "$dx" -100
    kill -"$sig" "$ZM_PID"
    zm_wait_exit "$ZM_PID" 10
    rc=$?
    zm_expect_eq "exit status after SIG$sig" "$rc" 0
    zm_expect_saved $((387 + dx)) 264 "saved at SIG$sig"
done

# --- While a dialog is open --------------------------------------------------------------------------
moved_ruler -200 200
zm_menu Konfiguracja
zm_wait_dialog Konfiguracja
kill -TERM "$ZM_PID"
zm_wait_exit "$ZM_PID" 10
zm_expect_saved 187 564 "saved at SIGTERM with the settings dialog open"

# --- A file that cannot be written: told on standard error, and the end comes anyway ------------------
zm_prepare_dir
mkdir "$ZM_DIR/Cfg.ini"
zm_start_in "$ZM_DIR"
kill -TERM "$ZM_PID"
zm_wait_exit "$ZM_PID" 10
[[ -z $(zm_find_box "$ZM_PID") ]] || zm_fail "a box was shown at SIGTERM"
grep -qF "zmierka: Unable to write to $ZM_DIR/Cfg.ini." "$ZM_DIR/zmierka.log" ||
    zm_fail "no word of the refused save on standard error: $(cat "$ZM_DIR/zmierka.log")"

# --- During the start, with a box waiting for an answer: the end, with nothing saved ----------------
zm_prepare_dir
printf '[Cfg]\r\nOdleglosc1=abc\r\n' >"$ZM_DIR/Cfg.ini"
before=$(cat "$ZM_DIR/Cfg.ini")
zm_launch
zm_wait_box
kill -TERM "$ZM_PID"
zm_wait_exit "$ZM_PID" 10
zm_expect_eq "exit status after SIGTERM at the start-up box" "$?" 0
zm_expect_eq "Cfg.ini after SIGTERM at the start-up box" "$(cat "$ZM_DIR/Cfg.ini")" "$before"

# --- The X server goes away ----------------------------------------------------------------------------
xdir=$(zm_mktemp)
ZM_XVFB_PID=''
ZM_WM_PID=''
zm_start_virtual_display "$xdir"
zm_on_exit zm_stop_virtual_display
outer_display=$DISPLAY
export DISPLAY=$ZM_VDISPLAY
moved_ruler 100 100
kill -KILL "$ZM_WM_PID" "$ZM_XVFB_PID"
zm_wait_exit "$ZM_PID" 10
export DISPLAY=$outer_display
zm_expect_saved 487 464 "saved when the X server went away"

zm_note "passed"
