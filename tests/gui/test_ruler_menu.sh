#!/usr/bin/env bash
# The context menu in a real window, driven by the keyboard after a right click: the keys
# reach "Wyrównaj" and its entries, and a docked ruler really covers the screen
# edge; "Podziałka" → "Druga" moves the ticks to the second edge, and they stay there after
# "Wyjście" and a new start; "Nowa zmierka" starts a second, independent ruler.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# rulers_shown: how many rulers are shown.
rulers_shown() { zm_windows | wc -l; }

# expect_pixel SHOT X Y COLOUR WHAT
expect_pixel() { zm_expect_eq "$5 (pixel $2,$3)" "$(zm_pixel "$1" "$2" "$3")" "$4"; }

# check_ticks_side SIDE: the horizontal 1024x40 ruler at (0,728) has its ticks on SIDE only
# (first: top edge, second: bottom edge). x = 10 is a coarse and a fine tick; x = 11 none.
check_ticks_side() {
    zm_wait_painted "$ZM_WIN" 5 || zm_fail "the ruler is not painted"
    local shot top=728 on off
    shot=$(zm_screenshot)
    if [[ $1 == first ]]; then on=$((top + 5)) off=$((top + 34)); else on=$((top + 34)) off=$((top + 5)); fi
    local x
    for x in 10 20 500 1010; do
        expect_pixel "$shot" "$x" "$on" "$ZM_INK" "$1 edge: tick at x=$x"
        expect_pixel "$shot" "$x" "$off" "$ZM_BG" "$1 edge: no tick on the other edge at x=$x"
    done
    # A fine tick (7 long) ends before a coarse one (15 long).
    if [[ $1 == first ]]; then
        expect_pixel "$shot" 12 $((top + 6)) "$ZM_INK" "fine tick, last pixel"
        expect_pixel "$shot" 12 $((top + 7)) "$ZM_BG" "fine tick, below its end"
        expect_pixel "$shot" 10 $((top + 11)) "$ZM_INK" "coarse tick, inside"
        expect_pixel "$shot" 10 $((top + 14)) "$ZM_INK" "coarse tick, last pixel"
        expect_pixel "$shot" 10 $((top + 15)) "$ZM_BG" "coarse tick, below its end"
    else
        # Drawn from y = 40, outside the window: one pixel fewer is seen.
        expect_pixel "$shot" 12 $((top + 34)) "$ZM_INK" "fine tick, last pixel"
        expect_pixel "$shot" 12 $((top + 33)) "$ZM_BG" "fine tick, above its end"
        expect_pixel "$shot" 10 $((top + 26)) "$ZM_INK" "coarse tick, last pixel"
        expect_pixel "$shot" 10 $((top + 25)) "$ZM_BG" "coarse tick, above its end"
    fi
    expect_pixel "$shot" 11 "$on" "$ZM_BG" "between the ticks"
}

# --- "Wyrównaj" from the keyboard, and the docked ruler covers the edge -----------------------
zm_start_ruler
zm_wait_geometry "387 364 250 40"
zm_menu Wyrównaj Dół
zm_wait_geometry "0 728 1024 40"
check_ticks_side first
shot=$(zm_screenshot)
# The ruler's frame runs along all four screen edges of the strip, its background fills it.
expect_pixel "$shot" 0 767 "$ZM_INK" "frame, bottom-left screen corner"
expect_pixel "$shot" 1023 767 "$ZM_INK" "frame, bottom-right screen corner"
expect_pixel "$shot" 1023 728 "$ZM_INK" "frame, top-right corner"
expect_pixel "$shot" 1 763 "$ZM_BG" "background near the left end"
expect_pixel "$shot" 1021 763 "$ZM_BG" "background near the right end"
expect_pixel "$shot" 511 727 000000 "root window just above the ruler"

zm_menu Wyrównaj Prawo
zm_wait_geometry "984 0 40 768"
zm_menu Wyrównaj Góra
zm_wait_geometry "0 0 1024 40"
zm_menu Centruj "Do środka"
zm_wait_geometry "0 364 1024 40"
zm_menu "Do krawędzi" Lewej # nothing to do: already at 0
zm_wait_geometry "0 364 1024 40"
zm_menu Wyrównaj Dół
zm_wait_geometry "0 728 1024 40"

# --- "Podziałka" → "Druga", kept over "Wyjście" and a new start --------------------------------
zm_menu Podziałka Druga
check_ticks_side second
zm_exit_by_menu
cfg=$ZM_DIR/Cfg.ini
zm_expect_eq "Cfg.ini PierwszaSkala" "$(zm_cfg_value "$cfg" PierwszaSkala)" 0
zm_expect_eq "Cfg.ini DrugaSkala" "$(zm_cfg_value "$cfg" DrugaSkala)" 1
zm_launch
zm_wait_window
zm_wait_geometry "0 728 1024 40"
check_ticks_side second
# Back to "Pierwsza": the mark moves and the ticks with it.
zm_menu Podziałka Pierwsza
check_ticks_side first

# --- "Nowa zmierka": a second ruler, its own process ---------------------------------------------
first_pid=$ZM_PID first_win=$ZM_WIN
zm_menu "Nowa zmierka"
zm_wait_until 10 zm_prints 2 rulers_shown ||
    zm_fail "$(zm_windows | wc -l) visible rulers after \"Nowa zmierka\", expected 2"
mapfile -t pids < <(zm_pids_under "$ZM_DIR")
zm_expect_eq "processes of the program" "${#pids[@]}" 2
second_pid=
for p in "${pids[@]}"; do [[ $p != "$first_pid" ]] && second_pid=$p; done
[[ -n $second_pid ]] || zm_fail "the second ruler is not a process of its own"
zm_track "$second_pid"
second_win=$(zm_find_window "$second_pid" Glowna)
[[ -n $second_win ]] || zm_fail "no window of the second ruler (pid $second_pid)"
# It starts from the stored state: docked at the bottom with the ticks on the second edge.
zm_wait_geometry "0 728 1024 40" "$second_win"
# Independent: moving one leaves the other; ending the first leaves the second running. The
# two lie exactly on each other: the second is brought to the front, as a click on it would,
# so the right click below is its own.
zm_focus "$second_win" "the second ruler (to bring it to the front)"
zm_check_above "$second_win" "$first_win" "the second ruler in front"
MENU_WIN=$second_win zm_menu Wyrównaj Góra
zm_wait_geometry "0 0 1024 40" "$second_win"
zm_expect_eq "first ruler after the second moved" "$(zm_geometry "$first_win")" "0 728 1024 40"
zm_request_close "$first_win"
zm_wait_exit "$first_pid" 10
zm_check "the second ruler ended with the first" zm_alive "$second_pid"
zm_expect_eq "visible rulers after closing the first" "$(zm_windows)" "$second_win"
ZM_PID=$second_pid ZM_WIN=$second_win
zm_exit_by_menu
zm_expect_eq "Cfg.ini Y saved by the second ruler" "$(zm_cfg_value "$cfg" Y)" 0

zm_note "passed"
