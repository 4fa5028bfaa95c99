#!/usr/bin/env bash
# Cfg.ini kept the ways users keep it, with the real program in a real window under openbox:
# - two copies of the program whose Cfg.ini links lead to one file (kept among the user's
#   dotfiles): two rulers of each, ended at once, all save, none is refused, the file holds one
#   ruler's whole state and nothing is left beside it, and both links stay links;
# - a user's own Cfg.ini saved once by root keeps its owner, so the user's next ruler reads it
#   and saves again (run as root only);
# - a save while another process holds the file's lock waits a few seconds, then is refused
#   with the usual box and the ruler stays; a request to end during that wait ends the program
#   within the same few seconds.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# waiting_for_lock PID: PID is blocked in a wait for a lock (/proc/locks marks a waiter "->").
waiting_for_lock() { grep -qE -- "-> FLOCK +ADVISORY +WRITE +$1 " /proc/locks; }

# locked FILE...: some process holds a lock on each FILE.
locked() {
    local f
    for f in "$@"; do
        grep -qE "^[0-9]+: FLOCK +ADVISORY +WRITE +[0-9]+ [0-9a-f]+:[0-9a-f]+:$(stat -c %i "$f") " /proc/locks || return 1
    done
}

# --- Two copies, one file through links ---------------------------------------------------------
shared=$(zm_mktemp)
zm_prepare_dir
copy_a=$ZM_DIR
zm_prepare_dir
copy_b=$ZM_DIR
ln -s "$shared/Cfg.ini" "$copy_a/Cfg.ini"
ln -s "$shared/Cfg.ini" "$copy_b/Cfg.ini"
for round in 1 2 3; do
    printf '[Cfg]\r\nX=100\r\nY=100\r\n' >"$shared/Cfg.ini"
    pids=()
    states=()
    for k in 0 1 2 3; do
        dir=$copy_a
        ((k % 2)) && dir=$copy_b
        zm_start_in "$dir"
        zm_wait_geometry "100 100 250 40"
        # Each ruler to a place of its own, so a mix of two saves would show.
        zm_drag 150 120 $((150 + 60 * k)) $((120 + 90 * k + 30))
        zm_wait_geometry "$((100 + 60 * k)) $((100 + 90 * k + 30)) 250 40"
        pids+=("$ZM_PID")
        states+=("$((100 + 60 * k)) $((100 + 90 * k + 30))")
    done
    : >"$copy_a/zmierka.log"
    : >"$copy_b/zmierka.log"
    # Ended together, as at a logout: each saves its eight keys.
    kill -TERM "${pids[@]}"
    for pid in "${pids[@]}"; do
        zm_wait_exit "$pid" 10
        zm_expect_eq "round $round: exit status of $pid" "$?" 0
    done
    refused=$(cat "$copy_a/zmierka.log" "$copy_b/zmierka.log")
    zm_expect_eq "round $round: refused saves" "$refused" ""
    state="$(zm_cfg_value "$shared/Cfg.ini" X) $(zm_cfg_value "$shared/Cfg.ini" Y)"
    found=0
    for s in "${states[@]}"; do [[ $s == "$state" ]] && found=1; done
    ((found)) || zm_fail "round $round: Cfg.ini holds '$state', no ruler's whole state (${states[*]})"
    for d in "$shared" "$copy_a" "$copy_b"; do
        zm_expect_eq "round $round: temporary files in $d" "$(zm_leftovers "$d")" ""
    done
    zm_check "round $round: the first copy's Cfg.ini is still a link" test -L "$copy_a/Cfg.ini"
    zm_check "round $round: the second copy's Cfg.ini is still a link" test -L "$copy_b/Cfg.ini"
done
zm_note "linked copies: 3 rounds of 4 rulers ended at once, every save made"

