#!/usr/bin/env bash
# "Krawędzie" on a known picture, shown pixel for pixel by a window of the test's own: the gap
# read and copied is each thing's width along the ruler and its height across it (a box, a
# text field's inside, a gradient the search runs through, the space between two
# anti-aliased letters), and the ruler draws its hairlines at the thing's first and last
# column; two points snapped to a box's sides read its width exactly, and Shift places a point
# where the pointer is; at a desktop factor of 2 the edges are the same device pixels, read in
# logical ones; in a Wayland session the entry is disabled with the reason. The pointer is
# moved as a mouse moves it.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

RED=FF0000
BG='#EFEFEF'
# The picture, 640x200 at the screen's top-left corner (the ruler goes under it, at y 200):
#  - a white box, x 30-166, y 30-79 (137x50);
#  - a text field: a grey frame round a white inside, x 201-320, y 31-54 (120x24);
#  - a gradient from #404040 to #C0C0C0 along x 31-330, y 111-150 (300x40), in a blue frame;
#  - "H H" in anti-aliased 48-point type, from x 380.
picture=$ZM_TMP/picture.png
# (ImageMagick's gradient runs from top to bottom: made upright, then laid on its side.)
convert -size 40x300 'gradient:#404040-#C0C0C0' -rotate -90 "$ZM_TMP/gradient.png" ||
    zm_fail "cannot make the gradient"
convert -size 640x200 "xc:$BG" +antialias \
    -fill white -draw 'rectangle 30,30 166,79' \
    -fill '#7A7A7A' -draw 'rectangle 200,30 321,55' -fill white -draw 'rectangle 201,31 320,54' \
    -fill '#0000FF' -draw 'rectangle 30,110 331,151' \
    "$ZM_TMP/gradient.png" -geometry +31+111 -composite \
    -antialias -fill black -font DejaVu-Sans -pointsize 48 -draw 'text 380,120 "H H"' \
    -depth 8 "$picture" || zm_fail "cannot make the picture"
# The gradient runs along x, from #404040 on the left to #C0C0C0 on the right.
zm_expect_eq "the gradient's ends" "$(zm_region "$picture" 31 130 1 1 | cut -d' ' -f3) $(zm_region "$picture" 330 130 1 1 | cut -d' ' -f3)" \
    "404040 C0C0C0"

"$ZMIERKA_BUILD/tests/show_picture" "$picture" 0 0 >"$ZM_TMP/picture.out" 2>&1 &
zm_track $!
zm_wait_until 10 grep -qx ready "$ZM_TMP/picture.out" || zm_fail "the picture did not show"

# A ruler under the picture, 600 long, with the edges on from Cfg.ini.
printf '[Cfg]\r\nX=20\r\nY=200\r\nSzerokosc=600\r\nKrawedzie=1\r\n' >"$ZM_TMP/edges.ini"
zm_start_ruler "$ZM_TMP/edges.ini"
zm_wait_geometry "20 200 600 40"

# red_columns SHOT Y X0 W: the columns of row Y from X0 on (W of them) in the readout's red.
red_columns() {
    zm_region "$1" "$3" "$2" "$4" 1 | awk -v red="$RED" '$3 == red { printf "%s%d", (n++ ? " " : ""), $1 } END { print "" }'
}
red_columns_now() { red_columns "$(zm_screenshot)" "$@"; }

# prints_match RE COMMAND...: COMMAND's output matches RE.
prints_match() {
    local re=$1
    shift
    [[ $("$@") =~ $re ]]
}

# expect_gap X Y TEXT [HAIRLINES]: with the pointer at X,Y, Ctrl+C on the ruler copies TEXT and
# the ruler's row 235 (no ticks, no label there) is red in exactly the columns HAIRLINES.
expect_gap() {
    zm_mouse_move "$1" "$2"
    zm_key ctrl+c
    zm_wait_until 5 zm_prints "$3" zm_clipboard ||
        zm_fail "pointer at $1,$2: copied '$(zm_clipboard)', expected '$3'"
    if [[ -n ${4:-} ]]; then
        zm_wait_until 5 zm_prints "$4" red_columns_now 235 20 600 ||
            zm_fail "pointer at $1,$2: hairlines at '$(red_columns_now 235 20 600)', expected '$4'"
    fi
}

