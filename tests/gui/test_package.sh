#!/usr/bin/env bash
# The Debian package as a user meets it: installed with apt, /usr/bin/zmierka started by an
# ordinary user (nobody, with a home of its own) shows a painted ruler with Qt's dialogs in
# Polish; the ruler is dragged, closed by "Wyjście", started again and found where it was left
# (its settings in the user's ~/.config/zmierka/Cfg.ini, as /usr/lib/zmierka is not the user's
# to write); then the package is removed, also when a check fails.
# Installing needs root (CI runs as root): skipped otherwise, and where zmierka is installed
# already. The package is the one package_deb built in the build folder.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

if ((EUID != 0)); then
    zm_note "SKIPPED: installing a package needs root; run as root (as CI does) to test the package."
    exit 77
fi
if [[ $(dpkg-query -W -f='${db:Status-Status}' zmierka 2>/dev/null) == installed ]]; then
    zm_note "SKIPPED: zmierka is installed on this machine already; the test would replace and remove it."
    exit 77
fi
command -v setpriv >/dev/null || zm_fail "setpriv (util-linux) is not installed"

debs=("$ZMIERKA_BUILD"/zmierka_*_"$(dpkg --print-architecture)".deb)
[[ -f ${debs[0]} ]] || zm_fail "no package in $ZMIERKA_BUILD: run the test package_deb first (ctest does)"
deb=${debs[-1]}
[[ $deb -nt $ZMIERKA ]] || zm_fail "$deb is older than $ZMIERKA: run the test package_deb first (ctest does)"

apt_log=$ZM_TMP/apt.log
remove_package() {
    zm_stop_pid "$ZM_PID" 3
    [[ $(dpkg-query -W -f='${db:Status-Status}' zmierka 2>/dev/null) == installed ]] || return 0
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -o DPkg::Lock::Timeout=300 zmierka \
        </dev/null >>"$apt_log" 2>&1 || zm_note "apt-get remove zmierka failed; read $apt_log"
}
zm_on_exit remove_package
zm_note "installing $deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 \
    "$deb" </dev/null >"$apt_log" 2>&1 ||
    zm_fail "apt-get install $deb failed: $(grep -m1 '^E:' "$apt_log")"
zm_check "the launcher /usr/bin/zmierka" test -x /usr/bin/zmierka
zm_expect_eq "owner and mode of /usr/lib/zmierka" "$(stat -c '%U %a' /usr/lib/zmierka)" "root 755"

# An ordinary user: nobody, with a home and a runtime folder of its own, and a clean
# environment as a desktop session would give (no XDG_CONFIG_HOME: ~/.config counts).
chmod 711 "$ZM_TMP"
home=$(zm_mktemp)
mkdir -m 700 "$home/runtime"
chown -R 65534:65534 "$home"
config=$home/.config/zmierka/Cfg.ini

# start_as_user: /usr/bin/zmierka as nobody from its home; sets ZM_PID and ZM_WIN.
start_as_user() {
    (cd "$home" && exec setpriv --reuid=65534 --regid=65534 --clear-groups \
        env -i HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home/runtime" \
        PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=xcb /usr/bin/zmierka) \
        </dev/null >>"$home/zmierka.log" 2>&1 &
    ZM_PID=$!
    zm_track "$ZM_PID"
    zm_wait_window
    zm_wait_painted "$ZM_WIN" 30 || zm_fail "the installed ruler's window stayed blank"
    zm_expect_eq "the ruler's user" "$(stat -c %u "/proc/$ZM_PID")" 65534
}

# --- First run: Polish dialogs, a drag, "Wyjście" ------------------------------------------------
start_as_user
read -r x0 y0 w0 h0 < <(zm_geometry)
zm_note "the installed ruler is up at $x0,$y0 (${w0}x$h0)"

zm_expect_polish_dialogs
zm_drag $((x0 + 100)) $((y0 + 20)) $((x0 + 160)) $((y0 + 120))
x1=$((x0 + 60)) y1=$((y0 + 100))
zm_wait_geometry "$x1 $y1 $w0 $h0"
zm_note "dragged to $x1,$y1"
zm_exit_by_menu

zm_check "the settings are in the user's $config" test -s "$config"
zm_expect_eq "owner of $config" "$(stat -c %u "$config")" 65534
zm_check "no Cfg.ini in /usr/lib/zmierka" test ! -e /usr/lib/zmierka/Cfg.ini
zm_expect_eq "stored X" "$(zm_cfg_value "$config" X)" "$x1"
zm_expect_eq "stored Y" "$(zm_cfg_value "$config" Y)" "$y1"

# --- Second run: where it was left ---------------------------------------------------------------
start_as_user
zm_wait_geometry "$x1 $y1 $w0 $h0"
zm_exit_by_menu

# --- Removing it ---------------------------------------------------------------------------------
remove_package
zm_check "the package is removed" test ! -e /usr/bin/zmierka -a ! -e /usr/lib/zmierka/zmierka
zm_note "passed"
