#!/usr/bin/env bash
# Start-up and closing in a real window under openbox: with no Cfg.ini a 250x40 ruler centred
# on the 1024x768 screen; with a Cfg.ini the stored place and size; no taskbar entry and kept
# above; "Wyjście" from the context menu (a right click, then its key) writes the eight keys and ends
# the program, and the next start comes back where the ruler was left.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

FIXTURES=$ZMIERKA_SRC/tests/fixtures/gui
KEYS=(PierwszaSkala DrugaSkala Pozioma Zablokuj X Y Szerokosc Wysokosc)

check_state() { # WHAT: no taskbar entry, above the others
    zm_check "$1: _NET_WM_STATE lacks SKIP_TASKBAR ($(zm_wm_state | tr '\n' ' '))" \
        zm_has_wm_state _NET_WM_STATE_SKIP_TASKBAR
    zm_check "$1: _NET_WM_STATE lacks ABOVE ($(zm_wm_state | tr '\n' ' '))" \
        zm_has_wm_state _NET_WM_STATE_ABOVE
}

# --- No Cfg.ini: the default ruler, centred; closing writes all eight keys ---------------------
zm_start_ruler
zm_wait_geometry "387 364 250 40"
check_state "default ruler"
[[ ! -e $ZM_DIR/Cfg.ini ]] || zm_fail "Cfg.ini written at start-up"
zm_exit_by_menu
cfg=$ZM_DIR/Cfg.ini
zm_wait_file "$cfg" 2
zm_expect_eq "first line of the new Cfg.ini" "$(head -n1 "$cfg" | tr -d '\r')" "[Cfg]"
expected=(1 0 1 0 387 364 250 40)
for i in "${!KEYS[@]}"; do
    zm_expect_eq "Cfg.ini ${KEYS[i]}" "$(zm_cfg_value "$cfg" "${KEYS[i]}")" "${expected[i]}"
done
zm_expect_eq "keys in Cfg.ini, in order" \
    "$(tr -d '\r' <"$cfg" | sed -n 's/=.*//p' | tr '\n' ' ')" "${KEYS[*]} "

# --- Stored place and size, horizontal and vertical ---------------------------------------------
while read -r fixture want; do
    zm_start_ruler "$FIXTURES/$fixture"
    zm_wait_geometry "$want"
    check_state "$fixture"
    zm_stop_pid "$ZM_PID" 3
done <<'EOF'
pozioma_600x60.ini 120 90 600 60
pionowa_40x600.ini 700 50 40 600
EOF

# --- Moved, closed, started again: back where it was left ----------------------------------------
zm_start_ruler "$FIXTURES/pozioma_600x60.ini"
zm_wait_geometry "120 90 600 60"
zm_drag 300 110 400 310
zm_wait_geometry "220 290 600 60"
zm_exit_by_menu
cfg=$ZM_DIR/Cfg.ini
for kv in X=220 Y=290 Szerokosc=600 Wysokosc=60 Pozioma=1 Zablokuj=0; do
    zm_expect_eq "Cfg.ini ${kv%%=*} after the move" "$(zm_cfg_value "$cfg" "${kv%%=*}")" "${kv#*=}"
done
# The fixture's lines stay Windows lines.
zm_check "Cfg.ini lost its CR LF line ends" grep -q $'^X=220\r$' "$cfg"
zm_launch
zm_wait_window
zm_wait_geometry "220 290 600 60"
check_state "restarted ruler"
# A close request from the window manager (Alt+F4) saves and ends the program too.
zm_drag 300 300 250 250
zm_wait_geometry "170 240 600 60"
zm_request_close
zm_wait_exit "$ZM_PID" 10
zm_expect_eq "Cfg.ini X after Alt+F4" "$(zm_cfg_value "$cfg" X)" 170
zm_expect_eq "Cfg.ini Y after Alt+F4" "$(zm_cfg_value "$cfg" Y)" 240

zm_note "passed"
