#!/usr/bin/env bash
# Qt's own windows speak Polish, whatever the locale (the test runs under C.UTF-8): from
# "Konfiguracja" the colour dialog ("Wybierz kolor") and the font dialog ("Wybierz czcionkę")
# open with Polish titles and close with Escape; an edit's own menu answers its Polish
# accelerators — "S&kopiuj" copies what "Zaznacz wszystko" selected, "&Wklej" pastes, still
# bound by the three-character limit — and "OK" saves the pasted value. The program runs on
# after each dialog and ends by "Wyjście".
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

command -v xclip >/dev/null || zm_fail "xclip is not installed (scripts/test installs it)"

still_runs() {
    zm_alive "$ZM_PID" || zm_fail "the program ended $1"
    [[ -n $(zm_find_window "$ZM_PID" Glowna) ]] || zm_fail "the ruler is gone $1"
}

# edit_menu KEY...: the context menu of the edit "Odleglosc1" (group box at 8,8; the edit at
# 160,40 in it, 49 by 21), then KEY...; waits until the menu has closed.
edit_menu() {
    zm_click_in "$KONFIG" $((8 + 160 + 20)) $((8 + 40 + 10)) 3
    zm_wait_menus 1
    zm_key "$@"
    zm_wait_menus 0
}

zm_start_ruler
zm_menu Konfiguracja
zm_wait_dialog Konfiguracja
KONFIG=$ZM_DLG

# --- The colour dialog: the panel "Kolor1" at (168,96), 49 by 17 ---------------------------------
zm_click_in "$KONFIG" $((168 + 24)) $((96 + 8))
zm_wait_dialog 'Wybierz kolor'
zm_key Escape
zm_wait_gone 'Wybierz kolor'
still_runs "after the colour dialog"
[[ -n $(zm_find_window "$ZM_PID" Konfiguracja) ]] || zm_fail "\"Konfiguracja\" closed with the colour dialog"

# --- The font dialog: "Czcionka" in the group box at (8,128), at (160,48) in it, 49 by 17 --------
zm_click_in "$KONFIG" $((8 + 160 + 24)) $((128 + 48 + 8))
zm_wait_dialog 'Wybierz czcionkę'
zm_key Escape
zm_wait_gone 'Wybierz czcionkę'
still_runs "after the font dialog"
zm_wait_dialog Konfiguracja

# --- The edit's menu: select all by its last entry, copy with "k" of "S&kopiuj" ------------------
# "Odleglosc1" shows "2". Up from the top of the menu lands on its last entry, "Zaznacz wszystko";
# a menu in English would take no "k" and stay open.
edit_menu Up Return
edit_menu k
zm_wait_until 5 zm_prints 2 zm_clipboard ||
    zm_fail "the clipboard holds '$(zm_clipboard)' after \"Zaznacz wszystko\" and \"Skopiuj\", expected '2'"

# --- Paste with "w" of "&Wklej": five digits, three taken --------------------------------------
printf '34567' | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
zm_track $!
zm_wait_until 5 zm_prints 34567 zm_clipboard || zm_fail "cannot put text on the clipboard"
# In an edit behind the digit filter Ctrl+A does nothing: clear it with End and BackSpace.
zm_click_in "$KONFIG" $((8 + 160 + 20)) $((8 + 40 + 10))
zm_key End BackSpace BackSpace BackSpace
edit_menu w

# "OK": the button bar at (8,232), the button at (1,1) in it, 65 by 23.
zm_click_in "$KONFIG" $((8 + 1 + 30)) $((232 + 1 + 12))
zm_wait_gone Konfiguracja
zm_wait_file "$ZM_DIR/Cfg.ini" 5
zm_expect_eq "Cfg.ini Odleglosc1 after pasting 34567" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" Odleglosc1)" 345
still_runs "after \"OK\""

# --- "Wyjście" ends it ----------------------------------------------------------------------------
zm_exit_by_menu
zm_note "passed"
