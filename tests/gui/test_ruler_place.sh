#!/usr/bin/env bash
# Where the ruler is, in a real window under openbox, over many fresh starts (right after the
# first show Qt can believe a wrong place): docking straight after the start always moves it;
# the place saved is the ruler's own, when it is ended early in its start-up, when the X
# server goes away and while the window manager is replaced; arrow keys pressed as fast as xdotool can send them move it by exactly
# as much as they say.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# end_by_term: SIGTERM, and the program ends with status 0.
end_by_term() {
    kill -TERM "$ZM_PID"
    zm_wait_exit "$ZM_PID" 10
    zm_expect_eq "exit status after SIGTERM" "$?" 0
}

# --- Docking straight after the start ------------------------------------------------------------
# Started docked at the bottom: Qt may believe the fresh ruler at (0,0), the dock's target.
docked=$ZM_TMP/docked.ini
printf '[Cfg]\r\nX=0\r\nY=728\r\nSzerokosc=1024\r\nWysokosc=40\r\n' >"$docked"
for run in 1 2 3 4 5 6 7 8 9 10; do
    zm_start_ruler "$docked"
    zm_wait_geometry "0 728 1024 40"
    zm_menu Wyrównaj Góra
    zm_wait_geometry "0 0 1024 40"
    end_by_term
    zm_expect_saved 0 0 "start $run: the docked ruler's place"
done

# --- Ended early in its start-up -----------------------------------------------------------------
# At moments from before the window shows to after it is painted: the file keeps the place
# the ruler was put at (or, ended before it was shown, the one it was to be put at).
placed=$ZM_TMP/placed.ini
printf '[Cfg]\r\nX=300\r\nY=200\r\n' >"$placed"
for ms in 20 40 50 60 65 70 75 80 85 90 95 100 110 120 140 160 200 300; do
    zm_prepare_dir "$placed"
    zm_launch
    sleep "0.$(printf '%03d' "$ms")" # a moment of the start-up, not a wait for an effect
    kill -TERM "$ZM_PID"
    # Status 143 when the signal came before the program took it over: nothing saved then.
    zm_wait_exit "$ZM_PID" 10
    zm_expect_saved 300 200 "SIGTERM ${ms} ms after the start"
done

# --- The X server goes away ------------------------------------------------------------------------
# A ruler never moved since its start: its own place is the one it was put at.
outer_display=$DISPLAY
ZM_XVFB_PID='' ZM_WM_PID=''
zm_on_exit zm_stop_virtual_display
# A display of its own for a ruler shown at its stored place, 300,200.
placed_ruler_on_new_display() {
    zm_start_virtual_display "$(zm_mktemp)"
    export DISPLAY=$ZM_VDISPLAY
    zm_prepare_dir "$placed"
    zm_start_in "$ZM_DIR"
    zm_wait_geometry "300 200 250 40"
}
for run in 1 2 3 4 5 6; do
    placed_ruler_on_new_display
    kill -KILL "$ZM_WM_PID" "$ZM_XVFB_PID"
    zm_wait_exit "$ZM_PID" 10
    zm_stop_virtual_display
    export DISPLAY=$outer_display
    zm_expect_saved 300 200 "run $run: saved when the X server went away"
done

# --- Ended while another window manager takes over -------------------------------------------------
# The old one gives the window back to the root, the new one takes it into its frame: the
# place the server reports meanwhile is a passing one.
for ms in 0 20 50 100 200; do
    placed_ruler_on_new_display
    setsid openbox --replace </dev/null >/dev/null 2>&1 &
    zm_track $!
    sleep "0.$(printf '%03d' "$ms")" # a moment of the change, not a wait for an effect
    end_by_term
    zm_stop_virtual_display
    export DISPLAY=$outer_display
    zm_expect_saved 300 200 "SIGTERM ${ms} ms into a change of window manager"
done

# --- Arrow keys as fast as they come ---------------------------------------------------------------
# keys N KEY DELAY: KEY pressed N times, DELAY ms apart, in one go.
keys() {
    local k=() i
    for ((i = 0; i < $1; i++)); do k+=("$2"); done
    xdotool key --delay "$3" "${k[@]}"
}
zm_start_ruler
zm_wait_geometry "387 364 250 40"
zm_focus "$ZM_WIN" "the ruler"
keys 100 Left 0
zm_wait_geometry "287 364 250 40"
keys 100 Down 1
zm_wait_geometry "287 464 250 40"
keys 20 shift+Right 0
zm_wait_geometry "487 464 250 40"
keys 20 shift+Up 1
zm_wait_geometry "487 264 250 40"
end_by_term
zm_expect_saved 487 264 "after the keys"

zm_note "passed"
