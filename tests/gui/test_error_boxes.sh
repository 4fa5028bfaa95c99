#!/usr/bin/env bash
# Every place where the program shows a message box, in a real window under openbox: the box
# appears above the window it speaks for and centred on the screen, a person dismisses it with
# the keyboard, and the program is still running afterwards and still saves at its exit.
#  - start-up with a Cfg.ini whose field cannot be used;
#  - "Konfiguracja" refusing a spacing of 0 and pasted text, and a save it cannot write;
#  - "Długość" refusing pasted text that is no number;
#  - a save refused at closing: Return keeps the ruler, the second button quits unsaved.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# check_box OWNER WHAT: the box BOX is above OWNER and centred on the screen.
check_box() {
    zm_check_above "$BOX" "$1" "$2: the box above its window"
    zm_check_centred "$BOX" "$2: the box"
}

# dismiss KEY WHAT: KEY in the box; the box closes and the program still runs.
dismiss() {
    zm_key "$1"
    zm_wait_no_box
    zm_check "$2: the program ended with the box" zm_alive "$ZM_PID"
}

# --- Start-up with a field that cannot be used -------------------------------------------------
zm_prepare_dir
printf '[Cfg]\r\nOdleglosc1=abc\r\nX=100\r\nY=100\r\n' >"$ZM_DIR/Cfg.ini"
zm_launch
zm_wait_box
zm_check_centred "$BOX" "start-up box"
dismiss Return "start-up box"
zm_wait_window
zm_wait_painted "$ZM_WIN" 30 || zm_fail "the ruler stayed blank after the start-up box"
zm_wait_geometry "100 100 250 40"
zm_drag 150 120 250 220
zm_wait_geometry "200 200 250 40"
zm_exit_by_menu
zm_expect_eq "X saved after the start-up box" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" X)" 200
zm_expect_eq "Y saved after the start-up box" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" Y)" 200
zm_expect_eq "the unusable field stays in the file" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" Odleglosc1)" abc

# --- "Konfiguracja": a spacing of 0 -----------------------------------------------------------
zm_start_ruler
zm_menu Konfiguracja
zm_wait_dialog Konfiguracja
KONFIG=$ZM_DLG
zm_key End BackSpace BackSpace BackSpace
zm_type 0
zm_click_in "$KONFIG" 39 245 # "OK"
zm_wait_box
check_box "$KONFIG" "spacing of 0"
dismiss Return "spacing of 0"
zm_check "the settings dialog closed with the box" zm_viewable "$KONFIG"
# Again, and this time the box is closed by the window manager (Alt+F4).
zm_click_in "$KONFIG" 39 245
zm_wait_box
check_box "$KONFIG" "spacing of 0, again"
dismiss alt+F4 "box closed by Alt+F4"
zm_check "the settings dialog closed with the box" zm_viewable "$KONFIG"
# Pasted text that is no number ("ab" past the digit filter): refused the same way.
zm_key End BackSpace
printf 'ab' | xclip -selection clipboard -i
zm_key shift+Insert
zm_click_in "$KONFIG" 39 245
zm_wait_box
check_box "$KONFIG" "pasted text in the settings dialog"
dismiss Return "pasted text in the settings dialog"
zm_check "the settings dialog closed with the box" zm_viewable "$KONFIG"
zm_click_in "$KONFIG" 110 245 # "Anuluj"
zm_wait_gone Konfiguracja
[[ ! -e $ZM_DIR/Cfg.ini ]] || zm_fail "the refused fields reached Cfg.ini"

# --- "Długość": pasted text that is no number --------------------------------------------------
zm_menu "Ustaw długość"
zm_wait_dialog 'Długość'
DLUGOSC=$ZM_DLG
printf '12a' | xclip -selection clipboard -i
zm_key End BackSpace BackSpace BackSpace BackSpace shift+Insert
zm_wait_box
check_box "$DLUGOSC" "pasted text"
dismiss Return "pasted text"
zm_check "the length dialog closed with the box" zm_viewable "$DLUGOSC"
zm_key Escape
zm_wait_gone 'Długość'

# The program carries on and saves at its exit.
zm_drag $((387 + 60)) $((364 + 20)) $((387 + 60 + 40)) $((364 + 20 - 30))
zm_wait_geometry "427 334 250 40"
zm_exit_by_menu
zm_expect_eq "X saved after the dialogs' boxes" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" X)" 427
zm_expect_eq "length unchanged by the refused paste" "$(zm_cfg_value "$ZM_DIR/Cfg.ini" Szerokosc)" 250

# --- Saves refused: a folder where Cfg.ini should be ---------------------------------------------
zm_prepare_dir
mkdir "$ZM_DIR/Cfg.ini"
zm_start_in "$ZM_DIR"
# "OK" in the settings dialog cannot save: reported above the dialog, which stays open.
zm_menu Konfiguracja
zm_wait_dialog Konfiguracja
KONFIG=$ZM_DLG
zm_click_in "$KONFIG" 39 245
zm_wait_box
check_box "$KONFIG" "refused save in the settings dialog"
dismiss Return "refused save in the settings dialog"
zm_check "the settings dialog closed after the refused save" zm_viewable "$KONFIG"
zm_click_in "$KONFIG" 110 245
zm_wait_gone Konfiguracja
# "Wyjście" cannot save: the box is above the ruler; Return keeps the ruler open.
zm_menu "Wyjście"
zm_wait_box
check_box "$ZM_WIN" "refused save at closing"
dismiss Return "refused save at closing"
zm_check "the ruler is gone after the refused save" zm_viewable "$ZM_WIN"
# Minimised by the window manager, the box comes back at once, still above the ruler.
zm_request_close
zm_wait_box
zm_minimise "$BOX"
zm_check_shown "$BOX" "minimised box"
zm_check_shown "$ZM_WIN" "the ruler under the minimised box"
dismiss Escape "refused save, Escape"
# A close by the window manager asks again; the second button quits without saving.
zm_request_close
zm_wait_box
zm_key alt+z
zm_wait_exit "$ZM_PID" 10
rc=$?
zm_expect_eq "exit status after quitting unsaved" "$rc" 0
[[ -d $ZM_DIR/Cfg.ini ]] || zm_fail "the folder in place of Cfg.ini was touched"

zm_note "passed"
