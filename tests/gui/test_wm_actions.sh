#!/usr/bin/env bash
# The window manager's own buttons and keys on every window of the program, in a real window
# under openbox (which draws close, maximise and minimise on the dialogs whatever the program
# asks for, and closes any active window on Alt+F4):
#  - closed by the window manager, "Konfiguracja" and "Długość" cancel (the typed values are
#    gone at the next showing and never saved or applied) and "O programie" is acknowledged;
#  - minimised, a dialog comes back at once and the ruler under it stays on the screen;
#  - minimised, the ruler comes back at once where it was.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# minimise_and_back WIN WHAT: minimised by the window manager, WIN and the ruler are shown again.
minimise_and_back() {
    zm_minimise "$1"
    zm_check_shown "$1" "$2 after a minimise"
    zm_check_shown "$ZM_WIN" "the ruler after $2 was minimised"
    zm_check "$2: the program ended" zm_alive "$ZM_PID"
}

zm_start_ruler
zm_wait_geometry "387 364 250 40"

# --- "Konfiguracja" ------------------------------------------------------------------------------
# A typed spacing, then Alt+F4: cancelled, so "OK" at the next showing saves the file's value.
zm_menu Konfiguracja
zm_wait_dialog Konfiguracja
zm_key End BackSpace
zm_type 5
zm_key alt+F4
zm_wait_gone Konfiguracja
zm_check "Alt+F4 on the settings dialog ended the program" zm_alive "$ZM_PID"
zm_menu Konfiguracja
zm_wait_dialog Konfiguracja
zm_click_in "$ZM_DLG" 39 245 # "OK"
zm_wait_gone Konfiguracja
zm_wait_file "$ZM_DIR/Cfg.ini"
zm_expect_eq "Odleglosc1 after Alt+F4 and OK" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" Odleglosc1)" 2
# The same with the caption's close button.
zm_menu Konfiguracja
zm_wait_dialog Konfiguracja
zm_key End BackSpace
zm_type 7
zm_caption_button "$ZM_DLG" close
zm_wait_gone Konfiguracja
zm_menu Konfiguracja
zm_wait_dialog Konfiguracja
zm_click_in "$ZM_DLG" 39 245
zm_wait_gone Konfiguracja
zm_expect_eq "Odleglosc1 after the close button and OK" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" Odleglosc1)" 2
# Minimised with the window manager's key path and with the caption's button.
zm_menu Konfiguracja
zm_wait_dialog Konfiguracja
KONFIG=$ZM_DLG
minimise_and_back "$KONFIG" "the settings dialog"
zm_caption_button "$KONFIG" minimise
zm_check_shown "$KONFIG" "the settings dialog after its minimise button"
zm_check_shown "$ZM_WIN" "the ruler after the settings dialog's minimise button"
zm_click_in "$KONFIG" 110 245 # "Anuluj" still works
zm_wait_gone Konfiguracja

# --- "Długość" -------------------------------------------------------------------------------------
# 900 typed (the slider follows), then Alt+F4: the ruler keeps its length.
zm_menu "Ustaw długość"
zm_wait_dialog 'Długość'
zm_key End BackSpace BackSpace BackSpace
zm_type 900
zm_key alt+F4
zm_wait_gone 'Długość'
zm_check "Alt+F4 on the length dialog ended the program" zm_alive "$ZM_PID"
zm_menu "Ustaw długość"
zm_wait_dialog 'Długość'
zm_key End BackSpace BackSpace BackSpace
zm_type 700
zm_caption_button "$ZM_DLG" close
zm_wait_gone 'Długość'
zm_menu "Ustaw długość"
zm_wait_dialog 'Długość'
DLUGOSC=$ZM_DLG
minimise_and_back "$DLUGOSC" "the length dialog"
zm_key Escape
zm_wait_gone 'Długość'
zm_expect_eq "ruler after the length dialog was closed by the window manager" "$(zm_geometry)" \
    "387 364 250 40"

# --- "O programie" ---------------------------------------------------------------------------------
zm_menu "O programie"
zm_wait_dialog 'O programie'
zm_key alt+F4
zm_wait_gone 'O programie'
zm_menu "O programie"
zm_wait_dialog 'O programie'
minimise_and_back "$ZM_DLG" "the About box"
zm_caption_button "$ZM_DLG" close
zm_wait_gone 'O programie'
zm_check "closing the About box ended the program" zm_alive "$ZM_PID"

# --- The ruler itself --------------------------------------------------------------------------------
zm_minimise "$ZM_WIN"
zm_check_shown "$ZM_WIN" "the ruler after a minimise"
zm_expect_eq "the ruler's place after a minimise" "$(zm_geometry)" "387 364 250 40"

# Still the same program: it saves at its exit.
zm_drag 450 384 460 404
zm_wait_geometry "397 384 250 40"
zm_exit_by_menu
zm_expect_eq "X saved at the end" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" X)" 397
zm_expect_eq "Szerokosc saved at the end" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" Szerokosc)" 250

zm_note "passed"
