#!/usr/bin/env bash
# The pointer's readout in a real window: with it off (as it starts) the ruler's picture and
# an untouched Cfg.ini stay exactly as they were; K turns it on and a red hairline stands at
# the pointer's column, over the ruler or off it; Ctrl+C copies the reading, Space marks point
# A and the reading becomes the distance, Escape lets A go; the menu "Dodatki" reaches the
# entry and the units by the keyboard; at a desktop factor of 2 the logical pixels are
# halves of the device pixels. The pointer is moved as a mouse moves it.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

RED=FF0000
# red_columns SHOT Y X0 W: the columns of row Y from X0 on (W of them) that are the
# readout's red, on one line.
red_columns() {
    zm_region "$1" "$3" "$2" "$4" 1 | awk -v red="$RED" '$3 == red { printf "%s%d", (n++ ? " " : ""), $1 } END { print "" }'
}

# red_columns_now Y X0 W: red_columns of the screen as it is now.
red_columns_now() { red_columns "$(zm_screenshot)" "$@"; }

# wait_hairlines COLUMNS [WHAT]: waits until the ruler's row 35 (under the reading's cell, no
# ticks there) has red exactly in COLUMNS ("" for none).
wait_hairlines() {
    local x y w _
    read -r x y w _ < <(zm_geometry)
    zm_wait_until 5 zm_prints "$1" red_columns_now $((y + 35)) "$x" "$w" ||
        zm_fail "${2:-hairlines}: red at columns '$(red_columns_now $((y + 35)) "$x" "$w")', expected '$1'"
}

# expect_copied TEXT: Ctrl+C on the ruler puts TEXT on the clipboard.
expect_copied() {
    zm_focus "$ZM_WIN" "the ruler"
    zm_key ctrl+c
    zm_wait_until 5 zm_prints "$1" zm_clipboard || zm_fail "copied '$(zm_clipboard)', expected '$1'"
}

# --- Off, as a ruler starts: the picture and the file stay as they were -------------------------
zm_start_ruler
zm_wait_geometry "387 364 250 40"
before=$(zm_screenshot)
# The pointer over the ruler, beside it and far off it; then a round trip through the menu,
# which the ruler answers after anything a move could have asked it to paint.
zm_mouse_move 450 384
zm_mouse_move 500 300
zm_mouse_move 10 10
zm_open_menu
zm_key Escape
zm_wait_menus 0
after=$(zm_screenshot)
zm_expect_eq "the default ruler's picture after the pointer moved" \
    "$(zm_region "$after" 387 364 250 40 | md5sum)" "$(zm_region "$before" 387 364 250 40 | md5sum)"
zm_expect_eq "red on the default ruler" "$(red_columns "$after" 399 387 250)" ""
zm_menu "Wyjście"
zm_wait_exit "$ZM_PID" 10
cfg=$ZM_DIR/Cfg.ini
for key in OdczytKursora JednostkaOdczytu PikseliNaCal KolorOdczytu Krawedzie TolerancjaKrawedzi; do
    grep -qi "^$key=" "$cfg" && zm_fail "a ruler that never used the readout wrote $key"
done
cp "$cfg" "$ZM_TMP/first.ini"
zm_start_in "$ZM_DIR"
zm_menu "Wyjście"
zm_wait_exit "$ZM_PID" 10
cmp -s "$cfg" "$ZM_TMP/first.ini" || zm_fail "an untouched Cfg.ini changed at the second close"

# --- K: the hairline at the pointer's column, off the ruler and over it ----------------------------
zm_start_in "$ZM_DIR"
zm_wait_geometry "387 364 250 40"
zm_mouse_move 487 300 # 100 pixels along, above the ruler
zm_focus "$ZM_WIN" "the ruler"
zm_key k
wait_hairlines 487 "pointer above the ruler"
expect_copied "100 px"
zm_mouse_move 442 394 # over the ruler, 55 along
wait_hairlines 442 "pointer over the ruler"
expect_copied "55 px"
# Past the far end: no hairline, the reading still counts.
zm_mouse_move 700 100
wait_hairlines "" "pointer past the ruler's end"
expect_copied "313 px"
# A click off the ruler is not taken by it (nothing grabs the pointer): the ruler stays where
# it is and goes on following.
zm_click 700 100
zm_mouse_move 487 300
wait_hairlines 487 "after a click elsewhere"
zm_expect_eq "the ruler after a click elsewhere" "$(zm_geometry)" "387 364 250 40"
# A pointer another program warps (of which the X server tells nobody) is followed too.
zm_move 600 300
wait_hairlines 600 "pointer warped"
zm_mouse_move 487 300
wait_hairlines 487 "pointer back"

