#!/usr/bin/env bash
# The ruler one can see and click through, in a real window under openbox:
#  - untouched, the ruler looks as it always did, has no opacity property, and an old
#    Cfg.ini (or none) comes out of a session byte for byte as before;
#  - without a compositor the opacity entries are disabled (choosing one does nothing) and so
#    is the key P; under one (xcompmgr) "Dodatki" → "Przezroczystość" sets the window's
#    _NET_WM_WINDOW_OPACITY, the screen shows the ruler blended with what is under it, P steps
#    through the values, and the choice is saved and restored;
#  - "Przenikanie kliknięć": a drag on the body reaches the window under the ruler (which is
#    the pointer's window there) and does not move the ruler; the grip still resizes (and is
#    the ruler's again at its new corner, also after a turn); its right click opens the menu,
#    which turns the mode off.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

FIXTURES=$ZMIERKA_SRC/tests/fixtures/gui

# opacity_value: the ruler's _NET_WM_WINDOW_OPACITY (0xFFFFFFFF is opaque) in whole per cent,
# or "none". (Qt keeps a widget's opacity in 8 bits until its window exists: 75 % set before
# is 0xBFBFBFBF, after 0xBFFFFFFF.)
opacity_value() {
    local v
    v=$(zm_xprop _NET_WM_WINDOW_OPACITY "$ZM_WIN" | sed -n 's/.* = \([0-9]*\)$/\1/p')
    if [[ -n $v ]]; then echo $(((v * 100 + 2147483647) / 4294967295)); else echo none; fi
}

# expect_opacity VALUE WHAT: waits until the ruler's property is VALUE.
expect_opacity() {
    zm_wait_until 5 zm_prints "$1" opacity_value ||
        zm_fail "$2: _NET_WM_WINDOW_OPACITY is $(opacity_value), expected $1"
}

# toplevel WIN: the window's top-level ancestor (the window manager's frame around a
# client), in decimal; the root window is its own.
toplevel() {
    local w=$1 parent root
    root=$(printf '%d' "$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')")
    while :; do
        ((w == root)) && break
        parent=$(printf '%d' "$(xwininfo -tree -id "$w" 2>/dev/null | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')")
        ((parent == root || parent == 0)) && break
        w=$parent
    done
    echo "$w"
}

# pointer_window X Y: the top-level window under screen point X,Y as the X server has it (it
# skips the parts of windows their input shape leaves out).
pointer_window() {
    zm_move "$1" "$2"
    toplevel "$(xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^WINDOW=//p')"
}

# expect_pointer_window X Y WIN WHAT: the pointer at X,Y is over WIN (its top-level frame).
expect_pointer_window() {
    local want
    want=$(toplevel "$3")
    zm_wait_until 3 zm_prints "$want" pointer_window "$1" "$2" ||
        zm_fail "$4: the window under $1,$2 is $(pointer_window "$1" "$2"), expected $want"
}

