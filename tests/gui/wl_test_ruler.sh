#!/usr/bin/env bash
# The ruler as a layer surface under each compositor, checked by what shows on the screen: it
# shows at the place Cfg.ini gives, at its own size (no compositor's minimum); a drag moves it
# by exactly the drag's distance, and it follows the pointer while the button is held; a click
# gives it the keys, and an arrow moves it by a pixel; its grip sizes it, a double click turns
# it about its top-left corner; a dialog from its menu shows and goes with Escape, leaving it
# as it was; "Wyjście" saves its place and size, and the next start shows it there; docked at
# the top it covers the output's top edge, above a full-screen window. Then, in a session of
# two outputs: a ruler on the second one shows exactly where Cfg.ini says, a drag takes it
# onto the first, and its place is saved in the desktop's coordinates.
. "$(dirname "${BASH_SOURCE[0]}")/lib-wayland.sh"

# The fixture's frame colour (KolorRamki 0x7010E0, Cfg.ini's blue-green-red order): its pixels'
# box is the ruler's outline, exactly, also on the black desktop.
frame=E01070
body=$ZM_BG
menu_frame=959595 # the context menu's outline (Qt's Fusion style)
dialog_face=EFEFEF

# start [KEY=VALUE...]: a ruler of the fixture's colours from a Cfg.ini with those keys.
start() {
    local cfg=$ZM_TMP/cfg.ini line
    printf '[Cfg]\r\nKolorRamki=7344352\r\n' >"$cfg"
    for line in "$@"; do printf '%s\r\n' "$line" >>"$cfg"; done
    zm_prepare_dir "$cfg"
    zm_wl_launch
}

# _ruler_is X Y W H: a fresh screenshot shows the ruler's outline at exactly that box and its
# body inside it (the box seen is left in ZM_WL_BOX).
_ruler_is() {
    local shot
    shot=$(zm_wl_screenshot)
    ZM_WL_BOX=$(zm_wl_box "$shot" "$frame") || return 1
    [[ $ZM_WL_BOX == "$*" ]] &&
        [[ $(zm_wl_box "$shot" "$body") == "$(($1 + 1)) $(($2 + 1)) $(($3 - 2)) $(($4 - 2))" ]]
}

# expect_ruler WHAT X Y W H: waits until the ruler shows at that box; fails naming WHAT.
expect_ruler() {
    local what=$1
    shift
    zm_wait_until 10 _ruler_is "$@" ||
        zm_fail "$what: the ruler shows at ${ZM_WL_BOX:-no place} (outline x y w h), expected $*"
    X=$1 Y=$2 W=$3 H=$4
}

# drag PX PY DX DY WHAT: the left button pressed at point PX,PY of the ruler, moved by DX,DY in
# ten steps and released; halfway, with the button held, the ruler has followed the pointer
# by half of it, and at the end by all of it, keeping its size.
drag() {
    local px=$1 py=$2 dx=$3 dy=$4 what=$5 i
    local x0=$X y0=$Y
    zm_wl_session
    zm_wl_send move $((x0 + px)) $((y0 + py)) down
    for i in 1 2 3 4 5 6 7 8 9 10; do
        zm_wl_send move $((x0 + px + dx * i / 10)) $((y0 + py + dy * i / 10))
        ((i == 5)) && expect_ruler "$what, halfway with the button held" \
            $((x0 + dx / 2)) $((y0 + dy / 2)) "$W" "$H"
    done
    zm_wl_send up
    zm_wl_session_end
    expect_ruler "$what, released" $((x0 + dx)) $((y0 + dy)) "$W" "$H"
}

# grip DX DY W H WHAT: the grip (the ruler's bottom-right 10x10 corner) dragged by DX,DY from 5
# pixels inside the corner; halfway the ruler is already sized by half of it, and at the end
# it is W by H at its old top-left corner.
grip() {
    local dx=$1 dy=$2 w=$3 h=$4 what=$5 i
    local x0=$((X + W - 5)) y0=$((Y + H - 5)) w0=$W h0=$H
    zm_wl_session
    zm_wl_send move "$x0" "$y0" down
    for i in 1 2 3 4 5 6 7 8 9 10; do
        zm_wl_send move $((x0 + dx * i / 10)) $((y0 + dy * i / 10))
        ((i == 5)) && expect_ruler "$what, halfway with the button held" \
            "$X" "$Y" $((w0 + dx / 2)) $((h0 + dy / 2))
    done
    zm_wl_send up
    zm_wl_session_end
    expect_ruler "$what, released" "$X" "$Y" "$w" "$h"
}

