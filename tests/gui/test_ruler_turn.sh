#!/usr/bin/env bash
# A turn or a new length keeps the ruler's top-left corner where it was, in a real window under
# openbox, also when the new size runs past the screen's edge or is larger than the screen
# (openbox pushes a window that grows past the edge with its corner kept back onto the screen).
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# ruler CFG: a ruler started from this Cfg.ini text (printf format).
ruler() {
    zm_prepare_dir
    # shellcheck disable=SC2059
    printf "$1" >"$ZM_DIR/Cfg.ini"
    zm_start_in "$ZM_DIR"
}

# turn X Y EXPECTED: a double click at screen point X,Y; the ruler ends as EXPECTED.
turn() {
    zm_double_click "$1" "$2"
    zm_wait_geometry "$3"
}

# Turned to 800 high on a 768-high screen, and back.
ruler '[Cfg]\r\nX=100\r\nY=100\r\nSzerokosc=800\r\nWysokosc=40\r\n'
zm_wait_geometry "100 100 800 40"
turn 300 120 "100 100 40 800"
turn 120 300 "100 100 800 40"
turn 300 120 "100 100 40 800"
zm_stop_pid "$ZM_PID"

# Turned to 800 wide at x = 900 on a 1024-wide screen.
ruler '[Cfg]\r\nPozioma=0\r\nX=900\r\nY=100\r\nSzerokosc=40\r\nWysokosc=800\r\n'
zm_wait_geometry "900 100 40 800"
turn 910 300 "900 100 800 40"
turn 910 120 "900 100 40 800"
zm_stop_pid "$ZM_PID"

# Larger than the screen (3000 long, docked on a wide display and brought here).
ruler '[Cfg]\r\nX=100\r\nY=300\r\nSzerokosc=3000\r\nWysokosc=40\r\n'
zm_wait_geometry "100 300 3000 40"
turn 300 320 "100 300 40 3000"
turn 120 500 "100 300 3000 40"

# "Ustaw długość" on a vertical ruler: 900 high from y = 100 runs past the bottom edge.
turn 300 320 "100 300 40 3000"
zm_stop_pid "$ZM_PID"
ruler '[Cfg]\r\nPozioma=0\r\nX=100\r\nY=100\r\nSzerokosc=40\r\nWysokosc=250\r\n'
zm_wait_geometry "100 100 40 250"
zm_menu "Ustaw długość"
zm_wait_dialog 'Długość'
zm_key End BackSpace BackSpace BackSpace
zm_type 900
zm_click_in "$ZM_DLG" $((8 + 1 + 28)) $((48 + 1 + 12)) # "OK"
zm_wait_gone 'Długość'
zm_wait_geometry "100 100 40 900"
# Saved where it is.
zm_exit_by_menu
for kv in X=100 Y=100 Szerokosc=40 Wysokosc=900 Pozioma=0; do
    zm_expect_eq "Cfg.ini ${kv%%=*}" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" "${kv%%=*}")" "${kv#*=}"
done

zm_note "passed"
