#!/usr/bin/env bash
# The Wayland harness itself, under each compositor: a known picture shown as an ordinary
# window (tools/show_picture) is found by its colours, pixel for pixel, with nothing drawn round
# it and no pointer drawn over it; clicks at its corners and inside it, a drag, a press held
# across a check and keys reach it at the window pixels aimed at.
. "$(dirname "${BASH_SOURCE[0]}")/lib-wayland.sh"

face=2080E0 mark=E04010
zm_expect_eq "the outputs" "$(zm_wl_outputs)" "HEADLESS-1 0 0 1024 768"

# A 160x100 face with a 50x20 mark at 40,30.
picture=$ZM_TMP/picture.png
convert -size 160x100 "xc:#$face" +antialias -fill "#$mark" -draw 'rectangle 40,30 89,49' \
    "$picture" || zm_fail "cannot make the picture"
zm_wl_show_picture "$picture"
out=$ZM_WL_PICTURE_OUT

zm_wl_wait_box "$face"
read -r x y w h <<<"$ZM_WL_BOX"
zm_note "$ZM_COMPOSITOR placed the window at $x,$y"
zm_expect_eq "the window's size" "$w $h" "160 100"
shot=$(zm_wl_screenshot)
zm_expect_eq "the mark" "$(zm_wl_solid_box "$shot" "$mark")" "$((x + 40)) $((y + 30)) 50 20"
# No frame, title bar or shadow: the desktop's black right outside each side.
for p in "$((x - 1)) $y" "$x $((y - 1))" "$((x + w)) $((y + h - 1))" "$((x + w - 1)) $((y + h))"; do
    read -r px py <<<"$p"
    ((px >= 0 && py >= 0 && px < 1024 && py < 768)) || continue
    zm_expect_eq "the pixel at $px,$py beside the window" "$(zm_pixel "$shot" "$px" "$py")" 000000
done

# printed N [move]: what the window printed after its first N lines, its moves left out (or
# only its moves).
printed() {
    if [[ ${2:-} == move ]]; then
        tail -n +"$(($1 + 1))" "$out" | grep '^move '
    else
        tail -n +"$(($1 + 1))" "$out" | grep -v '^move '
    fi
}
# expect_lines N TEXT WHAT [move]: the window printed TEXT's lines after its first N lines, and
# nothing else (moves aside; or its moves only: when moves come faster than they are read, Qt
# may join them).
expect_lines() {
    zm_wait_until 10 zm_prints "$2" printed "$1" "${4:-}" ||
        zm_fail "$3: the window printed \"$(printed "$1" "${4:-}" | tr '\n' '|')\", expected \"$(tr '\n' '|' <<<"$2")\""
}
lines() { wc -l <"$out"; }

# Clicks at the window's first and last pixels (a pointer a hair off would reach the desktop
# instead), inside the mark, and of the right button.
for c in "0 0 left" "159 99 left" "65 40 left" "120 20 right"; do
    read -r cx cy button <<<"$c"
    n=$(lines)
    zm_wl_click $((x + cx)) $((y + cy)) "$button"
    expect_lines "$n" "press $cx $cy $button"$'\n'"release $cx $cy $button" "click at $cx,$cy"
done
# The pointer rests over the mark: no pixel of it drawn there.
zm_expect_eq "the mark under the pointer" "$(zm_wl_solid_box "$(zm_wl_screenshot)" "$mark")" \
    "$((x + 40)) $((y + 30)) 50 20"

n=$(lines)
zm_wl_drag $((x + 10)) $((y + 10)) $((x + 150)) $((y + 90)) 5
expect_lines "$n" "press 10 10 left"$'\n'"release 150 90 left" "a drag across the window"
zm_expect_eq "the drag's last move" "$(printed "$n" move | tail -n 1)" "move 150 90"

# A press held while the test looks, then moved and released: one pointer for the whole.
zm_wl_session
n=$(lines)
zm_wl_send move $((x + 20)) $((y + 25)) down
expect_lines "$n" "press 20 25 left" "a press held"
zm_wl_send move $((x + 30)) $((y + 35))
expect_lines "$n" "move 30 35" "a move with the press held" move
zm_wl_send up
expect_lines "$n" "press 20 25 left"$'\n'"release 30 35 left" "the held press released"
zm_wl_session_end

n=$(lines)
zm_wl_type k
zm_wl_key shift+a
expect_lines "$n" "key K"$'\n'"key Shift+A" "keys"