# --- Two points ---------------------------------------------------------------------------------
zm_focus "$ZM_WIN" "the ruler"
zm_key space # A at 100 along
zm_mouse_move 517 340
wait_hairlines "487 517" "point A and the pointer"
expect_copied "50 px (wzdłuż 30, w poprzek 40, kąt -53,1°)"
zm_focus "$ZM_WIN" "the ruler"
zm_key Escape
wait_hairlines 517 "after Escape"
expect_copied "130 px"

# --- The readout's commands in the menu: where the right button was pressed -------------------
# readout_command X STEPS: the menu opened by the right button at X on the ruler, the pointer
# then taken off the ruler and the menu, and the entry STEPS below "Odczyt kursora" in
# "Dodatki" chosen by the keyboard (the commands have their keys, no accelerators).
readout_command() {
    zm_open_menu "$1" 380
    zm_mouse_move 100 100
    zm_menu_go Dodatki
    local i
    for ((i = 0; i < $2; i++)); do zm_key Down; done
    zm_key Return
    zm_wait_menus 0
}
readout_command 447 2 # "Zaznacz punkt A"
wait_hairlines 447 "point A chosen from the menu"
readout_command 517 4 # "Kopiuj odczyt" (below "Usuń punkt A", enabled now)
zm_wait_until 5 zm_prints "70 px (wzdłuż 70, w poprzek 0, kąt 0°)" zm_clipboard ||
    zm_fail "copied from the menu '$(zm_clipboard)'"
readout_command 447 3 # "Usuń punkt A"
wait_hairlines "" "point A let go from the menu"

# --- The menu "Dodatki" by the keyboard ---------------------------------------------------------
# Millimetres from the screen's size as the X server has it: Xvfb's one monitor reports no
# size of its own (Qt would count 96 per inch), but it covers the whole screen, whose size the
# server knows (its -dpi).
mm=$(xdpyinfo | sed -n 's/^ *dimensions: *1024x768 pixels (\([0-9]*\)x[0-9]* millimeters).*/\1/p')
[[ $mm =~ ^[0-9]+$ ]] && ((mm > 0)) || zm_fail "the X server says no size of its screen: '$mm'"
zm_menu Dodatki Jednostka Milimetry
zm_mouse_move 517 340
expect_copied "$(awk -v mm="$mm" 'BEGIN { printf "%.1f", 130 * mm / 1024 }' | sed 's/\.0$//; s/\./,/') mm"
zm_menu Dodatki Jednostka "Procent długości"
zm_mouse_move 512 340
expect_copied "50 %"
zm_menu Dodatki "Odczyt kursora" # off
wait_hairlines "" "readout turned off from the menu"
zm_menu "Wyjście"
zm_wait_exit "$ZM_PID" 10
zm_expect_eq "Cfg.ini JednostkaOdczytu" "$(zm_cfg_value "$cfg" JednostkaOdczytu)" 3
grep -qi "^OdczytKursora=" "$cfg" && zm_fail "OdczytKursora written though it is off as by default"

# --- Logical pixels at a desktop factor of 2, the readout on from the file ------------------------
printf '[Cfg]\r\nX=100\r\nY=100\r\nOdczytKursora=1\r\nJednostkaOdczytu=1\r\nPikseliNaCal=127\r\n' >"$cfg"
zm_mouse_move 140 50
QT_SCALE_FACTOR=2 zm_launch
zm_wait_window
zm_wait_geometry "100 100 250 40"
wait_hairlines 140 "at factor 2: the scale stays in device pixels"
expect_copied "20 px log."
zm_menu Dodatki Jednostka Milimetry
zm_mouse_move 200 50
expect_copied "20 mm" # 100 device pixels at 127 per inch
zm_menu "Wyjście"
zm_wait_exit "$ZM_PID" 10

zm_note "passed"
