#!/usr/bin/env bash
# scripts/run on a machine with no display: in a copy of the work tree it must say so, start
# its own virtual screen with the ruler, save a screenshot of a default ruler, and on Ctrl+C
# (SIGINT to its process group, as a terminal sends it) close the ruler, which saves its
# Cfg.ini, and stop everything it started.
#
# The copy takes the source tree as it stands (uncommitted work included; no build folders,
# no .git). By default the already built program is put into the copy's build/ and scripts/run
# runs with ZMIERKA_SKIP_BUILD=1, so the test takes seconds, not a rebuild of minutes.
# ZMIERKA_TEST_REBUILD=1 lets scripts/run configure and build in the copy as on a fresh clone
# (several minutes: run this script by hand through with-x.sh, ctest's time limit is too short).
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

clone=$ZM_TMP/clone
mkdir -p "$clone"
excludes=(--exclude=./.git --exclude=./build --exclude='./build-*')
case $ZMIERKA_BUILD in "$ZMIERKA_SRC"/*) excludes+=(--exclude="./${ZMIERKA_BUILD#"$ZMIERKA_SRC"/}") ;; esac
tar -C "$ZMIERKA_SRC" "${excludes[@]}" -cf - . | tar -C "$clone" -xf - ||
    zm_fail "copying $ZMIERKA_SRC failed"

if [[ ${ZMIERKA_TEST_REBUILD:-} == 1 ]]; then
    limit=1500
else
    [[ -x $ZMIERKA ]] || zm_fail "the program $ZMIERKA is not built"
    mkdir -p "$clone/build"
    cp "$ZMIERKA" "$clone/build/zmierka"
    info=$(dirname "$ZMIERKA")/Info.txt
    [[ -f $info ]] && cp "$info" "$clone/build/"
    export ZMIERKA_SKIP_BUILD=1
    limit=60
fi

# Its own session and process group (as a terminal gives a command), with SIGINT handled as
# by default: a background job of this script would otherwise inherit SIGINT ignored.
out=$ZM_TMP/run.out
setsid env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM --default-signal=INT \
    bash "$clone/scripts/run" </dev/null >"$out" 2>&1 &
run_pid=$!
zm_track "$run_pid"
zm_wait_until 5 zm_prints "$run_pid" zm_pgid "$run_pid"
pgid=$(zm_pgid "$run_pid")
zm_expect_eq "process group of scripts/run (after setsid)" "$pgid" "$run_pid"
zm_track_group "$pgid"
# On a failure: scripts/run first (it stops what it started), then whatever it left.
stop_run() {
    local left p
    left=$(zm_descendants "$run_pid")
    zm_stop_pid "$run_pid" 10
    for p in $left; do zm_stop_pid "$p" 2; done
}
zm_on_exit stop_run

shot=$clone/build/zmierka-screenshot.png
# shot_or_end: the screenshot is made and the way to stop told, or scripts/run has ended.
shot_or_end() { [[ -s $shot ]] && grep -q 'Ctrl+C' "$out" || zm_dead "$run_pid"; }
zm_wait_until "$limit" shot_or_end
if ! zm_alive "$run_pid"; then
    sed 's/^/  run: /' "$out" >&2
    zm_fail "scripts/run ended before the screenshot"
fi
[[ -s $shot ]] || zm_fail "no screenshot after $limit s"
sed 's/^/  run: /' "$out" >&2

# What it says: the missing display in one line, where the picture is, how to stop.
zm_expect_eq "lines about the missing display" "$(grep -c '^No display found' "$out")" 1
grep -qF "$shot" "$out" || zm_fail "the output does not name $shot"
grep -q 'Ctrl+C' "$out" || zm_fail "the output does not say that Ctrl+C stops it"

# The screenshot: a default ruler, 250x40 centred on 1024x768, at (387,364).
zm_expect_eq "screenshot size" "$(identify -format '%wx%h' "$shot")" 1024x768
L=387 T=364 W=250 H=40
region=$ZM_TMP/ruler.txt
zm_region "$shot" $((L - 1)) $((T - 1)) $((W + 2)) $((H + 2)) >"$region"
bad=$(awk -v L=$L -v T=$T -v W=$W -v H=$H '
    function want(c) {
        if ($3 != c) { printf "(%d,%d) is %s, expected %s\n", $1, $2, $3, c; n++ }
    }
    { x = $1 - L; y = $2 - T }
    # Just outside: the screen, not the ruler.
    x < 0 || y < 0 || x >= W || y >= H {
        if ($3 == "FFFFA6") { printf "(%d,%d) outside the ruler is ruler yellow\n", $1, $2; n++ }
        next
    }
    # The frame: the outermost row and column on every side.
    x == 0 || y == 0 || x == W - 1 || y == H - 1 { want("000000"); next }
    # Fine ticks, 7 px from the top edge every 2 px (row 3 lies below the frame, above 7).
    y == 3 { want(x % 2 == 0 ? "000000" : "FFFFA6"); next }
    # Coarse ticks, 15 px every 10 px (row 10: past the fine ticks, above the numbers).
    y == 10 { want(x % 10 == 0 ? "000000" : "FFFFA6"); next }
    # Below the numbers: background only.
    y == 34 { want("FFFFA6"); next }
    # The numbers: text of "20" around x = 20, centred on y = 20.
    x >= 12 && x <= 28 && y >= 14 && y <= 26 && $3 != "FFFFA6" { text++ }
    END {
        if (text < 5) { print "no text of \"20\" near (20,20) in the ruler"; n++ }
        exit n > 0
    }' "$region" | head -n 12)
if [[ -n $bad ]]; then
    failures=${ZM_FAILURES_DIR:-$ZMIERKA_BUILD/gui-failures}
    mkdir -p "$failures" && cp "$shot" "$failures/$ZM_TEST_NAME-run.png" &&
        zm_note "the screenshot of scripts/run: $failures/$ZM_TEST_NAME-run.png"
    zm_fail "the screenshot does not show a default ruler at ($L,$T):
$bad"
fi
zm_note "the screenshot shows a default ruler"

# Everything it started, before the stop (Xvfb and openbox run in sessions of their own).
mapfile -t started < <(zm_descendants "$run_pid")
display=$(sed -n 's/.*virtual display \(:[0-9]*\).*/\1/p' "$out" | head -n1)
[[ -n $display ]] || zm_fail "the output does not name the virtual display"
names=$(for p in "${started[@]}"; do cat "/proc/$p/comm" 2>/dev/null; done | sort | tr '\n' ' ')
zm_note "started by scripts/run: $names(display $display)"
for want in Xvfb openbox zmierka; do
    [[ " $names" == *" $want "* ]] || zm_fail "no $want among the processes scripts/run started: $names"