zm_focus "$ZM_WIN" "the ruler"
expect_gap 100 50 "137 px (w poprzek 50)" "30 166"
expect_gap 260 42 "120 px (w poprzek 24)" "201 320"
# The gradient's neighbours differ by less than a level: the search runs through it.
expect_gap 180 130 "300 px (w poprzek 40)" "31 330"

# Between the letters: the background's run in that row of the picture, where the faintest
# anti-aliased pixel of a letter may count to either side; across, the background from the
# picture's top down to the ruler, which covers the screen below it.
read -r left right < <(zm_region "$picture" 380 100 200 1 | awk -v bg="${BG#\#}" '
    $3 != bg { if (last != "" && $1 - last - 1 > best) { best = $1 - last - 1; l = last; r = $1 } last = $1 }
    END { print l, r }')
[[ -n $left ]] || zm_fail "no letters in the picture's row 100"
mid=$(((left + right) / 2))
zm_mouse_move "$mid" 100
zm_key ctrl+c
zm_wait_until 5 prints_match ' px \(w poprzek ' zm_clipboard ||
    zm_fail "between the letters: copied '$(zm_clipboard)'"
copied=$(zm_clipboard)
gap=${copied%% px*}
across=${copied##*w poprzek }
across=${across%)}
exact=$((right - left - 1))
((gap >= exact && gap <= exact + 2)) ||
    zm_fail "between the letters: copied '$copied', the background runs $exact pixels ($left|$right)"
zm_expect_eq "between the letters, across" "$across" 200

# --- Two points, snapped to the box's sides; Shift places them where the pointer is --------
# copy_shows TEXT: Ctrl+C copies TEXT.
copy_shows() {
    zm_key ctrl+c
    zm_wait_until 5 zm_prints "$1" zm_clipboard || zm_fail "copied '$(zm_clipboard)', expected '$1'"
}
zm_mouse_move 28 50 # two pixels left of the box: A snaps to its last pixel before it, 29
zm_key space
zm_mouse_move 164 50 # two pixels inside its right side: the end snaps to its last, 166
copy_shows "137 px (wzdłuż 137, w poprzek 0, kąt 0°)"
# Moved with Shift held, the end stays where the pointer is.
xdotool keydown shift
zm_mouse_move 163 50
xdotool keyup shift
copy_shows "134 px (wzdłuż 134, w poprzek 0, kąt 0°)"
# Shift+Space: A where the pointer is (163), the end snapped again (166).
zm_key shift+space
zm_mouse_move 164 50
copy_shows "3 px (wzdłuż 3, w poprzek 0, kąt 0°)"
zm_key Escape
zm_menu "Wyjście"
zm_wait_exit "$ZM_PID" 10
zm_expect_eq "Krawedzie kept" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" Krawedzie)" 1

# --- At a desktop factor of 2: edges found in device pixels, shown in the unit chosen --------
zm_prepare_dir "$ZM_TMP/edges.ini"
printf 'JednostkaOdczytu=1\r\n' >>"$ZM_DIR/Cfg.ini"
zm_launch "$ZM_DIR" QT_SCREEN_SCALE_FACTORS=2
zm_wait_window
zm_wait_painted "$ZM_WIN" 30 || zm_fail "the ruler at factor 2 stayed blank"
zm_wait_geometry "20 200 600 40"
zm_focus "$ZM_WIN" "the ruler at factor 2"
expect_gap 100 50 "68,5 px log. (w poprzek 25)" "30 166"
zm_menu "Wyjście"
zm_wait_exit "$ZM_PID" 10

# --- Where the screen cannot be read (a Wayland session): disabled, and E does nothing ------
WAYLAND_DISPLAY=wayland-zmierka-test zm_start_in "$ZM_DIR"
zm_open_menu
zm_menu_go Dodatki Krawędzie # disabled: nothing chosen, the menus stay open
zm_wait_menus 2
zm_key Escape Escape
zm_wait_menus 0
zm_focus "$ZM_WIN" "the ruler"
zm_key e
zm_menu "Wyjście"
zm_wait_exit "$ZM_PID" 10
zm_expect_eq "Krawedzie after E where the screen cannot be read" \
    "$(zm_cfg_value "$ZM_DIR/Cfg.ini" Krawedzie)" 1

zm_note "passed"
