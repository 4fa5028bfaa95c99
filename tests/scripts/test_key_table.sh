#!/usr/bin/env bash
# The keys a user reads of are the keys the ruler answers: the README's table under "Keys and
# mouse" (its first column, keys in backticks) and the manual page's KEYS AND MOUSE list (its
# tags, keys separated by ", ") name the same keys, and those are the keys the window
# (ruler/GlownyKlawisze.cpp) and the additions' key table (kKlawisze in ruler/Dodatki.cpp)
# handle, read from the sources: a key added, dropped or renamed in one place fails here.
set -uo pipefail
src=${ZMIERKA_SRC:?}
fail() {
    printf 'FAIL [test_key_table]: %s\n' "$*" >&2
    exit 1
}
export LC_ALL=C.UTF-8
window=$src/ruler/GlownyKlawisze.cpp
additions=$src/ruler/Dodatki.cpp

# shellcheck disable=SC2016 # backticks, not a command
readme=$(sed -n '/^### Keys and mouse/,/^#/p' "$src/README.md" | grep '^|' | cut -d'|' -f2 |
    grep -o '`[^`]*`' | tr -d '`' | sort -u)
[[ -n $readme ]] || fail "README.md has no key table under \"### Keys and mouse\""

# The manual page's tags: the line after each .TP of the section. Mouse actions are written in
# lower case, keys as Ctrl+Shift+Left, separated by ", "; each key's tag must show as a tag (at
# the section's indent, whole) in the formatted page.
tags=$(awk '/^\.SH/ { in_keys = /^\.SH "?KEYS AND MOUSE/ } in_keys && after_tp { print }
    { after_tp = /^\.TP/ }' "$src/resources/zmierka.1" | grep '^[A-Z]')
page=$(MANWIDTH=300 man -l "$src/resources/zmierka.1" 2>/dev/null) || fail "the manual page does not format"
while IFS= read -r tag; do
    awk -v t="       $tag" 'index($0, t) == 1 && substr($0, length(t) + 1, 1) ~ /^ ?$/ { found = 1 }
        END { exit !found }' <<<"$page" || fail "the formatted manual page does not show the tag \"$tag\""
done <<<"$tags"
man=$(printf '%s\n' "${tags//, /$'\n'}" | grep -E '^[A-Z][A-Za-z0-9]*(\+[A-Z][A-Za-z0-9]*)*$' | sort -u)
[[ -n $man ]] || fail "the manual page lists no keys under KEYS AND MOUSE"

# The program's keys, spelt as the documents spell them: Qt::Key_Escape is Escape; a key with
# the modifiers its code asks for (Qt::ShiftModifier is Shift+, Qt::ControlModifier Ctrl+).
name() { printf '%s\n' "${1#Qt::Key_}"; }
found=()
# The window's arrows take every modifier named on lines that name no key; other keys the
# modifiers asked for beside them (Shift+F10).
arrow_mods=$(grep -v 'Qt::Key_' "$window" | grep -o 'Qt::\(Shift\|Control\)Modifier' | sort -u)
prefixes=("")
[[ $arrow_mods == *Control* ]] && prefixes+=("Ctrl+")
[[ $arrow_mods == *Shift* ]] && prefixes+=("Shift+")
[[ $arrow_mods == *Control* && $arrow_mods == *Shift* ]] && prefixes+=("Ctrl+Shift+")
keys=$(grep -o 'Qt::Key_[A-Za-z0-9]*' "$window" | sort -u)
[[ -n $keys ]] || fail "no Qt::Key_ found in $window"
for k in $keys; do
    case $(name "$k") in
        Left | Right | Up | Down)
            for p in "${prefixes[@]}"; do found+=("$p$(name "$k")"); done
            ;;
        *)
            line=$(grep -o "${k}[^|{]*" "$window") # up to the next || or {
            p=
            [[ $line == *Qt::ControlModifier* ]] && p+=Ctrl+
            [[ $line == *Qt::ShiftModifier* ]] && p+=Shift+
            found+=("$p$(name "$k")")
            ;;
    esac
done
# The additions' table: a row's key is Qt::Key_X, or 0 for the platform's Copy (Ctrl+C).
table=$(sed -n '/kKlawisze\[\] = {/,/^};/p' "$additions")
[[ -n $table ]] || fail "no kKlawisze table in $additions"
while read -r k; do found+=("$(name "$k")"); done < <(grep -o 'Qt::Key_[A-Za-z0-9]*' <<<"$table")
grep -Eq '\{ *0 *,' <<<"$table" && found+=("Ctrl+C")
program=$(printf '%s\n' "${found[@]}" | sort -u)

# missing WHAT FROM IN: the keys of FROM that IN lacks, as "WHAT: A, B", or nothing.
missing() {
    local lacks
    lacks=$(comm -23 <(printf '%s\n' "$2") <(printf '%s\n' "$3") | paste -sd, | sed 's/,/, /g')
    [[ -z $lacks ]] || printf '%s: %s\n' "$1" "$lacks"
}
problems=$(
    missing "README's key table lacks what the program handles" "$program" "$readme"
    missing "the manual page's KEYS AND MOUSE lacks what the program handles" "$program" "$man"
    missing "README's key table lists what the manual page lacks" "$readme" "$man"
    missing "the manual page lists what README's key table lacks" "$man" "$readme"
    missing "README's key table lists what the program does not handle" "$readme" "$program"
)
[[ -z $problems ]] || fail "$problems"
echo "test_key_table: passed ($(wc -l <<<"$program") keys)"