done

# Ctrl+C.
kill -INT -- "-$pgid"
zm_wait_until 40 zm_dead "$run_pid" || zm_fail "scripts/run still runs 40 s after SIGINT"
wait "$run_pid"
rc=$?
zm_expect_eq "exit status of scripts/run after SIGINT" "$rc" 130

zm_wait_until 5 zm_prints "" zm_group_pids "$pgid"
left=$(zm_group_pids "$pgid")
[[ -z $left ]] || zm_fail "processes left after SIGINT: $(for p in $left; do printf '%s(%s) ' "$p" "$(cat /proc/$p/comm)"; done)"
for p in "${started[@]}"; do
    zm_alive "$p" && zm_fail "process $p ($(cat "/proc/$p/comm" 2>/dev/null)) is left after SIGINT"
done
left=$(zm_pids_under "$clone")
[[ -z $left ]] || zm_fail "programs from the copy still run: $left"
[[ ! -e /tmp/.X${display#:}-lock ]] || zm_fail "the lock of display $display is left"
# The ruler was closed as a user closes it, so it saved its state (the README promises it).
cfg=$clone/build/Cfg.ini
[[ -s $cfg ]] || zm_fail "no Cfg.ini was written at the stop: the ruler did not save on Ctrl+C"
zm_expect_eq "saved place and size" "$(for k in X Y Szerokosc Wysokosc Pozioma; do
    printf '%s ' "$(zm_cfg_value "$cfg" "$k")"
done)" "387 364 250 40 1 "
zm_note "the ruler closed normally and saved Cfg.ini"
zm_note "scripts/run stopped cleanly"
