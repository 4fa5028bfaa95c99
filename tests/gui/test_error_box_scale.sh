#!/usr/bin/env bash
# A message box at the desktop's factors 1, 1.25, 1.5, 2 and 3 on a 3840x2160 screen, as a
# person meets it: a save refused at "Wyjście" reports the path it could not write, a line that
# is one line at 1. At every factor that line is still one line and whole on the screen: its
# ink as wide and as tall as at 1 times the factor (a cut line is narrower, a wrapped one
# taller), ending inside the box, and the box centred on the screen. Return keeps the ruler;
# the second button then quits.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The message's length fixed whatever the temporary folders' names: 64 characters, "Unable to
# write to " (19), the folder, "/Cfg.ini" and the full stop (9). The folders are made right
# under the system's temporary folder, to leave room for the name.
BASE=$(mktemp -d "${TMPDIR:-/tmp}/zb.XXXXXX") || zm_fail "mktemp failed"
zm_on_exit rm -rf "$BASE"
((${#BASE} + 6 <= 64 - 19 - 9 - 1)) || {
    zm_note "skipped: the temporary folder's name is too long"
    exit 77
}
# folder_for F: a new folder for factor F whose name makes the message 64 characters long.
folder_for() {
    local dir=$BASE/$1-
    dir+=$(printf '%*s' $((64 - 19 - 9 - ${#dir})) '' | tr ' ' x)
    mkdir -p "$dir/Cfg.ini" || zm_fail "cannot make $dir"
    printf '%s\n' "$dir"
}

# ink SHOT X Y W H: "X0 Y0 X1 Y1" of the text's ink (dark grey pixels) in that rectangle.
ink() {
    zm_region "$@" | awk 'function hex(s) { return (index("0123456789ABCDEF", substr(s, 1, 1)) - 1) * 16 + index("0123456789ABCDEF", substr(s, 2, 1)) - 1 }
        { r = hex(substr($3, 1, 2)); g = hex(substr($3, 3, 2)); b = hex(substr($3, 5, 2))
          if (r < 110 && g < 110 && b < 110 && r - g < 20 && g - r < 20 && g - b < 20 && b - g < 20) {
              if (n++ == 0) { x0 = x1 = $1; y0 = y1 = $2 }
              if ($1 < x0) x0 = $1; if ($1 > x1) x1 = $1; if ($2 < y0) y0 = $2; if ($2 > y1) y1 = $2 } }
        END { if (n) print x0, y0, x1, y1; else print "none" }'
}

# centred WIN: WIN is centred on the 3840x2160 screen, to a pixel.
centred() {
    local x y w h
    read -r x y w h < <(zm_geometry "$1")
    local cx=$((2 * x + w - 3840)) cy=$((2 * y + h - 2160))
    ((cx >= -2 && cx <= 2 && cy >= -2 && cy <= 2))
}

declare -A INK # factor -> "W H" of the text's ink

# at F: the box at factor F, measured; Return keeps the ruler, "Zakończ bez zapisywania"
# (Alt+Z) quits without saving.
at() {
    local f=$1
    local dir
    dir=$(folder_for "$f")
    cp "$ZMIERKA" "$dir/zmierka" || zm_fail "cannot copy the program"
    zm_launch "$dir" QT_SCREEN_SCALE_FACTORS="$f"
    zm_wait_window
    zm_wait_painted "$ZM_WIN" 30 || zm_fail "$f: the ruler stayed blank"
    zm_menu "Wyjście"
    zm_wait_box
    zm_wait_until 5 centred "$BOX" || zm_fail "$f: the box $(zm_geometry "$BOX") is not centred"
    local x y w h shot
    read -r x y w h < <(zm_geometry "$BOX")
    shot=$(zm_screenshot)
    ((x >= 0 && y >= 0 && x + w <= 3840 && y + h <= 2160)) ||
        zm_fail "$f: the box ${w}x$h+$x+$y leaves the screen"
    # Right of the icon, above the buttons.
    local ix=$((x + w * 10 / 100)) ix0 iy0 ix1 iy1
    read -r ix0 iy0 ix1 iy1 < <(ink "$shot" "$ix" "$y" $((x + w - ix)) $((h * 55 / 100)))
    [[ $ix0 != none ]] || zm_fail "$f: no text in the box"
    ((ix1 <= x + w - 4)) || zm_fail "$f: the text runs to the box's edge (ink to $ix1, box to $((x + w)))"
    INK[$f]="$((ix1 - ix0 + 1)) $((iy1 - iy0 + 1))"
    zm_note "factor $f: box ${w}x$h, text ${INK[$f]}"
    zm_key Return
    zm_wait_no_box
    zm_check "$f: the program ended with the box" zm_alive "$ZM_PID"
    zm_request_close
    zm_wait_box
    zm_key alt+z
    zm_wait_exit "$ZM_PID" 10 || zm_fail "$f: the second button did not quit"
}

at 1
read -r w1 h1 <<<"${INK[1]}"
# One line at 1: no taller than two lines' worth of glyphs, and within Qt's 500-pixel line.
((h1 < 20 && w1 > 300 && w1 < 500)) || zm_fail "the message at 1 is not one line of 300-500 pixels: ${w1}x$h1"
for f in 1.25 1.5 2 3; do
    at "$f"
    read -r w h <<<"${INK[$f]}"
    # Within 12 % of the width at 1 times the factor; at most 1.35 times its height so.
    awk -v w="$w" -v h="$h" -v w1="$w1" -v h1="$h1" -v f="$f" \
        'BEGIN { exit !(w >= 0.88 * f * w1 && w <= 1.12 * f * w1 && h <= 1.35 * f * h1) }' ||
        zm_fail "factor $f: the text's ink is ${w}x$h, at 1 ${w1}x$h1: cut or wrapped"
done
zm_note "passed"
