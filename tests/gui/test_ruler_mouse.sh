#!/usr/bin/env bash
# The ruler under the mouse, in a real window under openbox: a left drag moves it by exactly
# the drag distance (over several fresh starts: right after the first show Qt can be told the
# window sits at (0,0), and a drag must not make it jump); the lock stops the drag but not the
# grip or the turn; a tap (press and release together) on a fresh ruler or its grip leaves it
# where it was, its keys working; the 10x10 grip at the bottom-right corner resizes, never
# below the minimum; a double click turns the ruler about its top-left corner, but not on the
# grip; right and middle drags never move it.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

FIXTURES=$ZMIERKA_SRC/tests/fixtures/gui

# start_ruler [CFG]: a fresh ruler; sets X Y W H from its geometry.
start_ruler() {
    zm_start_ruler "$@"
    read -r X Y W H < <(zm_geometry) || zm_fail "no geometry of the ruler"
}

stop_ruler() { zm_stop_pid "$ZM_PID" 3; }

# expect_geometry WHAT "X Y W H": waits for the ruler to have that geometry; fails naming WHAT.
# An action that must change nothing is checked by the one after it, which must change the
# ruler: whatever the first did has happened by the time the second shows, so the ruler's
# geometry then tells both (no waiting a while for a change that should not come).
expect_geometry() {
    zm_wait_until 10 zm_prints "$2" zm_geometry ||
        zm_fail "$1: window geometry is '$(zm_geometry)', expected '$2' (waited 10 s)"
}

# --- A tap leaves the ruler where it was, at every start ------------------------------------
# Press and release together, as a touchpad's tap sends them, on a ruler that has just started:
# on the ruler and on the grip. Then the pointer moves away (a ruler still being moved or sized
# would follow it) and an arrow key moves the ruler by one pixel (the keys still reach it);
# then a drag still moves it.
taps=(
    "60 20 Right 1 0"
    "249 39 Down 0 1"
    "5 35 Left -1 0"
    "245 35 Up 0 -1"
)
n=0
for t in "${taps[@]}"; do
    n=$((n + 1))
    read -r px py key kx ky <<<"$t"
    start_ruler
    zm_move $((X + px)) $((Y + py))
    zm_tap
    zm_move $((X + px + 120)) $((Y + py + 90))
    zm_key "$key"
    expect_geometry "start $n: a tap at $px,$py, the pointer moved away, then $key" \
        "$((X + kx)) $((Y + ky)) 250 40"
    zm_drag $((X + 100)) $((Y + 20)) $((X + 150)) $((Y + 70))
    zm_wait_geometry "$((X + kx + 50)) $((Y + ky + 50)) 250 40"
    stop_ruler
done
zm_note "taps left the ruler in place over $n starts"

# --- A drag moves by the drag distance, at every start ------------------------------------
# Start point inside the ruler (away from the grip) and the drag vector, one start each.
drags=(
    "60 20 100 50"
    "200 10 -150 -120"
    "30 30 5 3"
    "120 20 -300 200"
    "10 5 250 -300"
    "150 25 1 1"
    "60 20 100 50"
    "239 29 -40 40"
    "0 0 -387 -364"
    "239 39 -100 -10"
    "100 20 0 -200"
    "100 20 -200 0"
)
n=0
for d in "${drags[@]}"; do
    n=$((n + 1))
    read -r px py dx dy <<<"$d"
    start_ruler
    zm_expect_eq "start $n: default ruler" "$X $Y $W $H" "387 364 250 40"
    zm_drag $((X + px)) $((Y + py)) $((X + px + dx)) $((Y + py + dy))
    zm_wait_geometry "$((X + dx)) $((Y + dy)) 250 40"
    # A second drag of the same ruler, back again.
    zm_drag $((X + dx + px)) $((Y + dy + py)) $((X + px)) $((Y + py))
    zm_wait_geometry "$X $Y 250 40"
    stop_ruler
done
zm_note "drags moved the ruler exactly over $n starts"

# --- Locked: no move; the grip still resizes and a double click still turns -----------------
start_ruler "$FIXTURES/zablokowana.ini"
zm_expect_eq "locked ruler at its stored place" "$X $Y $W $H" "100 150 250 40"
zm_drag $((X + 60)) $((Y + 20)) $((X + 160)) $((Y + 70))
# The grip resizes it about its top-left corner, which the drag left in place.
zm_drag $((X + W - 5)) $((Y + H - 5)) $((X + W + 95)) $((Y + H + 25))
expect_geometry "locked ruler after a drag, then a resize" "100 150 350 70"
zm_double_click $((X + 60)) $((Y + 20))
zm_wait_geometry "100 150 70 350"
zm_drag $((X + 20)) $((Y + 100)) $((X + 120)) $((Y + 150))
zm_drag $((X + 70 - 5)) $((Y + 350 - 5)) $((X + 70 + 5)) $((Y + 350 + 5))
expect_geometry "locked vertical ruler after a drag, then a resize" "100 150 80 360"
stop_ruler

