#!/usr/bin/env bash
# Cfg.ini under faults, with the real program in a real window under openbox:
# - a ruler asked to close (Alt+F4) and killed (SIGKILL) at a spread of moments during its
#   save leaves Cfg.ini holding the old state or the new one, whole, never a mix of its eight
#   keys; a temporary file a killed save left behind is gone after the next normal save;
# - hostile files in Cfg.ini's place (a FIFO, links to /dev/zero and /dev/urandom, 50 MB
#   files, 32-bit extremes of every kind of value) each give a running, painted ruler, whose
#   memory stays within a few tens of MB of a ruler started without a file; a FIFO or an
#   oversized file is kept as it is, and closing over it shows the refusal ("Unable to write
#   to ...") and keeps the ruler open.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

KEYS=(PierwszaSkala DrugaSkala Pozioma Zablokuj X Y Szerokosc Wysokosc)
# The state the ruler starts in, and the one "another ruler" saves while it runs: different
# in every key, so a save cut half-way would show.
RULER=(1 0 1 0 100 120 300 40)
OTHER=(0 1 0 1 400 300 60 500)

# write_state FILE VALUE...: a whole Cfg.ini with the eight keys, replaced in one rename as
# the program does it.
write_state() {
    local f=$1 i
    shift
    local v=("$@")
    if ! {
        printf '[Cfg]\r\n'
        for i in "${!KEYS[@]}"; do printf '%s=%s\r\n' "${KEYS[i]}" "${v[i]}"; done
    } >"$f.test" || ! mv -f "$f.test" "$f"; then
        zm_fail "cannot write $f"
    fi
}

# state_of FILE: "ruler" or "other" when the file holds that whole state, else the values.
state_of() {
    local f=$1 i v ruler=1 other=1 all=()
    for i in "${!KEYS[@]}"; do
        v=$(zm_cfg_value "$f" "${KEYS[i]}")
        all+=("${KEYS[i]}=$v")
        [[ $v == "${RULER[i]}" ]] || ruler=0
        [[ $v == "${OTHER[i]}" ]] || other=0
    done
    if ((ruler)); then
        echo ruler
    elif ((other)); then
        echo other
    else
        echo "${all[*]}"
    fi
}

# kb PID FIELD: VmRSS or VmHWM of PID in kB.
kb() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"; }

# --- Killed during its save: the old state or the new one, whole ----------------------------
zm_prepare_dir
dir=$ZM_DIR
cfg=$dir/Cfg.ini
exec {QUIET_FD}<> <(:)
# The kill comes from a timer started just before the close request, after a delay in ms that
# follows the save: one step later after a kill that came before the save, one step earlier
# after one that came after it, with a spread of a few ms either way. So the kills gather
# around the save itself, however fast this machine starts xdotool and delivers the key.
delay=20
declare -A seen=([ruler]=0 [other]=0)
litter_rounds=0
rounds=0
lo=999
hi=0
while ((rounds < 40)); do
    rounds=$((rounds + 1))
    d=$((delay + RANDOM % 9 - 4))
    ((d < 0)) && d=0
    ((d < lo)) && lo=$d
    ((d > hi)) && hi=$d
    printf -v wait_s '%d.%03d' $((d / 1000)) $((d % 1000))
    write_state "$cfg" "${RULER[@]}"
    zm_start_in "$dir"
    disown "$ZM_PID" # killed on purpose: no job report
    zm_wait_geometry "100 120 300 40"
    write_state "$cfg" "${OTHER[@]}"
    # zm_request_close in its two steps, the timer between them: a window killed before its
    # activation could not be activated.
    zm_focus "$ZM_WIN"
    # A builtin wait on a pipe that never speaks: a forked sleep would take longer than the save.
    (
        read -r -t "$wait_s" -u "$QUIET_FD"
        kill -KILL "$ZM_PID" 2>/dev/null
    ) &
    killer=$!
    xdotool key alt+F4
    wait "$killer"
    kill -KILL "$ZM_PID" 2>/dev/null # in case it still shows an error
    wait "$ZM_PID" 2>/dev/null
    state=$(state_of "$cfg")
    [[ $state == ruler || $state == other ]] ||
        zm_fail "killed ${d} ms into the close, Cfg.ini holds a mix: $state"
    seen[$state]=$((${seen[$state]} + 1))
    zm_note "round $rounds: killed ${d} ms into the close; Cfg.ini holds the $state state"
    if [[ $state == other ]]; then
        delay=$((delay + 4))
    else
        delay=$((delay > 4 ? delay - 4 : 0))
    fi
    if [[ -n $(zm_leftovers "$dir") ]]; then
        litter_rounds=$((litter_rounds + 1))
        # The next normal save takes the leftover away.
        write_state "$cfg" "${RULER[@]}"
        zm_start_in "$dir"
        zm_wait_geometry "100 120 300 40"
        write_state "$cfg" "${OTHER[@]}"
        zm_request_close "$ZM_WIN"
        zm_wait_exit "$ZM_PID" 10
        zm_expect_eq "Cfg.ini after a normal save" "$(state_of "$cfg")" ruler
        zm_expect_eq "temporary files after a normal save" "$(zm_leftovers "$dir")" ""
    fi
    # Enough once kills have come both before and after the save, and one cut a save short.
    ((rounds >= 12 && seen[ruler] > 0 && seen[other] > 0 && litter_rounds > 0)) && break
done
zm_note "$rounds kills ${lo}..${hi} ms into the close: old state ${seen[other]}, new state ${seen[ruler]}, a temporary file left $litter_rounds times"
((seen[ruler] > 0)) || zm_fail "no kill came after a finished save"
((seen[other] > 0)) || zm_fail "no kill came before the save"
write_state "$cfg" "${RULER[@]}"
zm_start_in "$dir"
zm_request_close "$ZM_WIN"
zm_wait_exit "$ZM_PID" 10
zm_expect_eq "files beside the program after the last save" \
    "$(find "$dir" -maxdepth 1 -type f -printf '%f\n' | sort | tr '\n' ' ')" \
    "Cfg.ini Info.txt zmierka zmierka.log "

