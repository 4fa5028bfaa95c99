#!/usr/bin/env bash
# The additions on the ruler as a layer surface: "Przezroczystość" blends it with what lies
# under it (the surface's alpha, no compositor check); "Przenikanie kliknięć" lets a click on
# its body through to the window below while its grip still sizes it; the readout follows the
# pointer over the ruler (and only there: Wayland tells of it nowhere else); the magnifier and
# the edges, which would read the screen, stay off, their keys doing nothing.
. "$(dirname "${BASH_SOURCE[0]}")/lib-wayland.sh"

body=FFFFA6 # the ruler's own colour
red=FF0000  # the readout's hairline

# start CFG_LINES...: a ruler from a Cfg.ini of those lines, painted.
start() {
    local cfg=$ZM_TMP/cfg-$RANDOM.ini line
    printf '[Cfg]\r\n' >"$cfg"
    for line in "$@"; do printf '%s\r\n' "$line" >>"$cfg"; done
    zm_prepare_dir "$cfg"
    zm_wl_launch
}

# near EXPECTED SEEN: each channel within 2 levels.
near() {
    local i e s
    for i in 0 2 4; do
        e=$((16#${1:i:2})) s=$((16#${2:i:2}))
        ((e - s <= 2 && s - e <= 2)) || return 1
    done
}

# pixel_is X Y RRGGBB: the screen's pixel there is that colour (within 2 levels).
pixel_is() { near "$3" "$(zm_wl_pixel_now "$1" "$2")"; }

# quit X Y: "Wyjście" from the context menu opened on the ruler at X,Y (clicked first: the keys
# come to a layer surface once it is clicked), then the program ends.
quit() {
    zm_wl_click "$1" "$2"
    zm_wl_click "$1" "$2" right
    zm_wl_key y
    zm_wait_until 10 zm_dead "$ZM_PID" || zm_fail "the ruler still runs 10 s after \"Wyjście\""
}

# --- See-through: half the ruler's colour over the black desktop ---------------------------
start X=100 Y=100 Nieprzezroczystosc=50
# Alpha 128 of 255 over black: each channel times 128/255.
blend=$(printf '%02X%02X%02X' $((255 * 128 / 255)) $((255 * 128 / 255)) $((166 * 128 / 255)))
zm_wait_until 15 pixel_is 105 135 "$blend" ||
    zm_fail "the half see-through ruler's body is $(zm_wl_pixel_now 105 135) at 105,135, expected $blend (its colour $body half over black)"
zm_check "nothing of the ruler's full colour shows" _zm_wl_no_colour "$body"
quit 105 135

# --- Click-through: the body lets clicks to the window below; the grip still sizes it -------
face=2080E0
picture=$ZM_TMP/picture.png
convert -size 160x100 "xc:#$face" "$picture" || zm_fail "cannot make the picture"
zm_wl_show_picture "$picture"
out=$ZM_WL_PICTURE_OUT
zm_wl_wait_box "$face"
read -r px py _ _ <<<"$ZM_WL_BOX"
# The ruler across the picture's lower half, its right end (and grip) past the picture.
rx=$((px - 20)) ry=$((py + 50))
start X=$rx Y=$ry PrzenikanieKlikniec=1
zm_wait_until 15 pixel_is $((rx + 5)) $((ry + 35)) "$body" || zm_fail "the ruler did not show at $rx,$ry"
zm_wl_click $((px + 60)) $((py + 70))
zm_wait_until 10 grep -qx "press 60 70 left" "$out" ||
    zm_fail "a click on the ruler's body did not reach the window below (it printed: $(tr '\n' '|' <"$out"))"
# The grip: its last pixel, dragged 50 to the right, makes the ruler 300 long.
zm_wl_drag $((rx + 248)) $((ry + 38)) $((rx + 298)) $((ry + 38))
zm_wait_until 10 pixel_is $((rx + 290)) $((ry + 35)) "$body" ||
    zm_fail "the grip did not make the ruler longer (at $((rx + 290)),$((ry + 35)): $(zm_wl_pixel_now $((rx + 290)) $((ry + 35))))"
quit $((rx + 295)) $((ry + 36)) # on the grip: the body lets clicks through
zm_expect_eq "the length saved" "$(grep -a -o 'Szerokosc=[0-9]*' "$ZM_DIR/Cfg.ini")" "Szerokosc=300"

# --- The readout over the ruler; the magnifier and the edges off ---------------------------
start X=100 Y=400 OdczytKursora=1
zm_wait_until 15 pixel_is 105 435 "$body" || zm_fail "the ruler did not show at 100,400"
zm_wl_click 200 435 # the keys come after a click
# The hairline is looked at above the pointer, which Qt draws with a cursor of its own.
zm_wait_until 10 pixel_is 200 410 "$red" ||
    zm_fail "no readout hairline at the pointer (200,410 is $(zm_wl_pixel_now 200 410))"
zm_wl_move 250 435
zm_wait_until 10 pixel_is 250 410 "$red" ||
    zm_fail "the readout did not follow the pointer to 250 (250,410 is $(zm_wl_pixel_now 250 410))"
zm_wl_key l e
quit 150 435
cfg=$(cat "$ZM_DIR/Cfg.ini")
[[ $cfg != *Lupa=* && $cfg != *Krawedzie=* ]] ||
    zm_fail "L or E changed something where the screen cannot be read: $(tr '\r\n' ' |' <<<"$cfg")"