# menu X Y CAPTION...: a right click at X,Y opens the context menu with its corner there; the
# entry is chosen by its keys (each level's accelerator, from the program's menu table).
menu() {
    local x=$1 y=$2 keys
    shift 2
    zm_wl_click "$x" "$y" right
    zm_wait_until 10 _menu_at "$x" "$y" ||
        zm_fail "no context menu at $x,$y after a right click there (menu outline seen: ${ZM_WL_BOX:-none})"
    keys=$(zm_menu_keys "$@") || exit 1
    # shellcheck disable=SC2086 # one plain key name a line
    zm_wl_key $keys
}

# _menu_at X Y: a menu's outline shows with its top-left corner at X,Y.
_menu_at() {
    ZM_WL_BOX=$(zm_wl_box "$(zm_wl_screenshot)" "$menu_frame") &&
        [[ $ZM_WL_BOX == "$1 $2 "* ]]
}

# quit X Y: "Wyjście" from the menu opened at X,Y on the ruler; the program ends with status 0.
quit() {
    menu "$1" "$2" Wyjście
    zm_wait_until 10 zm_dead "$ZM_PID" ||
        zm_fail "the ruler still runs 10 s after \"Wyjście\" (a box or a dialog on the screen is an error)"
    wait "$ZM_PID"
    zm_expect_eq "exit status after \"Wyjście\"" "$?" 0
}

# expect_saved KEY=VALUE...: ZM_DIR/Cfg.ini holds those values.
expect_saved() {
    local kv
    for kv in "$@"; do
        zm_expect_eq "Cfg.ini ${kv%%=*}" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" "${kv%%=*}")" "${kv#*=}"
    done
}

# --- Two outputs: a session of its own (run below by the one-output part) ----------------------
if [[ ${1:-} == two-outputs ]]; then
    zm_expect_eq "the outputs" "$(zm_wl_outputs)" \
        $'HEADLESS-1 0 0 1024 768\nHEADLESS-2 1024 0 1024 768'
    start X=1100 Y=100
    expect_ruler "a ruler stored on the second output" 1100 100 250 40
    # Across the outputs' border, wholly onto the first output and back: its margins count
    # from the corner of the output it was made on, wherever they take it.
    drag 60 20 -200 100 "a drag across the outputs' border"
    drag 100 20 -600 -150 "a drag onto the first output"
    drag 100 20 1000 300 "a drag back onto the second output"
    quit $((X + 30)) $((Y + 20))
    expect_saved X=1300 Y=350 Szerokosc=250 Wysokosc=40
    zm_wl_launch
    expect_ruler "started again on the second output" 1300 350 250 40
    exit 0
fi

zm_expect_eq "the outputs" "$(zm_wl_outputs)" "HEADLESS-1 0 0 1024 768"

# --- Its place and size from Cfg.ini; drags -------------------------------------------------------
start X=123 Y=45
expect_ruler "a ruler stored at 123,45" 123 45 250 40
# Start point in the ruler and the drag's distance; each drag starts where the last one ended.
drags=(
    "60 20 100 50"
    "160 30 -100 -50"
    "10 5 -120 300"
    "239 35 120 -300"
    "100 20 0 -45"
    "100 20 0 45"
)
for d in "${drags[@]}"; do
    read -r px py dx dy <<<"$d"
    drag "$px" "$py" "$dx" "$dy" "a drag by $dx,$dy from $px,$py"
done
zm_expect_eq "after the drags there and back" "$X $Y" "123 45"

# --- Keys, once the ruler is clicked: an arrow moves it a pixel, with Shift ten ---------------------
# A click (the pointer moved onto the ruler, pressed and released) moves nothing.
zm_wl_click $((X + 150)) $((Y + 25))
keys=("Right 1 0" "Down 0 1" "Left -1 0" "Up 0 -1" "Right 1 0" "Down 0 1" "shift+Right 10 0"
    "shift+Left -10 0")