# blended X Y BX BY PERCENT: the screen at X,Y is the ruler's background at PERCENT over the
# colour at BX,BY (within 2 of 255 a channel).
blended() {
    local shot got bg i want d
    shot=$(zm_screenshot)
    got=$(zm_pixel "$shot" "$1" "$2")
    bg=$(zm_pixel "$shot" "$3" "$4")
    for i in 0 2 4; do
        want=$(((16#${ZM_BG:i:2} * $5 + 16#${bg:i:2} * (100 - $5)) / 100))
        d=$((16#${got:i:2} - want))
        ((d >= -2 && d <= 2)) || return 1
    done
}

# grip_menu CAPTION...: the menu opened by a right click on the ruler's grip (its
# bottom-right 10x10 square), that entry chosen; waits until the menu has closed.
grip_menu() {
    local x y w h
    read -r x y w h < <(zm_geometry)
    zm_menu_at $((x + w - 5)) $((y + h - 5)) "$@"
}

# --- Untouched: the picture, no property, the file as before ---------------------------------
zm_start_ruler
zm_wait_geometry "387 364 250 40"
expect_opacity none "default ruler"
shot=$(zm_screenshot)
# The documented picture is the ruler at (40, 30) on a desktop-like background.
mismatch=$(diff <(zm_region "$shot" 387 364 250 40 | cut -d' ' -f3) \
    <(zm_region "$ZMIERKA_SRC/docs/zmierka.png" 40 30 250 40 | cut -d' ' -f3) | grep -c '^<')
zm_expect_eq "pixels of the default ruler unlike docs/zmierka.png" "$mismatch" 0
zm_exit_by_menu
new_file=$'[Cfg]\r\nPierwszaSkala=1\r\nDrugaSkala=0\r\nPozioma=1\r\nZablokuj=0\r\nX=387\r\nY=364\r\nSzerokosc=250\r\nWysokosc=40\r\n'
zm_expect_eq "Cfg.ini made by an untouched ruler" "$(cat "$ZM_DIR/Cfg.ini"; echo .)" "$new_file."
# A file of every key of the ruler and the appearance, with a comment and a section of its own.
old_file=$ZM_TMP/old.ini
printf '%s\r\n' '; mine' '[Cfg]' PierwszaSkala=0 DrugaSkala=1 Pozioma=0 Zablokuj=0 X=50 Y=60 \
    Szerokosc=60 Wysokosc=700 Odleglosc1=3 Odleglosc2=15 Dlugosc1=5 Dlugosc2=12 OdlegloscLiczb=30 \
    Kolor1=255 Kolor2=0 KolorLiczb=0 KolorTla=16777215 KolorRamki=0 'CzcionkaName=Arial' \
    CzcionkaHeight=-13 '[Inne]' 'a=b' >"$old_file"
for fixture in "$FIXTURES/zablokowana.ini" "$old_file"; do
    zm_start_ruler "$fixture"
    zm_exit_by_menu
    zm_check "$fixture changed by a session that changed nothing" cmp -s "$fixture" "$ZM_DIR/Cfg.ini"
done

# --- Opacity without a compositor: nothing to choose ------------------------------------------
zm_start_ruler
zm_open_menu 400 370
zm_menu_go Dodatki Przezroczystość
zm_wait_menus 3
# "75 %", its own key in the open submenu: disabled, the menus stay open.
keys=$(zm_menu_keys Dodatki Przezroczystość "75 %") || exit 1
zm_key "${keys##*$'\n'}"
zm_key Escape Escape Escape
zm_wait_menus 0
zm_focus "$ZM_WIN" "the ruler"
zm_key p
# A move by the keyboard after P: when it shows, P has been handled.
zm_key Right
zm_wait_geometry "388 364 250 40"
expect_opacity none "disabled entry and P without a compositor"

# --- Under a compositor --------------------------------------------------------------------------
xcompmgr </dev/null >"$ZM_TMP/xcompmgr.log" 2>&1 &
zm_track $!
# It owns _NET_WM_CM_S0 through a window it names after itself.
zm_wait_until 10 xdotool search --name '^xcompmgr$' >/dev/null 2>&1 ||
    zm_fail "xcompmgr did not start"
zm_menu Dodatki Przezroczystość "50 %"
expect_opacity 50 "50 %"
# Half the light yellow ruler, half what lies under it (the compositor's own background, the
# colour just below the ruler).
zm_wait_until 5 blended 500 400 500 420 50 ||
    zm_fail "the ruler at 50 % shows $(zm_pixel_now 500 400) over $(zm_pixel_now 500 420)"
zm_menu Dodatki Przezroczystość "90 %"
expect_opacity 90 "90 %"
zm_focus "$ZM_WIN" "the ruler"
zm_key p
expect_opacity 75 "P from 90 %: 75 %"
zm_key p p
expect_opacity 25 "P twice more: 25 %"
zm_key p
expect_opacity 100 "P from 25 %: opaque again"
zm_wait_until 5 zm_prints "$ZM_BG" zm_pixel_now 500 400 || zm_fail "the opaque ruler is not light yellow"
zm_menu Dodatki Przezroczystość "75 %"
expect_opacity 75 "75 %"
zm_exit_by_menu
zm_expect_eq "Nieprzezroczystosc saved" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" Nieprzezroczystosc)" 75
zm_launch
zm_wait_window
expect_opacity 75 "75 % at the next start"
zm_exit_by_menu

# --- Clicks through the body ----------------------------------------------------------------------
# A window under the ruler that logs the pointer events it gets.
xev -geometry 400x200+300+300 -name 'pod linijka' -event button </dev/null >"$ZM_TMP/xev.log" 2>&1 &
zm_track $!
zm_wait_until 10 zm_shown 'pod linijka' ||
    zm_fail "no window under the ruler"
under=$(zm_windows 'pod linijka' | head -n1)
zm_start_ruler
zm_wait_geometry "387 364 250 40"
expect_pointer_window 500 384 "$ZM_WIN" "the ruler's body before"
zm_menu Dodatki "Przenikanie kliknięć"
expect_pointer_window 500 384 "$under" "the body lets the pointer through"
zm_drag 500 384 560 420
zm_wait_until 3 grep -q ButtonRelease "$ZM_TMP/xev.log" ||
    zm_fail "the window under the ruler got no click"
zm_expect_eq "the ruler after a drag on its body" "$(zm_geometry)" "387 364 250 40"
expect_pointer_window 632 399 "$ZM_WIN" "the grip is still the ruler's"
# The grip resizes; the new corner is the grip, the old one lets the pointer through.
zm_drag 632 399 682 399
zm_wait_geometry "387 364 300 40"
expect_pointer_window 682 399 "$ZM_WIN" "the grip at the new corner"
expect_pointer_window 632 399 "$under" "the old corner"
# Turned from the grip's menu: the grip follows to the corner of the turned ruler.
grip_menu Kierunek Pionowy
zm_wait_geometry "387 364 40 300"
expect_pointer_window 422 659 "$ZM_WIN" "the grip of the turned ruler"
expect_pointer_window 407 500 "$under" "the body of the turned ruler"
grip_menu Kierunek Poziomy
zm_wait_geometry "387 364 300 40"
# Kept over a new start ("Wyjście" from the grip's menu).
grip_menu "Wyjście"
zm_wait_exit "$ZM_PID" 10
zm_expect_eq "PrzenikanieKlikniec saved" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" PrzenikanieKlikniec)" 1
zm_launch
zm_wait_window
zm_wait_geometry "387 364 300 40"
expect_pointer_window 500 384 "$under" "the body after a new start"
# The grip's menu turns it off: the body is the ruler's again and a drag moves it.
grip_menu Dodatki "Przenikanie kliknięć"
expect_pointer_window 500 384 "$ZM_WIN" "the body after the mode is off"
zm_drag 500 384 520 394
zm_wait_geometry "407 374 300 40"
zm_exit_by_menu
zm_expect_eq "PrzenikanieKlikniec saved off" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" PrzenikanieKlikniec)" 0

zm_note "passed"
