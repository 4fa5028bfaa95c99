#!/usr/bin/env bash
# The dialogs in a real window, reached from the ruler's context menu by the keyboard:
# "Konfiguracja" with the coarse-tick spacing typed as 5 and "OK" clicked with the mouse
# changes both the ruler's picture (a coarse tick every 5 pixels) and Cfg.ini
# (Odleglosc2=5); "Ustaw długość" with 800 typed and "OK" makes the ruler 800 pixels long.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# length_of WIN: the window's width.
length_of() { zm_geometry "$1" | cut -d' ' -f3; }

# coarse_column SHOT X COLOUR WHAT: pixels 1..12 below the ruler's top edge at ruler column X.
coarse_column() {
    local y
    for ((y = 1; y <= 12; y++)); do
        zm_expect_eq "$4 (ruler pixel $2,$y)" "$(zm_pixel "$1" $((RX + $2)) $((RY + y)))" "$3"
    done
}

zm_start_ruler
read -r RX RY RW RH < <(zm_geometry)
zm_expect_eq "default ruler" "$RX $RY $RW $RH" "387 364 250 40"
shot=$(zm_screenshot)
# Coarse ticks every 10 (15 long), fine ticks every 2 (7 long): nothing at x = 5 and 15.
coarse_column "$shot" 10 "$ZM_INK" "coarse tick at 10 before"
coarse_column "$shot" 5 "$ZM_BG" "no tick at 5 before"
zm_expect_eq "no tick at 15, y 10, before" "$(zm_pixel "$shot" $((RX + 15)) $((RY + 10)))" "$ZM_BG"

# --- "Konfiguracja": coarse spacing 5, "OK" with the mouse ---------------------------------------
zm_menu Konfiguracja
zm_wait_dialog Konfiguracja
zm_wait_menus 0
# Odleglosc1 has the focus at the first showing; Tab goes to Odleglosc2 ("10").
zm_key Tab BackSpace BackSpace BackSpace
zm_type 5
# "OK": the button bar at (8,232), the button at (1,1) in it, 65 by 23.
zm_click_in "$ZM_DLG" $((8 + 1 + 30)) $((232 + 1 + 12))
zm_wait_gone Konfiguracja
zm_wait_file "$ZM_DIR/Cfg.ini" 5
zm_expect_eq "Cfg.ini Odleglosc2" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" Odleglosc2)" 5
zm_expect_eq "Cfg.ini Odleglosc1 (untouched)" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" Odleglosc1)" 2
zm_wait_painted "$ZM_WIN" 5 || zm_fail "the ruler is not painted after OK"
shot=$(zm_screenshot)
coarse_column "$shot" 5 "$ZM_INK" "coarse tick at 5 after OK"
coarse_column "$shot" 15 "$ZM_INK" "coarse tick at 15 after OK"
coarse_column "$shot" 10 "$ZM_INK" "coarse tick at 10 after OK"
# 15 long: the pixel below its end is background where there is no fine tick (odd x).
zm_expect_eq "below the coarse tick at 15" "$(zm_pixel "$shot" $((RX + 15)) $((RY + 15)))" "$ZM_BG"
zm_expect_eq "no tick at 7" "$(zm_pixel "$shot" $((RX + 7)) $((RY + 10)))" "$ZM_BG"
zm_expect_eq "ruler unmoved by the dialog" "$(zm_geometry)" "$RX $RY $RW $RH"

# --- "Ustaw długość": 800 typed, "OK" ------------------------------------------------------------
zm_menu "Ustaw długość"
zm_wait_dialog 'Długość'
zm_wait_menus 0
# The field shows the ruler's length, "250"; no select-all on entry.
zm_key BackSpace BackSpace BackSpace BackSpace
zm_type 800
# "OK": the button bar at (8,48), the button at (1,1) in it, 56 by 23.
zm_click_in "$ZM_DLG" $((8 + 1 + 28)) $((48 + 1 + 12))
zm_wait_gone 'Długość'
zm_wait_until 10 zm_prints "800 40" zm_size ||
    zm_fail "ruler size after \"Ustaw długość\" 800: '$(zm_geometry)', expected 800 by 40"
# The length changes, the place does not (even where the longer ruler runs past the screen's
# right edge and the window manager would rather keep it on the screen).
zm_wait_geometry "$RX $RY 800 40"
zm_wait_painted "$ZM_WIN" 5 || zm_fail "the ruler is not painted after its new length"
shot=$(zm_screenshot)
# The ruler is drawn along its new length up to the screen's edge (it runs past it): no frame
# at the old end, ticks on the way, background between them.
zm_expect_eq "no frame at the old end" "$(zm_pixel "$shot" $((RX + 249)) $((RY + 30)))" "$ZM_BG"
zm_expect_eq "coarse tick at 635" "$(zm_pixel "$shot" $((RX + 635)) $((RY + 10)))" "$ZM_INK"
zm_expect_eq "background at 633" "$(zm_pixel "$shot" $((RX + 633)) $((RY + 10)))" "$ZM_BG"

# --- "Ustaw długość": pasted text is cut to the field's 4 characters ----------------------------
# 123456 whole would be 3000 (the most the slider takes); cut to 1234 it is 1234.
length_by_paste() { # HOW EXPECTED_WIDTH
    zm_menu "Ustaw długość"
    zm_wait_dialog 'Długość'
    zm_wait_menus 0
    zm_key End BackSpace BackSpace BackSpace BackSpace
    if [[ $1 == keys ]]; then
        printf '123456' | xclip -selection clipboard -i
        zm_key shift+Insert
    else
        printf '123456' | xclip -selection primary -i
        local x y
        read -r x y _ < <(zm_geometry "$ZM_DLG")
        zm_click $((x + 170)) $((y + 20)) 2 # the middle button on the field
    fi
    zm_click_in "$ZM_DLG" $((8 + 1 + 28)) $((48 + 1 + 12))
    zm_wait_gone 'Długość'
    zm_wait_until 10 zm_prints "$2" length_of "$ZM_WIN" ||
        zm_fail "ruler after pasting 123456 ($1): '$(zm_geometry)', expected $2 long"
}
length_by_paste keys 1234
zm_menu "Ustaw długość"
zm_wait_dialog 'Długość'
zm_key End BackSpace BackSpace BackSpace BackSpace
zm_type 300
zm_click_in "$ZM_DLG" $((8 + 1 + 28)) $((48 + 1 + 12))
zm_wait_until 10 zm_prints 300 length_of "$ZM_WIN" || zm_fail "ruler not 300 long"
length_by_paste mouse 1234

zm_note "passed"
