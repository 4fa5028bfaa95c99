#!/usr/bin/env bash
# No taskbar or pager entry for any dialog, at its first showing and at the next one: the
# length dialog, the About dialog and the settings dialog, each reached from the ruler's
# context menu by its accelerator and closed with Alt+F4 as a person would; the ruler keeps
# its own states throughout.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# check_dialog KEY TITLE WHAT: opens the dialog TITLE by KEY, checks its states, closes it.
check_dialog() {
    local key=$1 title=$2 what=$3 dlg state
    zm_menu "$key"
    zm_wait_until 15 eval "[[ -n \$(zm_find_window $ZM_PID '$title') ]]" ||
        zm_fail "$what: no dialog \"$title\" after 15 s"
    dlg=$(zm_find_window "$ZM_PID" "$title")
    zm_wait_until 15 eval "[[ \$(xdotool getactivewindow 2>/dev/null) == $dlg ]]" ||
        zm_fail "$what: the dialog \"$title\" did not get the focus"
    state=$(zm_wm_state "$dlg" | tr '\n' ' ')
    zm_check "$what: \"$title\" lacks SKIP_TASKBAR ($state)" zm_has_wm_state _NET_WM_STATE_SKIP_TASKBAR "$dlg"
    zm_check "$what: \"$title\" lacks SKIP_PAGER ($state)" zm_has_wm_state _NET_WM_STATE_SKIP_PAGER "$dlg"
    zm_request_close "$dlg"
    zm_wait_until 15 eval "[[ -z \$(zm_find_window $ZM_PID '$title') ]]" ||
        zm_fail "$what: the dialog \"$title\" stayed open after Alt+F4"
    zm_check "$what: the program ended with \"$title\"" zm_alive "$ZM_PID"
    state=$(zm_wm_state | tr '\n' ' ')
    zm_check "$what: the ruler lost SKIP_TASKBAR ($state)" zm_has_wm_state _NET_WM_STATE_SKIP_TASKBAR
    zm_check "$what: the ruler lost ABOVE ($state)" zm_has_wm_state _NET_WM_STATE_ABOVE
}

zm_start_ruler
for round in first second; do
    check_dialog u 'Długość' "$round showing"
    check_dialog r 'O programie' "$round showing"
    check_dialog o Konfiguracja "$round showing"
done

zm_note "passed"