# --- The grip: resize from the corner, never below the minimum ------------------------------
start_ruler
# Grown by the drag distance; the top-left corner stays.
zm_drag $((X + W - 5)) $((Y + H - 5)) $((X + W + 145)) $((Y + H + 35))
zm_wait_geometry "$X $Y 400 80"
# Each corner pixel of the square is in it.
zm_drag $((X + 400 - 10)) $((Y + 80 - 10)) $((X + 400 - 10 + 20)) $((Y + 80 - 10 + 10))
zm_wait_geometry "$X $Y 420 90"
zm_drag $((X + 420 - 1)) $((Y + 90 - 1)) $((X + 420 - 1 - 20)) $((Y + 90 - 1 - 10))
zm_wait_geometry "$X $Y 400 80"
# Far inward: held at 250 by 40.
zm_drag $((X + 400 - 5)) $((Y + 80 - 5)) $((X + 400 - 5 - 300)) $((Y + 80 - 5 - 100))
zm_wait_geometry "$X $Y 250 40"
# Just outside the square (11 pixels in) is the ruler itself: a move, not a resize.
zm_drag $((X + 250 - 11)) $((Y + 40 - 5)) $((X + 250 - 11 + 30)) $((Y + 40 - 5 + 20))
zm_wait_geometry "$((X + 30)) $((Y + 20)) 250 40"
stop_ruler

# The vertical ruler's grip, and its own minimum (40 across, 250 along).
start_ruler "$FIXTURES/pionowa_40x600.ini"
zm_expect_eq "vertical ruler at its stored place" "$X $Y $W $H" "700 50 40 600"
zm_drag $((X + W - 5)) $((Y + H - 5)) $((X + W - 5 - 100)) $((Y + H - 5 - 500))
zm_wait_geometry "700 50 40 250"
zm_drag $((X + 40 - 5)) $((Y + 250 - 5)) $((X + 40 - 5 + 60)) $((Y + 250 - 5 + 50))
zm_wait_geometry "700 50 100 300"
stop_ruler

# --- Double click turns about the top-left corner, there and back ---------------------------
start_ruler
zm_double_click $((X + 100)) $((Y + 20))
zm_wait_geometry "$X $Y 40 250"
zm_double_click $((X + 20)) $((Y + 100))
zm_wait_geometry "$X $Y 250 40"
# A double click whose second press is held and dragged: turned, then follows the pointer.
zm_double_drag $((X + 100)) $((Y + 20)) $((X + 150)) $((Y + 50))
zm_wait_geometry "$((X + 50)) $((Y + 30)) 40 250"
stop_ruler

# --- Double click on the grip: no turn, no move ----------------------------------------------
start_ruler
zm_double_click $((X + W - 3)) $((Y + H - 3))
# Then the grip, 10 pixels out: the ruler grows from its size and place, neither changed.
zm_drag $((X + W - 5)) $((Y + H - 5)) $((X + W + 5)) $((Y + H + 5))
expect_geometry "after a double click on the grip, then a resize" "$X $Y 260 50"
zm_double_click $((X + 260 - 10)) $((Y + 50 - 10))
zm_drag $((X + 260 - 5)) $((Y + 50 - 5)) $((X + W - 5)) $((Y + H - 5))
expect_geometry "after a double click on the grip's corner pixel, then a resize" "$X $Y 250 40"
# The ruler still answers: a double click beside the grip turns it.
zm_double_click $((X + W - 11)) $((Y + H - 3))
zm_wait_geometry "$X $Y 40 250"
stop_ruler

# --- Right and middle drags never move ----------------------------------------------------------
start_ruler
# left_drag_by DX DY WHAT: after WHAT, a left drag must move the ruler by DX,DY from X,Y, and
# no more; X and Y follow it.
left_drag_by() {
    zm_drag $((X + 60)) $((Y + 20)) $((X + 60 + $1)) $((Y + 20 + $2))
    X=$((X + $1)) Y=$((Y + $2))
    expect_geometry "$3, then a left drag by $1,$2" "$X $Y 250 40"
}
# Up and to the left, away from the context menu that the right press opens at the pointer.
zm_drag $((X + 150)) $((Y + 30)) $((X + 50)) $((Y - 40)) 3
zm_wait_menus 1
zm_key Escape
zm_wait_menus 0
left_drag_by 10 10 "after a right drag"
zm_drag $((X + 150)) $((Y + 30)) $((X + 250)) $((Y + 90)) 2
left_drag_by -10 10 "after a middle drag"
# A right press and release alone: the menu opens, nothing moves.
zm_click $((X + 60)) $((Y + 20)) 3
zm_wait_menus 1
zm_key Escape
zm_wait_menus 0
left_drag_by 40 30 "after a right click"
stop_ruler

zm_note "passed"
