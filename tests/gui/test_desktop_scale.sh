#!/usr/bin/env bash
# Every kind of window at the desktop's scale, as a person sees it: the same session run at
# factor 1 and at factor 2 (QT_SCREEN_SCALE_FACTORS=2, as KDE hands it to Qt programs), every
# window measured on the screen. At 2 the menu and its submenu, a message box, Qt's colour
# and font dialogs and the program's own three dialogs are twice as large (as in a Qt program
# with Qt's scaling on), while the ruler still counts device pixels: 250 by 40, a tick every
# 2 pixels. The menu grows too under QT_SCALE_FACTOR=2 and under the X server's Xft.dpi of
# 192. The About box's links grow once with the box, at 2 and at 144 dpi (Xft.dpi 144).
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

declare -A SIZE   # kind@session -> "W H"
declare -A TICKS  # session -> the ticks' columns along one row
declare -A DIGITS # session -> rows the numbers take

# start SESSION [VAR=VALUE...]: a fresh ruler started with those variables, its numbers red
# (to tell them from the black ticks).
start() {
    local session=$1
    shift
    printf '[Cfg]\r\nKolorLiczb=255\r\n' >"$ZM_TMP/red.ini"
    zm_prepare_dir "$ZM_TMP/red.ini"
    zm_launch "$ZM_DIR" "$@"
    zm_wait_window
    zm_wait_painted "$ZM_WIN" 10 || zm_fail "$session: the ruler stayed blank"
}

# measure_menus SESSION: the menu and the "Kierunek" submenu.
measure_menus() {
    zm_open_menu
    local menu w
    menu=$(zm_menu_windows)
    SIZE[menu@$1]=$(zm_size "$menu")
    zm_menu_go Kierunek
    zm_wait_menus 2
    for w in $(zm_menu_windows); do [[ $w == "$menu" ]] || SIZE[submenu@$1]=$(zm_size "$w"); done
    zm_key Escape Escape
    zm_wait_menus 0
}

# blue_box SHOT X Y W H: "W H" of the bounding box of the link-blue pixels in that rectangle.
blue_box() {
    zm_region "$@" | awk 'function hex(s) { return (index("0123456789ABCDEF", substr(s, 1, 1)) - 1) * 16 + index("0123456789ABCDEF", substr(s, 2, 1)) - 1 }
        { r = hex(substr($3, 1, 2)); g = hex(substr($3, 3, 2)); b = hex(substr($3, 5, 2))
        if (b > 150 && r < 110 && g < 110) { if (!n++ || $1 < x0) x0 = $1; if ($1 > x1) x1 = $1
            if (n == 1 || $2 < y0) y0 = $2; if ($2 > y1) y1 = $2 } }
        END { if (n) printf "%d %d\n", x1 - x0 + 1, y1 - y0 + 1; else print "0 0" }'
}

# red_rows SHOT X Y W H: how many rows of that rectangle hold a red pixel (the numbers' height).
red_rows() {
    zm_region "$@" | awk 'function hex(s) { return (index("0123456789ABCDEF", substr(s, 1, 1)) - 1) * 16 + index("0123456789ABCDEF", substr(s, 2, 1)) - 1 }
        { r = hex(substr($3, 1, 2)); g = hex(substr($3, 3, 2)); b = hex(substr($3, 5, 2))
        if (r > 150 && g < 100 && b < 100 && !seen[$2]++) n++ }
        END { print n + 0 }'
}

# dark_columns SHOT X Y W: the columns of row Y (from X on, W of them) in the ticks' ink.
dark_columns() {
    zm_region "$1" "$2" "$3" "$4" 1 | awk -v ink="$ZM_INK" '$3 == ink { printf "%d ", $1 - x0 } BEGIN { x0 = '"$2"' }'
}

# measure_about SESSION: the About box and its links' text.
measure_about() {
    zm_menu "O programie"
    zm_wait_dialog 'O programie'
    local x y w h
    read -r x y w h < <(zm_geometry "$ZM_DLG")
    SIZE[about@$1]="$w $h"
    SIZE[links@$1]=$(blue_box "$(zm_screenshot)" "$x" "$y" "$w" "$h")
    zm_key alt+F4 # the window manager's close acknowledges it
    zm_wait_gone 'O programie'
}

