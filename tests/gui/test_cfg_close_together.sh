#!/usr/bin/env bash
# Rulers sharing one Cfg.ini ended together (SIGTERM, as at a logout), with the real program in
# real windows under openbox: each ruler has its own place and its own additions (the
# readout and its unit, click-through, the magnifier: some on, some left out of the file), and
# after they have all saved the file holds one ruler's whole state, never one ruler's place
# with another's additions. Two rulers and eight, many rounds.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# What a ruler's state is made of, in the order state_of prints it; absent means default 0.
keys=(X Y OdczytKursora PrzenikanieKlikniec JednostkaOdczytu Lupa)

# ruler_state K ROUND N: the state ruler K of N starts with in that round, as "X Y a b c d".
# The magnifier (the issue's case) only with two rulers: eight magnifiers reading the screen
# at once would only slow the test down.
ruler_state() {
    local k=$1 r=$2 n=$3 bits
    bits=$(((k * 5 + r) % 8))
    printf '%d %d %d %d %d %d' $((40 + 100 * k)) $((40 + 80 * k)) $((bits & 1)) $(((bits >> 1) & 1)) \
        $((bits & 4 ? 2 : 0)) $((n == 2 && bits >> 2))
}

# write_cfg "X Y a b c d": a Cfg.ini with that state; additions that are off are left out, as
# in the file of a ruler that never used them.
write_cfg() {
    local x y a b c d
    read -r x y a b c d <<<"$1"
    {
        printf '[Cfg]\r\nX=%d\r\nY=%d\r\n' "$x" "$y"
        ((a)) && printf 'OdczytKursora=1\r\n'
        ((b)) && printf 'PrzenikanieKlikniec=1\r\n'
        ((c)) && printf 'JednostkaOdczytu=%d\r\n' "$c"
        ((d)) && printf 'Lupa=1\r\n'
    } >"$ZM_DIR/Cfg.ini"
}

# state_of FILE: the state a file holds, as "X Y a b c d".
state_of() {
    local k v out=()
    for k in "${keys[@]}"; do
        v=$(zm_cfg_value "$1" "$k")
        out+=("${v:-0}")
    done
    echo "${out[*]}"
}

zm_prepare_dir
for n in 2 8; do
    rounds=10
    ((n == 8)) && rounds=4
    start=$SECONDS
    for ((r = 1; r <= rounds; r++)); do
        pids=()
        states=()
        for ((k = 0; k < n; k++)); do
            s=$(ruler_state "$k" "$r" "$n")
            write_cfg "$s"
            zm_launch
            zm_track "$ZM_PID"
            zm_wait_window "$ZM_PID" 20
            read -r x y _ <<<"$s"
            # Placed where its file says: it has read its state.
            zm_wait_geometry "$x $y 250 40" "$ZM_WIN" 20
            zm_wait_painted "$ZM_WIN" 20 || zm_fail "ruler $k stayed blank"
            pids+=("$ZM_PID")
            states+=("$s")
        done
        : >"$ZM_DIR/zmierka.log"
        kill -TERM "${pids[@]}"
        for pid in "${pids[@]}"; do
            zm_wait_exit "$pid" 20
            zm_expect_eq "$n rulers, round $r: exit status of $pid" "$?" 0
        done
        zm_expect_eq "$n rulers, round $r: refused saves" "$(cat "$ZM_DIR/zmierka.log")" ""
        got=$(state_of "$ZM_DIR/Cfg.ini")
        found=0
        for s in "${states[@]}"; do [[ $s == "$got" ]] && found=1; done
        ((found)) || zm_fail "$n rulers, round $r: Cfg.ini holds '$got' (${keys[*]}), no ruler's whole state; the rulers': $(printf '[%s] ' "${states[@]}")
$(tr -d '\r' <"$ZM_DIR/Cfg.ini")"
        zm_expect_eq "$n rulers, round $r: files beside Cfg.ini" \
            "$(find "$ZM_DIR" -maxdepth 1 -name 'Cfg.ini.*' -printf '%f ')" ""
    done
    zm_note "$n rulers ended together: $rounds rounds, each left one ruler's whole state ($((SECONDS - start)) s)"
done
