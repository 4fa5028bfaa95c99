#!/usr/bin/env bash
# A ruler installed where its user cannot write (system-wide, as a package puts it): it
# starts from the Cfg.ini beside the program, its close saves without any error into the
# user's own $XDG_CONFIG_HOME/zmierka/Cfg.ini (a copy of that one with the new state), the
# next start comes back where it was left, and the file beside the program is never touched.
# Run as an ordinary user (as root: the "nobody" user, since permissions do not bind root).
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

as_user=()
if ((EUID == 0)); then
    command -v setpriv >/dev/null || {
        zm_note "skipped: root without setpriv"
        exit 0
    }
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    # The ordinary user must reach the program and the configuration folder.
    chmod 755 "$ZM_TMP"
fi

zm_prepare_dir
program_dir=$ZM_DIR
chmod 755 "$program_dir"
printf '; set up by the administrator\r\n[Cfg]\r\nX=200\r\nY=150\r\nSzerokosc=400\r\nKolorTla=16777215\r\n' \
    >"$program_dir/Cfg.ini"
system_copy=$(cat "$program_dir/Cfg.ini")
chmod 555 "$program_dir"
zm_on_exit chmod 755 "$program_dir"

config=$(zm_mktemp)/config
mkdir -p "$config"
((EUID == 0)) && chown 65534:65534 "$config" "$(dirname "$config")" && chmod 755 "$(dirname "$config")"
user_cfg=$config/zmierka/Cfg.ini

# start: the installed program as the user would start it, with its own config home.
start() {
    (cd / && exec "${as_user[@]}" env HOME="$config/home" XDG_CONFIG_HOME="$config" \
        "$program_dir/zmierka" </dev/null >>"$config/../zmierka.log" 2>&1) &
    ZM_PID=$!
    zm_track "$ZM_PID"
    zm_wait_window "$ZM_PID" 30
}

# --- The first start reads the administrator's file -------------------------------------------
start
zm_wait_geometry "200 150 400 40"
zm_check "a per-user Cfg.ini before any save" test ! -e "$user_cfg"
zm_drag 300 170 350 220
zm_wait_geometry "250 200 400 40"
zm_request_close "$ZM_WIN"
# A refused save would keep the ruler open behind an error box.
zm_wait_exit "$ZM_PID" 10
zm_check "the save made no per-user Cfg.ini" test -f "$user_cfg"
zm_expect_eq "the per-user folder's permissions" "$(stat -c %a "$config/zmierka")" 700
zm_expect_eq "per-user X" "$(zm_cfg_value "$user_cfg" X)" 250
zm_expect_eq "per-user Y" "$(zm_cfg_value "$user_cfg" Y)" 200
zm_expect_eq "the administrator's colour kept in the copy" "$(zm_cfg_value "$user_cfg" KolorTla)" 16777215
zm_check "the administrator's comment kept in the copy" grep -q '^; set up by the administrator' "$user_cfg"
zm_expect_eq "the Cfg.ini beside the program" "$(cat "$program_dir/Cfg.ini")" "$system_copy"

# --- The next start reads the user's own file, and saves there again ----------------------------
start
zm_wait_geometry "250 200 400 40"
zm_drag 300 220 280 240
zm_wait_geometry "230 220 400 40"
zm_request_close "$ZM_WIN"
zm_wait_exit "$ZM_PID" 10
zm_expect_eq "per-user X after the second close" "$(zm_cfg_value "$user_cfg" X)" 230
zm_expect_eq "files in the per-user folder" "$(ls -A "$config/zmierka")" Cfg.ini
zm_expect_eq "the Cfg.ini beside the program" "$(cat "$program_dir/Cfg.ini")" "$system_copy"
zm_note "passed"