# --- Hostile files: a running, painted ruler with bounded memory ------------------------------
# start_painted DIR WHAT: starts the ruler there and waits until it is painted; sets
# STARTED_MS.
start_painted() {
    local t0
    t0=$(zm_now_us)
    # The densest rulers take many seconds to paint on a busy machine.
    zm_start_in "$1" 60 "$2"
    STARTED_MS=$((($(zm_now_us) - t0) / 1000))
}

base_dir=$(zm_mktemp)
cp "$dir/zmierka" "$base_dir/"
start_painted "$base_dir" "no Cfg.ini"
base_hwm=$(kb "$ZM_PID" VmHWM)
zm_note "no Cfg.ini: painted after ${STARTED_MS} ms, VmHWM ${base_hwm} kB"
zm_stop_pid "$ZM_PID" 3
limit=$((base_hwm + 50 * 1024))

INT_MIN=-2147483648
INT_MAX=2147483647
# cfg_lines FILE LINE...: FILE holds section [Cfg] and these lines, with Windows line ends.
cfg_lines() {
    local f=$1
    shift
    printf '%s\r\n' '[Cfg]' "$@" >"$f"
}
# NAME|what Cfg.ini is: a FIFO, a link to a device, 50 MB of newlines or of key lines, or the
# lines of a [Cfg] section
cases=(
    "fifo|fifo"
    "link to /dev/zero|link /dev/zero"
    "link to /dev/urandom|link /dev/urandom"
    "50 MB of newlines|newlines"
    "50 MB of key lines|key-lines"
    "CzcionkaHeight=-65536|lines CzcionkaHeight=-65536"
    "CzcionkaHeight=72377|lines CzcionkaHeight=72377"
    "CzcionkaHeight=\$7FFFFFFF|lines CzcionkaHeight=\$7FFFFFFF"
    "CzcionkaHeight=INT_MIN|lines CzcionkaHeight=$INT_MIN"
    "Szerokosc=Wysokosc=32767|lines Szerokosc=32767 Wysokosc=32767"
    "everything at the ends|lines Szerokosc=$INT_MAX Wysokosc=$INT_MIN X=$INT_MIN Y=$INT_MAX Odleglosc1=1 Odleglosc2=1 OdlegloscLiczb=1 Dlugosc1=$INT_MAX Dlugosc2=$INT_MIN CzcionkaHeight=-256 KolorTla=$INT_MIN Kolor1=$INT_MAX"
    "vertical, spacing 1, longest|lines Pozioma=0 Wysokosc=99999 Odleglosc1=1 Odleglosc2=1 OdlegloscLiczb=1 Dlugosc1=-1 Dlugosc2=$INT_MAX CzcionkaHeight=$INT_MAX"
)
# make_cfg FILE KIND [ARG...]: FILE made as a case of the table says.
make_cfg() {
    local f=$1 kind=$2
    shift 2
    case $kind in
    fifo) mkfifo "$f" ;;
    link) ln -s "$1" "$f" ;;
    newlines) head -c 52428800 /dev/zero | tr '\0' '\n' >"$f" ;;
    key-lines) { printf '[Cfg]\r\n'; head -c 52428800 < <(yes 'Klucz=1'); } >"$f" ;;
    lines) cfg_lines "$f" "$@" ;;
    *) return 1 ;;
    esac
}
for c in "${cases[@]}"; do
    name=${c%%|*}
    read -ra how <<<"${c#*|}"
    d=$(zm_mktemp)
    cp "$dir/zmierka" "$d/"
    make_cfg "$d/Cfg.ini" "${how[@]}" || zm_fail "cannot make the Cfg.ini of '$name'"
    start_painted "$d" "$name"
    zm_check "$name: the program ended" zm_alive "$ZM_PID"
    hwm=$(kb "$ZM_PID" VmHWM)
    zm_note "$name: painted after ${STARTED_MS} ms, VmHWM ${hwm} kB"
    ((hwm <= limit)) || zm_fail "$name: VmHWM ${hwm} kB, more than 50 MB over ${base_hwm} kB"
    zm_stop_pid "$ZM_PID" 3
done

# --- Closing over a FIFO or an oversized file: refused, shown, nothing lost --------------------
for kind in fifo big; do
    d=$(zm_mktemp)
    cp "$dir/zmierka" "$d/"
    if [[ $kind == fifo ]]; then
        mkfifo "$d/Cfg.ini"
    else
        head -c 2097152 /dev/zero | tr '\0' '\n' >"$d/Cfg.ini"
    fi
    sum=$(stat -c '%F %s %i' "$d/Cfg.ini")
    start_painted "$d" "$kind"
    zm_request_close "$ZM_WIN"
    # The refusal in the program's error box, titled "Zmierka".
    zm_wait_until 15 zm_has_window "$ZM_PID" Zmierka ||
        zm_fail "$kind: no error box after Alt+F4"
    zm_check "$kind: the ruler ended after a refused save" zm_alive "$ZM_PID"
    zm_check "$kind: the ruler's window is gone" test -n "$(zm_find_window "$ZM_PID" Glowna)"
    zm_expect_eq "$kind: Cfg.ini" "$(stat -c '%F %s %i' "$d/Cfg.ini")" "$sum"
    zm_expect_eq "$kind: temporary files" "$(zm_leftovers "$d")" ""
    zm_stop_pid "$ZM_PID" 3
done

zm_note "passed"
