#!/usr/bin/env bash
# The pointer's reading read off the screen as a person reads it: at offsets 100, 0 and the
# ruler's last pixel, at desktop factors 1 and 2, it stands on a red box of its own with white
# text, and no digit of the scale comes within two pixels of that box; at the first and the
# last pixel the hairline shows over the frame, all across the ruler.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

RED=FF0000

# label_box SHOT X Y W H CURSOR: the bounding box "x0 y0 x1 y1" of the red pixels of the
# ruler at X,Y (W x H) that are not in the hairline's column CURSOR.
label_box() {
    zm_region "$1" "$2" "$3" "$4" "$5" |
        awk -v red="$RED" -v c="$6" '$3 == red && $1 != c {
            if (!n++) { x0 = x1 = $1; y0 = y1 = $2 }
            if ($1 < x0) x0 = $1; if ($1 > x1) x1 = $1; if ($2 < y0) y0 = $2; if ($2 > y1) y1 = $2
        } END { if (n) print x0, y0, x1, y1 }'
}

# box_is_label SHOT X0 Y0 X1 Y1: the box's edge is red all round and light text is inside
# (smoothed: whitish pink where the glyphs' edges meet the red).
box_is_label() {
    zm_region "$1" "$2" "$3" $(($4 - $2 + 1)) $(($5 - $3 + 1)) |
        awk -v red="$RED" -v x0="$2" -v y0="$3" -v x1="$4" -v y1="$5" '
            function hex(s) { return (index("0123456789ABCDEF", substr(s, 1, 1)) - 1) * 16 + index("0123456789ABCDEF", substr(s, 2, 1)) - 1 }
            ($1 == x0 || $1 == x1 || $2 == y0 || $2 == y1) && $3 != red { bad++ }
            hex(substr($3, 3, 2)) > 180 && hex(substr($3, 5, 2)) > 180 { light++ }
            END { exit !(bad == 0 && light > 10) }'
}

# no_digit_beside SHOT X0 Y0 X1 Y1 ROW0: left and right of the box, two columns each, over the
# box's rows from ROW0 down (the default ticks end above it), only the background shows.
no_digit_beside() {
    local x
    for x in $(($2 - 2)) $(($2 - 1)) $(($4 + 1)) $(($4 + 2)); do
        zm_region "$1" "$x" "$6" 1 $(($5 + 1 - $6)) |
            awk -v bg="$ZM_BG" '$3 != bg { bad++ } END { exit bad > 0 }' || return 1
    done
}

# hairline_all_across SHOT X Y H: column X is red from Y down H pixels.
hairline_all_across() {
    zm_region "$1" "$2" "$3" 1 "$4" | awk -v red="$RED" '$3 != red { bad++ } END { exit bad > 0 }'
}

# label_ok OFFSET: with the pointer at OFFSET along the ruler, the label shows as it should.
label_ok() {
    local shot box x0 y0 x1 y1
    shot=$(zm_screenshot)
    box=$(label_box "$shot" "$RX" "$RY" "$RW" "$RH" $((RX + $1)))
    [[ -n $box ]] || return 1
    read -r x0 y0 x1 y1 <<<"$box"
    box_is_label "$shot" "$x0" "$y0" "$x1" "$y1" || return 1
    no_digit_beside "$shot" "$x0" "$y0" "$x1" "$y1" $((RY + 16)) || return 1
    if (($1 == 0 || $1 == RW - 1)); then
        hairline_all_across "$shot" $((RX + $1)) "$RY" "$RH" || return 1
    fi
    LAST_BOX=$box
}

# expect_label OFFSET WHAT: moves the pointer just above the ruler at OFFSET along it and waits
# for the label.
expect_label() {
    zm_mouse_move $((RX + $1)) $((RY - 30))
    zm_wait_until 10 label_ok "$1" ||
        zm_fail "$2: the reading at offset $1 is not a label of its own (last box: ${LAST_BOX:-none}; screen: $(zm_screenshot "$ZM_TMP/label-$1.png"))"
}

for factor in 1 2; do
    zm_prepare_dir
    printf '[Cfg]\r\nX=100\r\nY=100\r\nOdczytKursora=1\r\n' >"$ZM_DIR/Cfg.ini"
    zm_mouse_move 10 10
    QT_SCALE_FACTOR=$factor zm_launch
    zm_wait_window
    zm_wait_geometry "100 100 250 40"
    read -r RX RY RW RH < <(zm_geometry)
    LAST_BOX=
    for offset in 100 0 $((RW - 1)); do
        expect_label "$offset" "factor $factor"
    done
    zm_menu "Wyjście"
    zm_wait_exit "$ZM_PID" 10
done

zm_note "passed"
