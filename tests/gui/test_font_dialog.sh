#!/usr/bin/env bash
# The number font's dialog as a person meets it: "Times New Roman" is only an alias here, yet
# confirming the font dialog as it opened, then "OK" in "Konfiguracja", keeps the face and
# height the ruler had, in Cfg.ini and in its picture. Closing the font dialog by Escape or by
# the window manager (Alt+F4) changes nothing either, and the settings dialog stays open.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

FONT_DIALOG='Wybierz czcionkę'

# ruler_picture: the ruler's pixels, as one checksum.
ruler_picture() {
    local x y w h
    read -r x y w h < <(zm_geometry)
    zm_region "$(zm_screenshot)" "$x" "$y" "$w" "$h" | md5sum | cut -d' ' -f1
}

# open_font_dialog: "Edytuj" beside "Czcionka liczb" (the group at (8,128), the button at
# (160,48) in it, 49 by 17).
open_font_dialog() {
    zm_click_in "$KONFIG" $((8 + 160 + 24)) $((128 + 48 + 8))
    zm_wait_dialog "$FONT_DIALOG"
}

zm_start_ruler
before=$(ruler_picture)

zm_menu Konfiguracja
zm_wait_dialog Konfiguracja
KONFIG=$ZM_DLG

# Closed without a choice, twice over: by Escape and by the window manager.
open_font_dialog
zm_key Escape
zm_wait_gone "$FONT_DIALOG"
open_font_dialog
zm_request_close "$ZM_DLG"
zm_wait_gone "$FONT_DIALOG"
zm_check "the settings dialog stays open" zm_has_window "$ZM_PID" Konfiguracja

# Confirmed as it opened (Return is the font dialog's "OK"), then "OK" in the settings dialog.
open_font_dialog
zm_key Return
zm_wait_gone "$FONT_DIALOG"
zm_click_in "$KONFIG" $((8 + 1 + 30)) $((232 + 1 + 12))
zm_wait_gone Konfiguracja
zm_wait_file "$ZM_DIR/Cfg.ini" 10
zm_expect_eq "CzcionkaName after an untouched font dialog" \
    "$(zm_cfg_value "$ZM_DIR/Cfg.ini" CzcionkaName)" "Times New Roman"
zm_expect_eq "CzcionkaHeight after an untouched font dialog" \
    "$(zm_cfg_value "$ZM_DIR/Cfg.ini" CzcionkaHeight)" 12
zm_wait_painted "$ZM_WIN" 10 || zm_fail "the ruler is not painted after OK"
same_picture() { [[ $(ruler_picture) == "$before" ]]; }
zm_wait_until 10 same_picture ||
    zm_fail "the ruler's picture changed after an untouched font dialog"

zm_exit_by_menu
zm_expect_eq "CzcionkaName at exit" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" CzcionkaName)" \
    "Times New Roman"
zm_note "passed"
