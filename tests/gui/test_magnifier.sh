#!/usr/bin/env bash
# The magnifier ("Dodatki" → "Lupa", key L), in a real window under openbox, over a known
# picture (a one-pixel red and blue chequer shown by another program): its window stands
# beside the ruler and follows it; its view shows the pixels around the pointer, each an 8x8
# square, and its swatch the pointer's pixel, following the pointer; Ctrl+C copies that
# colour as #RRGGBB; L hides and shows it. The window manager's minimise gives it back at
# once, its close (Alt+F4 on it) turns the magnifier off. Where the screen cannot be read (a
# Wayland session) the entry and the key do nothing.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The known picture, away from where the ruler and the magnifier stand.
pattern=$ZM_TMP/wzor.png
convert -size 2x2 xc:red -fill blue -draw 'point 1,0' -draw 'point 0,1' -write mpr:tile +delete \
    -size 60x60 tile:mpr:tile "$pattern" || zm_fail "cannot make the pattern"
display -geometry +600+300 -title wzor "$pattern" </dev/null >/dev/null 2>&1 &
zm_track $!
zm_wait_until 10 zm_shown wzor ||
    zm_fail "the pattern's window did not show"
read -r PX PY _ _ < <(zm_geometry "$(zm_windows wzor | head -n1)")
# The pointer well inside the picture.
PX=$((PX + 30)) PY=$((PY + 30))

cfg=$ZM_TMP/lupa.ini
printf '[Cfg]\r\nX=100\r\nY=100\r\nLupa=1\r\n' >"$cfg"

# view_matches X Y: the magnifier shows the screen around X,Y (where the pointer is): samples
# of its 21x21 squares (not those the crosshair crosses) and its swatch, against the screen.
view_matches() {
    local shot lx ly i j
    read -r lx ly _ _ < <(zm_geometry "$LUPA")
    shot=$(zm_screenshot)
    for ij in "0 0" "3 5" "9 9" "11 12" "20 20" "5 15" "15 3" "12 8"; do
        read -r i j <<<"$ij"
        [[ $(zm_pixel "$shot" $((lx + 1 + i * 8 + 3)) $((ly + 1 + j * 8 + 3))) == \
            "$(zm_pixel "$shot" $(($1 - 10 + i)) $(($2 - 10 + j)))" ]] || return 1
    done
    [[ $(zm_pixel "$shot" $((lx + 10)) $((ly + 180))) == "$(zm_pixel "$shot" "$1" "$2")" ]]
}

# expect_view X Y WHAT: moves the pointer to X,Y and waits until the magnifier shows it.
expect_view() {
    zm_move "$1" "$2"
    zm_wait_until 5 view_matches "$1" "$2" ||
        zm_fail "$3: the magnifier does not show the pixels around $1,$2"
}

# --- Shown beside the ruler, and what it shows ----------------------------------------------
zm_start_ruler "$cfg"
zm_wait_geometry "100 100 250 40"
zm_wait_until 5 zm_has_window "$ZM_PID" Lupa || zm_fail "no magnifier window"
LUPA=$(zm_find_window "$ZM_PID" Lupa)
zm_wait_geometry "100 148 170 194" "$LUPA"
zm_check "the magnifier is not above other windows" zm_has_wm_state _NET_WM_STATE_ABOVE "$LUPA"
shot=$(zm_screenshot)
zm_expect_eq "the chequer's pixel at the pointer's place" "$(zm_pixel "$shot" "$PX" "$PY")$(zm_pixel "$shot" $((PX + 1)) "$PY")" \
    "$(zm_pixel "$shot" "$PX" "$PY")$([[ $(zm_pixel "$shot" "$PX" "$PY") == FF0000 ]] && echo 0000FF || echo FF0000)"
expect_view "$PX" "$PY" "over the pattern"
# It follows the pointer: one pixel on, every square changes colour.
expect_view $((PX + 1)) "$PY" "one pixel to the right"
expect_view 120 500 "over the black screen"
expect_view "$PX" "$PY" "back over the pattern"

# Ctrl+C on the ruler copies the pointer's pixel's colour.
zm_focus "$ZM_WIN" "the ruler"
zm_move "$PX" "$PY"
zm_key ctrl+c
want="#$(zm_pixel_now "$PX" "$PY")"
zm_wait_until 5 zm_prints "$want" zm_clipboard ||
    zm_fail "Ctrl+C put '$(zm_clipboard)' on the clipboard, not $want"
zm_move $((PX + 1)) "$PY"
zm_wait_until 5 view_matches $((PX + 1)) "$PY" || zm_fail "the magnifier did not follow"
zm_key ctrl+c
want="#$(zm_pixel_now $((PX + 1)) "$PY")"
zm_wait_until 5 zm_prints "$want" zm_clipboard ||
    zm_fail "Ctrl+C after a move put '$(zm_clipboard)', not $want"

