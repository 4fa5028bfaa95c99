# shellcheck shell=bash
# Shared by scripts/run, scripts/test and tests/gui/with-x.sh: package check and install,
# configure and build with a short failure message, a private virtual display, and
# stopping only the processes we started. Source it; it sets nothing else on load.

ZM_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZM_BUILD_DIR=$ZM_ROOT/build
ZM_LOG_DIR=$ZM_BUILD_DIR/logs

# Debian 12 and 13 packages (the same names on both): build tools and libraries, Qt's Polish
# texts, the Debian package's tools, the style checks' tools, then what the real-window tests
# and the no-display mode of scripts/run use.
ZM_PACKAGES=(qt6-base-dev libgl-dev cmake ninja-build g++ googletest libgtest-dev
    libbenchmark-dev libxcb1-dev libxcb-shape0-dev libxcb-xinput-dev libxcb-randr0-dev
    libxcb-xtest0-dev
    fonts-liberation2 xdg-utils qt6-translations-l10n
    dpkg-dev lintian clang-format shellcheck
    xvfb openbox xdotool x11-utils x11-xkb-utils imagemagick xclip xcompmgr
    xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils)

# zm_debian13_or_later: this system is Debian 13 or newer (testing and unstable, which carry no
# VERSION_ID, count as newer).
zm_debian13_or_later() {
    local id version
    id=$(sed -n 's/^ID="\{0,1\}\([a-z]*\).*/\1/p' /etc/os-release 2>/dev/null)
    version=$(sed -n 's/^VERSION_ID="\{0,1\}\([0-9]*\).*/\1/p' /etc/os-release 2>/dev/null)
    [[ $id == debian ]] && { [[ -z $version ]] || ((version >= 13)); }
}

# Debian 13 and later (Debian 12 has no layer-shell-qt for Qt 6): the Wayland overlay's build
# (Qt's Wayland platform, layer-shell-qt, the Wayland client library, wayland-scanner and the
# protocols, pkg-config to find them), and the real-window tests under sway and labwc
# (screenshots, keys, labwc's output modes).
if zm_debian13_or_later; then
    ZM_PACKAGES+=(qt6-wayland qt6-wayland-dev liblayershellqtinterface-dev libwayland-dev
        libwayland-bin wayland-protocols pkgconf
        sway labwc grim wtype wlr-randr)
fi

# The virtual screen; a test of a scaled desktop asks for a larger one.
ZM_SCREEN_SIZE=${ZM_SCREEN_SIZE:-1024x768x24}

zm_say() { printf '%s\n' "$*"; }

# One clear sentence on stderr, then stop. Callers' EXIT traps do the cleaning up.
zm_die() {
    printf '%s\n' "$*" >&2
    exit 1
}

# Microseconds since the epoch, without a fork.
zm_now_us() {
    local t=${EPOCHREALTIME/[.,]/}
    printf '%s' "$((10#$t))"
}

# zm_wait_until SECONDS COMMAND...: polls COMMAND every 50 ms; false when time runs out.
zm_wait_until() {
    local limit=$1
    shift
    local deadline=$(($(zm_now_us) + ${limit%.*} * 1000000))
    while :; do
        "$@" && return 0
        (($(zm_now_us) >= deadline)) && return 1
        sleep 0.05
    done
}

# True while PID runs (a zombie counts as gone).
zm_alive() {
    local state
    [[ -r /proc/$1/stat ]] || return 1
    state=$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null) || return 1
    [[ -n $state && $state != Z && $state != X ]]
}

# zm_stop_pid PID [GRACE_SECONDS]: TERM, then KILL after the grace time; reaps our child.
zm_stop_pid() {
    local pid=$1 grace=${2:-3}
    [[ -n $pid ]] || return 0
    if zm_alive "$pid"; then
        kill -TERM "$pid" 2>/dev/null
        if ! zm_wait_until "$grace" eval "! zm_alive $pid"; then
            kill -KILL "$pid" 2>/dev/null
            zm_wait_until 2 eval "! zm_alive $pid"
        fi
    fi
    wait "$pid" 2>/dev/null
    return 0
}

