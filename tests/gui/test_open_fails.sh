#!/usr/bin/env bash
# "Pomoc" and the About box's links on a desktop that opens nothing (an xdg-open that finds
# no program for the file, as on a bare system): each says so in a message box, which stands
# above the window it speaks for and goes with the keyboard; the program carries on. With an
# xdg-open that opens, no box. With no Info.txt at all, "Pomoc" says so too.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# An xdg-open of our own first on the PATH: it notes what it was asked and exits with STATUS.
opener() {
    local bin
    bin=$(zm_mktemp)
    printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s/opened"\necho "xdg-open: no method available" >&2\nexit %d\n' \
        "$bin" "$1" >"$bin/xdg-open"
    chmod +x "$bin/xdg-open"
    OPENED=$bin/opened
    export PATH="$bin:$PATH"
}

# answer_box KEY OWNER WHAT: a box is up, above OWNER; KEY closes it; the program still runs.
answer_box() {
    zm_wait_box
    zm_check_above "$BOX" "$2" "$3: the box above its window"
    zm_key "$1"
    zm_wait_no_box
    zm_check "$3: the program still runs" zm_alive "$ZM_PID"
}

opener 3
zm_start_ruler
read -r RX RY RW RH < <(zm_geometry)

# --- "Pomoc" from the ruler's menu -------------------------------------------------------------
zm_menu Pomoc
zm_wait_file "$OPENED"
[[ $(cat "$OPENED") == */Info.txt ]] || zm_fail "xdg-open was asked to open $(cat "$OPENED")"
answer_box Return "$ZM_WIN" "help from the menu"
zm_expect_eq "the ruler where it was" "$(zm_geometry)" "$RX $RY $RW $RH"

# --- "Pomoc" in "Konfiguracja": the box over the dialog, which stays open ----------------------
zm_menu Konfiguracja
zm_wait_dialog Konfiguracja
KONFIG=$ZM_DLG
zm_click_in "$KONFIG" $((8 + 231 + 28)) $((232 + 1 + 11)) # "Pomoc"
answer_box Escape "$KONFIG" "help from the settings dialog"
zm_check "the settings dialog is still open" zm_viewable "$KONFIG"
zm_click_in "$KONFIG" $((8 + 80 + 32)) $((232 + 1 + 11)) # "Anuluj"
zm_wait_gone Konfiguracja

# --- The About box's mail link -----------------------------------------------------------------
: >"$OPENED"
zm_menu "O programie"
zm_wait_dialog 'O programie'
INFO=$ZM_DLG
zm_click_in "$INFO" $((8 + 17 + 20)) $((8 + 72 + 6)) # "Napisz do mnie"
zm_wait_file "$OPENED"
grep -q '^mailto:.*?Subject=$' "$OPENED" || zm_fail "the mail link asked for $(cat "$OPENED")"
answer_box Return "$INFO" "the mail link"
zm_check "the About box is still open" zm_viewable "$INFO"
zm_key alt+F4
zm_wait_gone 'O programie'
zm_exit_by_menu

# --- An opener that opens: no box ----------------------------------------------------------------
opener 0
zm_start_ruler
zm_menu Pomoc
zm_wait_file "$OPENED"
# Once xdg-open has ended, the next window opens as usual and no box came.
zm_wait_until 5 zm_prints "" zm_descendants "$ZM_PID" || zm_fail "xdg-open did not end"
zm_menu "O programie"
zm_wait_dialog 'O programie'
zm_key alt+F4
zm_wait_gone 'O programie'
[[ -z $(zm_find_box) ]] || zm_fail "a box although the help text opened"

# --- No Info.txt anywhere --------------------------------------------------------------------------
zm_exit_by_menu
zm_prepare_dir
rm -f "$ZM_DIR/Info.txt"
pushd "$ZM_DIR" >/dev/null || zm_fail "no folder $ZM_DIR"
zm_start_in "$ZM_DIR"
popd >/dev/null || zm_fail "cannot go back"
: >"$OPENED"
zm_menu Pomoc
answer_box Return "$ZM_WIN" "no help text"
[[ -s $OPENED ]] && zm_fail "xdg-open was started without a help text"
zm_exit_by_menu

zm_note "passed"