# --- Saved by root, still the user's ----------------------------------------------------------
if ((EUID == 0)) && command -v setpriv >/dev/null; then
    zm_prepare_dir
    own=$ZM_DIR
    printf '[Cfg]\r\nX=100\r\nY=100\r\n' >"$own/Cfg.ini"
    chmod 755 "$ZM_TMP"
    chown -R 65534:65534 "$own"
    chmod 644 "$own/Cfg.ini"
    zm_start_in "$own"
    zm_wait_geometry "100 100 250 40"
    zm_drag 150 120 250 220
    zm_wait_geometry "200 200 250 40"
    zm_request_close "$ZM_WIN"
    zm_wait_exit "$ZM_PID" 10
    zm_expect_eq "X saved by root" "$(zm_cfg_value "$own/Cfg.ini" X)" 200
    zm_expect_eq "owner after root's save" "$(stat -c '%u:%g %a' "$own/Cfg.ini")" "65534:65534 644"
    # The user's own ruler comes back there and saves.
    (cd / && exec setpriv --reuid=65534 --regid=65534 --clear-groups "$own/zmierka" \
        </dev/null >>"$own/zmierka.log" 2>&1) &
    ZM_PID=$!
    zm_track "$ZM_PID"
    zm_wait_window "$ZM_PID" 10
    zm_wait_geometry "200 200 250 40"
    zm_drag 250 220 150 320
    zm_wait_geometry "100 300 250 40"
    zm_request_close "$ZM_WIN"
    # A refused save would keep the ruler open behind its box.
    zm_wait_exit "$ZM_PID" 10
    zm_expect_eq "Y saved by the user" "$(zm_cfg_value "$own/Cfg.ini" Y)" 300
    zm_expect_eq "owner after the user's save" "$(stat -c '%u:%g' "$own/Cfg.ini")" "65534:65534"
    zm_note "owner kept"
else
    zm_note "owner case skipped: needs root and setpriv"
fi

# --- A lock that never frees --------------------------------------------------------------------
zm_prepare_dir
held=$ZM_DIR
printf '[Cfg]\r\nX=100\r\nY=100\r\n' >"$held/Cfg.ini"
before=$(cat "$held/Cfg.ini")
# Another process holds the lock of the file and, for older copies of the program, of its
# folder, until it is stopped.
setsid flock -x "$held" flock -x "$held/Cfg.ini" sleep 600 &
holder=$!
zm_track_group "$holder"
zm_wait_until 5 locked "$held" "$held/Cfg.ini" ||
    zm_fail "the lock holder did not take its locks"
zm_start_in "$held"
zm_wait_geometry "100 100 250 40"
zm_drag 150 120 250 220
zm_wait_geometry "200 200 250 40"
zm_request_close "$ZM_WIN"
zm_wait_box "$ZM_PID" 10
zm_key Return
zm_wait_no_box
zm_check "the ruler stays after the refused save" zm_viewable "$ZM_WIN"
zm_expect_eq "Cfg.ini while locked" "$(cat "$held/Cfg.ini")" "$before"

# Again, and the end is asked for while the save waits.
: >"$held/zmierka.log"
zm_request_close "$ZM_WIN"
zm_wait_until 5 waiting_for_lock "$ZM_PID" || zm_fail "the second close did not wait for the lock"
t0=$(zm_now_us)
kill -TERM "$ZM_PID"
zm_wait_exit "$ZM_PID" 10
zm_expect_eq "exit status after SIGTERM during the wait" "$?" 0
waited=$((($(zm_now_us) - t0) / 1000))
grep -qF "zmierka: Unable to write to $held/Cfg.ini." "$held/zmierka.log" ||
    zm_fail "no word of the refused save on standard error: $(cat "$held/zmierka.log")"
zm_expect_eq "Cfg.ini while locked" "$(cat "$held/Cfg.ini")" "$before"

# Once the lock is free, the next close saves.
kill -TERM -- "-$holder"
wait "$holder" 2>/dev/null
zm_start_in "$held"
zm_wait_geometry "100 100 250 40"
zm_drag 150 120 250 220
zm_wait_geometry "200 200 250 40"
zm_request_close "$ZM_WIN"
zm_wait_exit "$ZM_PID" 10
zm_expect_eq "X saved once the lock is free" "$(zm_cfg_value "$held/Cfg.ini" X)" 200
zm_note "ended ${waited} ms after SIGTERM during the wait; passed"
