#!/usr/bin/env bash
# No taskbar or pager entry for any dialog, at its first showing and at the next one: the
# length dialog, the About dialog and the settings dialog, each reached from the ruler's
# context menu by the keyboard and closed with Alt+F4 as a person would; the ruler keeps
# its own states throughout.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# check_dialog ENTRY TITLE WHAT: opens the dialog TITLE by the menu's ENTRY, checks its
# states, closes it.
check_dialog() {
    local entry=$1 title=$2 what=$3 dlg state
    zm_note "$what: \"$title\""
    zm_menu "$entry"
    zm_wait_dialog "$title"
    dlg=$ZM_DLG
    state=$(zm_wm_state "$dlg" | tr '\n' ' ')
    zm_check "$what: \"$title\" lacks SKIP_TASKBAR ($state)" zm_has_wm_state _NET_WM_STATE_SKIP_TASKBAR "$dlg"
    zm_check "$what: \"$title\" lacks SKIP_PAGER ($state)" zm_has_wm_state _NET_WM_STATE_SKIP_PAGER "$dlg"
    zm_request_close "$dlg"
    zm_wait_gone "$title"
    zm_check "$what: the program ended with \"$title\"" zm_alive "$ZM_PID"
    state=$(zm_wm_state | tr '\n' ' ')
    zm_check "$what: the ruler lost SKIP_TASKBAR ($state)" zm_has_wm_state _NET_WM_STATE_SKIP_TASKBAR
    zm_check "$what: the ruler lost ABOVE ($state)" zm_has_wm_state _NET_WM_STATE_ABOVE
}

zm_start_ruler
for round in first second; do
    check_dialog "Ustaw długość" 'Długość' "$round showing"
    check_dialog "O programie" 'O programie' "$round showing"
    check_dialog Konfiguracja Konfiguracja "$round showing"
done

zm_note "passed"
