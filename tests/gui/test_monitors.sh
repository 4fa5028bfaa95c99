#!/usr/bin/env bash
# Two monitors side by side (Xorg's dummy driver: ZM_X_SERVER=dummy, a 2048x768 screen, two
# outputs of 1024x768), the left one with a physical size (1024 pixels over 260 mm: 100 per
# inch, as xrandr --setmonitor gives it), the right one reporting none (0 mm: Qt would take the
# whole X screen's 541 mm for its 1024 pixels). Millimetres are counted from the size of the monitor under the ruler, 96 per inch
# where it reports none (not the whole X screen's size, as Qt hands it over), PikseliNaCal
# when Cfg.ini sets it; the magnifier stays on the monitor holding most of the ruler, also
# when the ruler's middle is past that monitor's edge; the edges are found across both.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

xrandr --addmode DUMMY1 1024x768 &&
    xrandr --output DUMMY0 --mode 1024x768 --pos 0x0 --output DUMMY1 --mode 1024x768 --pos 1024x0 &&
    xrandr --setmonitor LEWY 1024/260x768/195+0+0 DUMMY0 >/dev/null &&
    xrandr --setmonitor PRAWY 1024/0x768/0+1024+0 DUMMY1 >/dev/null ||
    zm_fail "cannot set the two monitors"
monitors() { xrandr --listmonitors | sed -n 's/^ *[0-9]*: *[+*]*\([A-Z0-9]*\) \([0-9]*\/[0-9]*x[0-9]*\/[0-9]*+[0-9]*+[0-9]*\).*/\1 \2/p' | sort | tr '\n' ' '; }
zm_expect_eq "the monitors" "$(monitors)" "LEWY 1024/260x768/195+0+0 PRAWY 1024/0x768/0+1024+0 "

# expect_copied TEXT: Ctrl+C on the ruler puts TEXT on the clipboard.
expect_copied() {
    zm_focus "$ZM_WIN" "the ruler"
    zm_key ctrl+c
    zm_wait_until 5 zm_prints "$1" zm_clipboard || zm_fail "copied '$(zm_clipboard)', expected '$1'"
}

# measure X EXTRA WANT WHAT: a ruler at X,100 with the readout in millimetres (and the keys in
# EXTRA), the pointer 130 pixels along it: the reading is WANT.
measure() {
    local cfg=$ZM_TMP/mm.ini
    printf '[Cfg]\r\nX=%d\r\nY=100\r\nOdczytKursora=1\r\nJednostkaOdczytu=2\r\n%s' "$1" "$2" >"$cfg"
    zm_start_ruler "$cfg"
    zm_wait_geometry "$1 100 250 40"
    zm_mouse_move $(($1 + 130)) 300
    expect_copied "$3"
    zm_note "$4: $3"
    zm_exit_by_menu
}

measure 100 "" "33 mm" "on the left monitor, from its size"       # 130 * 260 / 1024
measure 1100 "" "34,4 mm" "on the right monitor, at 96 per inch"   # 130 * 25.4 / 96
measure 1100 $'PikseliNaCal=127\r\n' "26 mm" "on the right monitor, PikseliNaCal"
# Across both, mostly on the left one.
measure 880 "" "33 mm" "across both, mostly on the left monitor"

# The magnifier beside a ruler past the right monitor's (and the screen's) right edge: the
# ruler's middle is on no monitor, most of what is shown on the right one.
cfg=$ZM_TMP/lupa.ini
printf '[Cfg]\r\nX=1900\r\nY=100\r\nSzerokosc=400\r\nLupa=1\r\n' >"$cfg"
zm_start_ruler "$cfg"
zm_wait_geometry "1900 100 400 40"
zm_wait_until 5 zm_has_window "$ZM_PID" Lupa || zm_fail "the magnifier did not show"
LUPA=$(zm_find_window "$ZM_PID" Lupa)
read -r lx ly lw lh < <(zm_geometry "$LUPA")
((lx >= 1024 && lx + lw <= 2048 && ly + lh <= 768)) ||
    zm_fail "the magnifier at $lx,$ly ($lw x $lh), not on the right monitor beside the ruler"
zm_exit_by_menu

# The edges across both monitors: a white box from x 950 to 1149 (200 pixels, half on each),
# shown pixel for pixel, and a ruler under it with the edges on.
convert -size 400x200 'xc:#EFEFEF' -fill white -draw 'rectangle 100,50 299,149' \
    "$ZM_TMP/box.png" || zm_fail "cannot make the box"
"$ZMIERKA_BUILD/tests/show_picture" "$ZM_TMP/box.png" 850 300 >"$ZM_TMP/box.out" 2>&1 &
zm_track $!
zm_wait_until 10 grep -qx ready "$ZM_TMP/box.out" || zm_fail "the box did not show"
cfg=$ZM_TMP/edges.ini
printf '[Cfg]
X=1000
Y=520
Szerokosc=400
Krawedzie=1
' >"$cfg"
zm_start_ruler "$cfg"
zm_wait_geometry "1000 520 400 40"
zm_mouse_move 1000 400
expect_copied "200 px (w poprzek 100)"
zm_exit_by_menu
zm_note "passed"
