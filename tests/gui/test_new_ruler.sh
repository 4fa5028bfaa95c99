#!/usr/bin/env bash
# "Nowa zmierka" on a scaled desktop (factor 2, as a desktop hands it to Qt programs), in a real
# window under openbox: the second ruler sees the same desktop as the first, so its dialogs are
# as large as the first one's, and its ruler counts device pixels as the first does.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# konfig_size PID WIN: opens "Konfiguracja" from ruler WIN of PID, prints its size, closes it.
konfig_size() {
    MENU_WIN=$2 zm_menu Konfiguracja
    zm_wait_dialog Konfiguracja "$1"
    local w h
    read -r _ _ w h < <(zm_geometry "$ZM_DLG")
    zm_key alt+F4
    zm_wait_gone Konfiguracja "$1"
    echo "$w $h"
}

zm_prepare_dir
QT_SCALE_FACTOR=2 zm_launch
zm_wait_window
zm_wait_painted "$ZM_WIN" 30 || zm_fail "the first ruler stayed blank"
zm_wait_geometry "387 364 250 40"
first=$(konfig_size "$ZM_PID" "$ZM_WIN")
zm_expect_eq "settings dialog of the first ruler at factor 2" "$first" "610 528"
# Out of the way of the second ruler, which starts at the same (default) place.
zm_drag 450 384 450 184
zm_wait_geometry "387 164 250 40"

FIRST_PID=$ZM_PID FIRST_WIN=$ZM_WIN
# other_rulers: the program's processes other than the first ruler, one a line.
other_rulers() { zm_pids_under "$ZM_DIR" | grep -vx "$FIRST_PID"; }
zm_menu "Nowa zmierka"
zm_wait_until 10 zm_not zm_prints "" other_rulers ||
    zm_fail "\"Nowa zmierka\" started no second ruler"
SECOND_PID=$(other_rulers | head -n1)
zm_track "$SECOND_PID"
zm_wait_window "$SECOND_PID"
SECOND_WIN=$ZM_WIN
zm_wait_painted "$SECOND_WIN" 30 || zm_fail "the second ruler stayed blank"
zm_wait_geometry "387 364 250 40" "$SECOND_WIN"
grep -qz '^QT_SCALE_FACTOR=2$' "/proc/$SECOND_PID/environ" ||
    zm_fail "the second ruler was started without the desktop's scale factor"
second=$(konfig_size "$SECOND_PID" "$SECOND_WIN")
zm_expect_eq "settings dialog of the second ruler" "$second" "$first"

# Both still run; each closes on its own.
zm_check "the first ruler ended" zm_alive "$FIRST_PID"
zm_request_close "$SECOND_WIN"
zm_wait_exit "$SECOND_PID" 10
zm_check "closing the second ruler ended the first" zm_alive "$FIRST_PID"
zm_request_close "$FIRST_WIN"
zm_wait_exit "$FIRST_PID" 10

zm_note "passed"