# session SESSION F: every window, opened as a person opens them; F is the factor, by which
# the points in the dialogs' layouts (designed at 1) are found.
session() {
    local s=$1 f=$2
    read -r _ _ w h < <(zm_geometry)
    zm_expect_eq "$s: the ruler in device pixels" "$w $h" "250 40"
    local shot x y
    shot=$(zm_screenshot)
    read -r x y _ < <(zm_geometry)
    zm_expect_eq "$s: a fine tick at 2" "$(zm_pixel "$shot" $((x + 2)) $((y + 3)))" "$ZM_INK"
    zm_expect_eq "$s: no tick at 3" "$(zm_pixel "$shot" $((x + 3)) $((y + 3)))" "$ZM_BG"
    # The ticks' columns, and the height of the numbers' glyphs.
    TICKS[$s]=$(dark_columns "$shot" "$x" $((y + 3)) 250)
    DIGITS[$s]=$(red_rows "$shot" "$x" "$y" 250 40)

    measure_menus "$s"
    measure_about "$s"
    # The magnifier (L on the ruler, and L again).
    zm_focus "$ZM_WIN" "the ruler"
    zm_key l
    zm_wait_until 5 zm_has_window "$ZM_PID" Lupa || zm_fail "$s: L did not show the magnifier"
    SIZE[magnifier@$s]=$(zm_size "$(zm_find_window "$ZM_PID" Lupa)")
    zm_key l
    zm_wait_gone Lupa
    zm_menu "Ustaw długość"
    zm_wait_dialog 'Długość'
    SIZE[length@$s]=$(zm_size "$ZM_DLG")
    zm_key Escape
    zm_wait_gone 'Długość'

    zm_menu Konfiguracja
    zm_wait_dialog Konfiguracja
    local konfig=$ZM_DLG
    SIZE[settings@$s]=$(zm_size "$konfig")
    # A message box: a spacing of 0 typed into the first field, then "OK".
    zm_key End BackSpace BackSpace BackSpace
    zm_type 0
    zm_click_in "$konfig" $((39 * f)) $((245 * f))
    zm_wait_box
    SIZE[box@$s]=$(zm_size "$BOX")
    zm_key Return
    zm_wait_no_box
    # Qt's colour dialog, from the first colour panel.
    zm_click_in "$konfig" $(((168 + 24) * f)) $(((96 + 8) * f))
    zm_wait_dialog 'Wybierz kolor'
    SIZE[colour@$s]=$(zm_size "$ZM_DLG")
    zm_key Escape
    zm_wait_gone 'Wybierz kolor'
    # Qt's font dialog, from "Czcionka liczb".
    zm_click_in "$konfig" $(((8 + 160 + 24) * f)) $(((128 + 48 + 8) * f))
    zm_wait_until 5 zm_not zm_is_active "$konfig" ||
        zm_fail "$s: no font dialog"
    local font
    font=$(xdotool getactivewindow)
    SIZE[font@$s]=$(zm_size "$font")
    zm_key Escape
    zm_wait_until 5 zm_is_active "$konfig" ||
        zm_fail "$s: the font dialog stayed open"
    zm_click_in "$konfig" $(((8 + 80 + 32) * f)) $(((232 + 1 + 11) * f)) # "Anuluj"
    zm_wait_gone Konfiguracja
    zm_exit_by_menu
}

# expect_ratio WHAT KIND AT BASE RATIO: the window KIND at session AT is RATIO times its size
# at session BASE, within 12 % either way (text is hinted at each size).
expect_ratio() {
    local w1 h1 w2 h2
    read -r w1 h1 <<<"${SIZE[$2@$4]:-0 0}"
    read -r w2 h2 <<<"${SIZE[$2@$3]:-0 0}"
    ((w1 > 0 && h1 > 0)) || zm_fail "$1: no $2 measured at $4"
    awk -v w1="$w1" -v h1="$h1" -v w2="$w2" -v h2="$h2" -v r="$5" 'BEGIN {
        ok = w2 >= w1 * r * 0.88 && w2 <= w1 * r * 1.12 && h2 >= h1 * r * 0.88 && h2 <= h1 * r * 1.12
        exit !ok }' ||
        zm_fail "$1: the $2 is ${w2}x$h2 at $3 and ${w1}x$h1 at $4, not $5 times as large"
    zm_note "$2: ${w1}x$h1 at $4, ${w2}x$h2 at $3"
}

start one
session one 1
start two QT_SCREEN_SCALE_FACTORS=2
session two 2
for kind in menu submenu box colour font settings length about links magnifier; do
    expect_ratio "factor 2" "$kind" two one 2
done
# The numbers grow with the desktop, the ticks stay on the device pixels they count.
zm_expect_eq "the ticks' columns at factor 2" "${TICKS[two]}" "${TICKS[one]}"
((DIGITS[one] > 0 && DIGITS[two] * 10 >= DIGITS[one] * 18)) ||
    zm_fail "the numbers are ${DIGITS[two]} rows tall at factor 2, ${DIGITS[one]} at 1: not 1.8 times"
zm_note "numbers: ${DIGITS[one]} rows at 1, ${DIGITS[two]} at 2"

# The same factor as the other variables hand it over: the menu, and under Xft.dpi the links.
start global QT_SCALE_FACTOR=2
measure_menus global
zm_exit_by_menu
expect_ratio "QT_SCALE_FACTOR=2" menu global one 2
for dpi in 192 144; do
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi" ||
        zm_fail "cannot set Xft.dpi"
    start "dpi$dpi"
    measure_menus "dpi$dpi"
    measure_about "dpi$dpi"
    zm_exit_by_menu
    expect_ratio "Xft.dpi $dpi" menu "dpi$dpi" one "$(awk -v d="$dpi" 'BEGIN { print d / 96 }')"
    expect_ratio "Xft.dpi $dpi" links "dpi$dpi" one "$(awk -v d="$dpi" 'BEGIN { print d / 96 }')"
done
xprop -root -remove RESOURCE_MANAGER

zm_note "passed"