# Names of the packages in ZM_PACKAGES that are not installed, one a line.
zm_missing_packages() {
    local p
    for p in "${ZM_PACKAGES[@]}"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null) == installed ]] ||
            printf '%s\n' "$p"
    done
}

# Creates build/logs, with a clear word when build/ belongs to someone else.
zm_prepare_build_dir() {
    mkdir -p "$ZM_LOG_DIR" 2>/dev/null && [[ -w $ZM_BUILD_DIR && -w $ZM_LOG_DIR ]] ||
        zm_die "Preparing $ZM_BUILD_DIR failed: it is not writable by you (made with sudo?); remove it or change its owner, then run again."
}

# The files apt and dpkg lock while they run (the automatic updates too, often on a fresh
# system), and how long to wait for them before giving up.
ZM_APT_LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
    /var/cache/apt/archives/lock)
ZM_APT_WAIT=300

# zm_locked FILE...: true while a process holds a lock on one of FILES (listed in
# /proc/locks as major:minor:inode of the file, the device numbers in hex).
zm_locked() {
    local f dev ino locks=()
    for f in "$@"; do
        read -r dev ino < <(stat -L -c '%D %i' "$f" 2>/dev/null) || continue
        dev=$((16#$dev))
        locks+=("$(printf '%02x:%02x:%s' $(((dev >> 8) & 0xfff)) $(((dev & 0xff) | ((dev >> 12) & 0xfff00))) "$ino")")
    done
    ((${#locks[@]})) || return 1
    awk -v want="${locks[*]}" 'BEGIN { n = split(want, w, " "); for (i = 1; i <= n; i++) k[w[i]] = 1 }
        { for (i = 1; i <= NF; i++) if ($i in k) found = 1 } END { exit !found }' /proc/locks 2>/dev/null
}

# zm_wait_apt_unlocked SECONDS: returns when no apt or dpkg holds its locks, having said once
# (per script) that it waits; false when they are still held after SECONDS.
zm_wait_apt_unlocked() {
    zm_locked "${ZM_APT_LOCKS[@]}" || return 0
    if [[ -z ${ZM_APT_SAID:-} ]]; then
        zm_say "Another apt or dpkg is running (automatic updates?); waiting up to $((ZM_APT_WAIT / 60)) min for it to finish."
        ZM_APT_SAID=1
    fi
    local deadline=$(($(zm_now_us) + $1 * 1000000))
    while zm_locked "${ZM_APT_LOCKS[@]}"; do
        (($(zm_now_us) < deadline)) || return 1
        sleep 1
    done
}

# zm_apt LOG apt-get-arguments...: apt-get as root or through sudo (ZM_SUDO), its output
# appended to LOG. Another apt running is waited for, up to ZM_APT_WAIT seconds in all:
# before the start, by apt itself for the dpkg lock (DPkg::Lock::Timeout), and, as the package
# lists' lock has no such option, by trying again a run that lost the race for a lock.
zm_apt() {
    local log=$1 rc left deadline=$(($(zm_now_us) + ZM_APT_WAIT * 1000000))
    local attempt=$ZM_LOG_DIR/apt-attempt.log
    shift
    while :; do
        left=$(((deadline - $(zm_now_us)) / 1000000))
        zm_wait_apt_unlocked "$((left > 0 ? left : 0))" || true
        left=$(((deadline - $(zm_now_us)) / 1000000))
        "${ZM_SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get \
            -o DPkg::Lock::Timeout="$((left > 0 ? left : 0))" "$@" </dev/null 2>&1 |
            tee -a "$log" >"$attempt"
        rc=${PIPESTATUS[0]}
        ((rc == 0)) && return 0
        grep -qE 'Could not get lock|Unable to lock|Unable to acquire' "$attempt" &&
            (($(zm_now_us) < deadline)) || return "$rc"
        sleep 1
    done
}

# Installs the missing packages with apt (as root, or through sudo). Nothing to do, no apt.
zm_install_packages() {
    command -v dpkg-query >/dev/null && command -v apt-get >/dev/null ||
        zm_die "Checking packages failed: this script needs Debian 12 or 13 with apt; install ${ZM_PACKAGES[*]} yourself and build with cmake."
    local missing
    mapfile -t missing < <(zm_missing_packages)
    ((${#missing[@]} == 0)) && return 0

    local log=$ZM_LOG_DIR/packages.log
    ZM_SUDO=()
    if ((EUID != 0)); then
        command -v sudo >/dev/null ||
            zm_die "Installing packages failed: run as root or install sudo (missing: ${missing[*]})."
        zm_say "Installing needs root; sudo may ask for your password."
        sudo -v ||
            zm_die "Installing packages failed: sudo refused; run as root, or install them yourself: apt-get install ${missing[*]}"
        ZM_SUDO=(sudo)
    fi
    zm_say "Installing the missing packages (a few minutes; log: $log): ${missing[*]}"
    printf '\n=== %s: apt-get update\n' "$(date)" >>"$log"
    zm_apt "$log" update ||
        zm_die "Updating the package lists failed: check the network and the apt sources (or another apt still running after $((ZM_APT_WAIT / 60)) min); log: $log
  first error: $(grep -m1 '^E:' "$log")"
    printf '\n=== %s: apt-get install %s\n' "$(date)" "${missing[*]}" >>"$log"
    zm_apt "$log" install -y --no-install-recommends "${missing[@]}" ||
        zm_die "Installing packages failed: apt-get could not install ${missing[*]} (network down? another apt still running after $((ZM_APT_WAIT / 60)) min?); log: $log
  first error: $(grep -m1 '^E:' "$log")"
    mapfile -t missing < <(zm_missing_packages)
    ((${#missing[@]} == 0)) ||
        zm_die "Installing packages failed: still missing after apt-get: ${missing[*]}; log: $log"
}

# First line of LOG that looks like the cause of a failure, for the message after it.
zm_first_error() {
    { grep -m1 -E ': (fatal )?error:|CMake Error|undefined reference' "$1" ||
        grep -m1 -E '(error|Error|ERROR)[: ]|FAILED:|No such file' "$1"; } 2>/dev/null | cut -c1-300
}

# zm_configure [-DNAME=VALUE...]: CMake with Ninja into build/, skipped when build/ is
# already configured with these values (Ninja reruns CMake itself when a CMakeLists changes).
zm_configure() {
    local log=$ZM_LOG_DIR/configure.log cache=$ZM_BUILD_DIR/CMakeCache.txt arg up_to_date=1
    if [[ -f $ZM_BUILD_DIR/build.ninja && -f $cache ]]; then
        for arg in "$@"; do
            [[ $arg =~ ^-D([A-Za-z0-9_]+)(:[A-Z]+)?=(.*)$ ]] || continue
            grep -qxF -- "${BASH_REMATCH[1]}:BOOL=${BASH_REMATCH[3]}" "$cache" ||
                grep -qE -- "^${BASH_REMATCH[1]}:[A-Z]+=${BASH_REMATCH[3]}\$" "$cache" ||
                up_to_date=0
        done
    else
        up_to_date=0
    fi
    ((up_to_date)) && return 0
    zm_say "Configuring (CMake, Ninja) into $ZM_BUILD_DIR"
    printf '\n=== %s: cmake %s\n' "$(date)" "$*" >"$log"
    if ! cmake -S "$ZM_ROOT" -B "$ZM_BUILD_DIR" -G Ninja "$@" </dev/null >>"$log" 2>&1; then
        local first
        first=$(zm_first_error "$log")
        zm_die "Configuring failed: read $log (if $ZM_BUILD_DIR was made from another folder or with another generator, remove it and run again).${first:+
  first error: $first}"
    fi
}

# Ninja's own progress lines ("[12/80] Building CXX object ..."); everything else, compiler
# messages included, goes only to the log. On a terminal the line is rewritten in place.
zm_progress_filter() {
    if [[ -t 1 ]]; then
        local cols=${COLUMNS:-$(tput cols 2>/dev/null || echo 100)}
        awk -v w="$((cols - 1))" '/^\[[0-9]+\/[0-9]+\] / { printf "\r%s\033[K", substr($0, 1, w); fflush(); shown = 1 }
            END { if (shown) printf "\n" }'
    else
        awk '/^\[[0-9]+\/[0-9]+\] / { print; fflush() }'
    fi
}

# zm_build [TARGET...]: builds (all when no target) with Ninja's progress on screen.
zm_build() {
    local log=$ZM_LOG_DIR/build.log targets=() t rc
    for t in "$@"; do targets+=(--target "$t"); done
    zm_say "Building ${*:-everything} (log: $log)"
    printf '\n=== %s: build %s\n' "$(date)" "${*:-all}" >"$log"
    cmake --build "$ZM_BUILD_DIR" "${targets[@]}" </dev/null 2>&1 | tee -a "$log" | zm_progress_filter
    rc=${PIPESTATUS[0]}
    if ((rc != 0)); then
        local first
        first=$(zm_first_error "$log")
        zm_die "Building failed: fix the first error in $log and run again.${first:+
  first error: $first}"
    fi
}

# zm_display_reachable DISPLAY: an X server answers there.
zm_display_reachable() {
    [[ -n $1 ]] && timeout 5 xdpyinfo -display "$1" >/dev/null 2>&1
}

# zm_openbox_config FILE: writes openbox's configuration for our displays to FILE: the system's
# (/etc/xdg/openbox/rc.xml, its key and mouse bindings) with key bindings that stay through a
# keymap change. xdotool's first key switches the server to its own keymap, and openbox would
# then drop all its key grabs and take them back one by one: an Alt+F4 pressed in that gap
# reaches the focused window as a plain key and nothing closes. Key codes stay the same, so
# the grabs stay valid.
zm_openbox_config() {
    local option='<rebindOnMappingNotify>no</rebindOnMappingNotify>'
    if [[ -f /etc/xdg/openbox/rc.xml ]] && grep -q '<keyboard>' /etc/xdg/openbox/rc.xml; then
        awk -v opt="  $option" '{ print } !done && /<keyboard>/ { print opt; done = 1 }' \
            /etc/xdg/openbox/rc.xml >"$1"
    else
        # No system configuration: openbox's own defaults, and Alt+F4 to close.
        printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
            '<openbox_config xmlns="http://openbox.org/3.4/rc">' "<keyboard>$option" \
            '<keybind key="A-F4"><action name="Close"/></keybind></keyboard>' '</openbox_config>' >"$1"
    fi
}

# zm_start_virtual_display LOGDIR [XVFB_ARG...]: Xvfb on a free display number (Xvfb picks it
# and says which when it accepts connections) and openbox on it; waits until openbox manages the
# screen. Sets ZM_VDISPLAY (":N"), ZM_XVFB_PID and ZM_WM_PID. Stop with zm_stop_virtual_display.
# Call it from a script, not an interactive shell (setsid must not fork for $! to be right).
# With ZM_X_SERVER=dummy the X server is Xorg with its dummy driver instead, whose monitors can
# be set (xrandr --setmonitor), which Xvfb's cannot: a test of two monitors asks for it. That
# needs root, Xorg and its dummy driver (zm_dummy_display_ready says whether they are here).
zm_start_virtual_display() {
    local dir=$1 numfile=$1/xvfb.display
    shift
    : >"$numfile"
    # setsid: a Ctrl+C in the terminal reaches only the script, which then closes the program
    # before it stops the display (X servers and openbox quit on SIGINT by themselves).
    if [[ ${ZM_X_SERVER:-} == dummy ]]; then
        zm_dummy_config "$dir"
        setsid Xorg -displayfd 3 -config "$dir/xorg.conf" -configdir "$dir/xorg.conf.d" \
            -logfile "$dir/xorg.log" -nolisten tcp -noreset -novtswitch -sharevts "$@" \
            3>"$numfile" </dev/null >"$dir/xvfb.log" 2>&1 &
    else
        setsid Xvfb -displayfd 3 -screen 0 "$ZM_SCREEN_SIZE" -nolisten tcp -br -noreset "$@" \
            3>"$numfile" </dev/null >"$dir/xvfb.log" 2>&1 &
    fi
    ZM_XVFB_PID=$!
    # Xvfb writes the number and a newline in one go once it accepts connections.
    zm_wait_until 15 eval "grep -qx '[0-9][0-9]*' '$numfile' || ! zm_alive $ZM_XVFB_PID"
    local num
    num=$(head -n1 "$numfile" 2>/dev/null)
    [[ $num =~ ^[0-9]+$ ]] && zm_alive "$ZM_XVFB_PID" ||
        zm_die "Starting the virtual display (${ZM_X_SERVER:-Xvfb}) failed: read $dir/xvfb.log."
    ZM_VDISPLAY=:$num

    zm_openbox_config "$dir/openbox-rc.xml"
    DISPLAY=$ZM_VDISPLAY setsid openbox --sm-disable --config-file "$dir/openbox-rc.xml" </dev/null >"$dir/openbox.log" 2>&1 &
    ZM_WM_PID=$!
    zm_wait_until 15 eval "! zm_alive $ZM_WM_PID ||
        DISPLAY=$ZM_VDISPLAY xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"
    zm_alive "$ZM_WM_PID" && DISPLAY=$ZM_VDISPLAY xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
        grep -q 'window id' ||
        zm_die "Starting the window manager (openbox) on $ZM_VDISPLAY failed: read $dir/openbox.log."
}

# zm_dummy_display_ready: Xorg's dummy driver can be started here (root, Xorg, the driver).
zm_dummy_display_ready() {
    ((EUID == 0)) && command -v Xorg >/dev/null &&
        compgen -G '/usr/lib/xorg/modules/drivers/dummy_drv.so' >/dev/null
}

# zm_dummy_config DIR: DIR/xorg.conf for a dummy screen of ZM_SCREEN_SIZE (WxHxDEPTH), a mode of
# exactly that size and one of half its width (two outputs side by side fill it), and an empty
# DIR/xorg.conf.d so no system setting is read.
zm_dummy_config() {
    local w h depth
    IFS=x read -r w h depth <<<"$ZM_SCREEN_SIZE"
    mkdir -p "$1/xorg.conf.d"
    # Modes at 60 Hz whose timings fit the monitor's wide ranges; the dummy shows nothing.
    local modes='' mw
    for mw in "$w" $((w / 2)); do
        modes+=$(awk -v w="$mw" -v h="$h" 'BEGIN { ht = w + 160; vt = h + 20
            printf "    Modeline \"%dx%d\" %.2f %d %d %d %d %d %d %d %d\n", w, h, ht * vt * 60 / 1e6,
                w, w + 40, w + 80, ht, h, h + 3, h + 6, vt }')$'\n'
    done
    cat >"$1/xorg.conf" <<EOF
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoAddGPU" "false"
EndSection
Section "Device"
    Identifier "zm-device"
    Driver "dummy"
    VideoRam $((w * h * 4 / 1024 + 4096))
EndSection
Section "Monitor"
    Identifier "zm-monitor"
    HorizSync 1.0-2000.0
    VertRefresh 1.0-200.0
${modes}EndSection
Section "Screen"
    Identifier "zm-screen"
    Device "zm-device"
    Monitor "zm-monitor"
    DefaultDepth $depth
    SubSection "Display"
        Depth $depth
        Modes "${w}x${h}"
        Virtual $w $h
    EndSubSection
EndSection
EOF
}

# Stops the openbox and Xvfb that zm_start_virtual_display started, and nothing else.
zm_stop_virtual_display() {
    zm_stop_pid "${ZM_WM_PID:-}" 3
    ZM_WM_PID=
    zm_stop_pid "${ZM_XVFB_PID:-}" 5
    ZM_XVFB_PID=
}

# zm_find_window PID NAME: id of the first visible window NAME of process PID (Qt's hidden
# 1x1 leader window is not visible).
zm_find_window() {
    xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | head -n1
}

# zm_window_pixels WINDOW: its pixels as "R G B" lines, row by row.
zm_window_pixels() {
    local ppm
    ppm=$(mktemp) || return 1
    if import -window "$1" -depth 8 "ppm:$ppm" 2>/dev/null; then
        zm_ppm_pixels "$ppm"
    fi
    rm -f "$ppm"
}

# zm_ppm_pixels FILE: the pixels of a binary 8-bit PPM as "R G B" lines, row by row.
zm_ppm_pixels() {
    local w h size
    read -r w h < <(head -c 64 "$1" | tr -s ' \n' '  ' | awk '{ print $2, $3 }')
    size=$((w * h * 3))
    tail -c "$size" "$1" | od -An -v -tu1 -w3 | awk '{ print $1, $2, $3 }'
}

# zm_window_painted WINDOW: the window shows more than one colour (a frame, ticks...).
zm_window_painted() {
    local n
    n=$(zm_window_pixels "$1" | sort -u | head -n 2 | wc -l)
    ((n >= 2))
}

# zm_wait_painted WINDOW SECONDS: painted, and two grabs 100 ms apart are the same.
zm_wait_painted() {
    local win=$1 deadline=$(($(zm_now_us) + $2 * 1000000)) a b
    while (($(zm_now_us) < deadline)); do
        if zm_window_painted "$win"; then
            a=$(zm_window_pixels "$win" | md5sum)
            sleep 0.1
            b=$(zm_window_pixels "$win" | md5sum)
            [[ $a == "$b" ]] && return 0
        fi
        sleep 0.05
    done
    return 1
}

# zm_close_window PID WINDOW [SECONDS=15]: asks the window to close as a user would (openbox's
# Alt+F4 on the focused window), so the program runs its close handling and saves, and waits
# for the program to end. A request that found no focus (activation is slow or lost on a busy
# machine) is made again; only when the program still runs after SECONDS: TERM (then KILL).
zm_close_window() {
    local pid=$1 win=$2 wait=${3:-15}
    zm_alive "$pid" || { wait "$pid" 2>/dev/null; return 0; }
    if [[ -n $win ]]; then
        local deadline=$(($(zm_now_us) + wait * 1000000))
        while zm_alive "$pid" && (($(zm_now_us) < deadline)); do
            # Alt+F4 only once our window has the focus: it closes whatever window has it.
            if timeout 3 xdotool windowactivate --sync "$win" >/dev/null 2>&1 &&
                [[ $(xdotool getactivewindow 2>/dev/null) == "$win" ]]; then
                xdotool key alt+F4 >/dev/null 2>&1
                zm_wait_until 5 eval "! zm_alive $pid" && break
            else
                # Gone from the screen: the program is closing; give it the time to end.
                xdotool getwindowname "$win" >/dev/null 2>&1 || zm_wait_until 2 eval "! zm_alive $pid"
                sleep 0.2
            fi
        done
    fi
    zm_stop_pid "$pid" 3
}