# It follows the ruler.
zm_key shift+Right
zm_wait_geometry "110 100 250 40"
zm_wait_geometry "110 148 170 194" "$LUPA"

# L hides it and shows it again.
zm_key l
zm_wait_gone Lupa
zm_key l
zm_wait_until 5 zm_has_window "$ZM_PID" Lupa || zm_fail "L did not show the magnifier again"
LUPA=$(zm_find_window "$ZM_PID" Lupa)
expect_view "$PX" "$PY" "shown again by L"

# --- The window manager's actions on it ----------------------------------------------------------
zm_minimise "$LUPA"
zm_check_shown "$LUPA" "the magnifier after a minimise"
zm_focus "$LUPA" "the magnifier"
xdotool key alt+F4
zm_wait_gone Lupa
zm_check "Alt+F4 on the magnifier ended the program" zm_alive "$ZM_PID"
# Turned off: the menu's entry turns it on again, and it is saved as it is at the end.
zm_menu Dodatki Lupa
zm_wait_until 5 zm_has_window "$ZM_PID" Lupa || zm_fail "the menu did not show the magnifier"
zm_menu Dodatki Lupa
zm_wait_gone Lupa
zm_exit_by_menu
zm_expect_eq "Lupa saved off" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" Lupa)" 0

# --- A ruler (nearly) filling the screen: the magnifier above it, off its scale ----------------
# above UPPER LOWER: UPPER is stacked above LOWER.
above() { (zm_check_above "$1" "$2" "") >/dev/null 2>&1; }
# wait_above UPPER LOWER WHAT
wait_above() {
    zm_wait_until 5 above "$1" "$2" || zm_check_above "$1" "$2" "$3"
}
# show_by_l: L on the ruler shows the magnifier; sets LUPA.
show_by_l() {
    zm_focus "$ZM_WIN" "the ruler"
    zm_key l
    zm_wait_until 5 zm_has_window "$ZM_PID" Lupa || zm_fail "L did not show the magnifier"
    LUPA=$(zm_find_window "$ZM_PID" Lupa)
}
# Filling it: clear of the ticks along the bottom edge (15 long) and of the numbers along the
# middle. (Stacking is openbox's here: a focused frameless window that fills its monitor goes
# to its full-screen layer, above every window kept above.)
full=$ZM_TMP/full.ini
printf '[Cfg]\r\nX=0\r\nY=0\r\nSzerokosc=1024\r\nWysokosc=768\r\nDrugaSkala=1\r\n' >"$full"
zm_start_ruler "$full"
zm_wait_geometry "0 0 1024 768"
show_by_l
zm_wait_geometry "0 559 170 194" "$LUPA"
zm_exit_by_menu
# 68 pixels short of it: over the ruler's body, above the ruler.
tall=$ZM_TMP/tall.ini
printf '[Cfg]\r\nX=0\r\nY=68\r\nSzerokosc=1024\r\nWysokosc=700\r\nDrugaSkala=1\r\n' >"$tall"
zm_start_ruler "$tall"
zm_wait_geometry "0 68 1024 700"
show_by_l
zm_wait_geometry "0 559 170 194" "$LUPA"
wait_above "$LUPA" "$ZM_WIN" "the magnifier shown by L over the ruler"
# A click on the ruler raises it (openbox's press); the magnifier goes back above it.
zm_click 600 300
wait_above "$LUPA" "$ZM_WIN" "the magnifier after a click on the ruler"
# Above another program's window brought to the front.
pattern_win=$(zm_windows wzor | head -n1)
zm_focus "$pattern_win" "the pattern"
wait_above "$LUPA" "$pattern_win" "the magnifier under another window"
zm_exit_by_menu

# --- Where the screen cannot be read ------------------------------------------------------------
zm_prepare_dir "$cfg"
WAYLAND_DISPLAY=wayland-zmierka-test zm_start_in "$ZM_DIR"
zm_open_menu 130 110
zm_menu_go Dodatki Lupa # disabled: nothing chosen, the menus stay open
zm_wait_menus 2
zm_key Escape Escape
zm_wait_menus 0
zm_focus "$ZM_WIN" "the ruler"
zm_key l Right
zm_wait_geometry "101 100 250 40"
zm_expect_eq "magnifier windows where the screen cannot be read" "$(zm_find_window "$ZM_PID" Lupa)" ""
zm_exit_by_menu
zm_expect_eq "Lupa kept as chosen" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" Lupa)" 1

zm_note "passed"