for k in "${keys[@]}"; do
    read -r key kx ky <<<"$k"
    zm_wl_key "$key"
    expect_ruler "after $key" $((X + kx)) $((Y + ky)) "$W" "$H"
done
zm_expect_eq "after the keys" "$X $Y" "124 46"

# --- The grip sizes it; a double click turns it about its top-left corner -----------------------------
grip 150 0 400 40 "the grip dragged 150 to the right"
zm_wl_double_click $((X + 200)) $((Y + 20))
expect_ruler "a double click on the horizontal ruler" 124 46 40 400
zm_wl_double_click $((X + 20)) $((Y + 300))
expect_ruler "a double click on the vertical ruler" 124 46 400 40

# --- A dialog from the menu shows and goes with Escape; the ruler stays -------------------------------
menu $((X + 250)) $((Y + 20)) "Ustaw długość"
zm_wl_wait_box "$dialog_face"
read -r dx dy dw dh <<<"$ZM_WL_BOX"
((dw >= 150 && dh >= 50)) || zm_fail "the length dialog's face is only ${dw}x$dh"
((dx >= 0 && dy >= 0 && dx + dw <= 1024 && dy + dh <= 768)) ||
    zm_fail "the length dialog's face $ZM_WL_BOX is not wholly on the output"
read -r _ _ _ _ n < <("$ZM_COLOR_BOX" "$(zm_wl_screenshot)" "$dialog_face")
((n * 2 >= dw * dh)) || zm_fail "only $n pixels of the dialog's ${dw}x$dh face show"
zm_wl_wait_gone "$menu_frame"
zm_wl_key Escape
zm_wl_wait_gone "$dialog_face"
expect_ruler "after the dialog" 124 46 400 40
zm_check "the ruler ended with the dialog" zm_alive "$ZM_PID"

# --- "Wyjście" saves the place and size; the next start shows it there ---------------------------------
quit $((X + 300)) $((Y + 20))
expect_saved X=124 Y=46 Szerokosc=400 Wysokosc=40 Pozioma=1
zm_wl_launch
expect_ruler "started again" 124 46 400 40

# --- Docked at the top, above a full-screen window ------------------------------------------------------
menu $((X + 320)) $((Y + 20)) Wyrównaj Góra
expect_ruler "docked at the top" 0 0 1024 40
# A small picture stretched over a full-screen window: its colour covers the output when the
# window is full screen (or, under sway, tiled over it: sway tells which).
green=30C050
picture=$ZM_TMP/green.png
convert -size 64x48 "xc:#$green" "$picture" || zm_fail "cannot make the picture"
"$ZMIERKA_BUILD/tests/show_picture" --fullscreen "$picture" 0 0 >"$ZM_TMP/picture.out" \
    2>"$ZM_TMP/picture.err" &
zm_track $!
# The pointer off the ruler's row, where a compositor may draw it.
zm_wl_move 1023 767
zm_wl_wait_box "$green" 15 0 40 1024 728
if [[ $ZM_COMPOSITOR == sway ]]; then
    mode=$(swaymsg -t get_tree | awk '/"fullscreen_mode"/ { m = $2 }
        /"app_id": "show_picture"/ { sub(",", "", m); print m }')
    zm_expect_eq "sway's full-screen mode of the picture's window" "$mode" 1
fi
expect_ruler "docked, over a full-screen window" 0 0 1024 40
quit 500 20
expect_saved X=0 Y=0 Szerokosc=1024 Wysokosc=40
# The window under it covers the whole output.
zm_wl_wait_box "$green" 15 0 0 1024 768

# --- Two outputs ---------------------------------------------------------------------------------
bash "$ZMIERKA_SRC/tests/gui/with-wayland.sh" --compositor "$ZM_COMPOSITOR" --outputs 2 \
    bash "${BASH_SOURCE[0]}" two-outputs
rc=$?
((rc == 0)) || {
    echo "FAIL [$ZM_TEST_NAME]: the part with two outputs failed (status $rc)" >&2
    exit 1
}
zm_note "passed"
