#!/usr/bin/env bash
# The helper menu_keys, through which the real-window tests choose menu entries by caption:
# it walks the menu level by level (an entry's submenu, not the rows after it at other
# depths) and gives each level's accelerator, as the menu takes them when it opens (an entry
# whose first letter an earlier one took has its next); a caption the level lacks, a path
# through a command, or a separator fail with the level's captions, so a renamed entry makes
# its test fail at once and plainly. The captions' letters are those the ruler's menu has.
. "$(dirname "${BASH_SOURCE[0]}")/../gui/lib.sh"

tool=${ZM_MENU_KEYS:-$ZMIERKA_BUILD/tests/menu_keys}
[[ -x $tool ]] || zm_fail "the helper $tool is not built (configure with -DZMIERKA_TESTS=ON)"

# CAPTIONS (separated by "/")|KEYS
cases=(
    "Wyjście|y"
    "Kierunek/Poziomy|k p"
    "Kierunek/Pionowy|k i"
    "Podziałka/Obydwie|p o"
    "Do krawędzi/Lewej|d l"
    "Wyrównaj/Dół|w d"
    "Centruj/Do środka|c d"
    "Dodatki/Lupa|a l"
    "Dodatki/Przezroczystość/75 %|a p 7"
    "Dodatki/Jednostka/Procent długości|a j r"
)
for c in "${cases[@]}"; do
    IFS=/ read -ra path <<<"${c%%|*}"
    keys=$("$tool" "${path[@]}") || zm_fail "menu_keys ${path[*]} failed: $keys"
    zm_expect_eq "keys of ${c%%|*}" "$(tr '\n' ' ' <<<"$keys")" "${c#*|} "
done

# WHAT|CAPTIONS|a part of the message
errors=(
    "unknown caption|Dodatki/Linijka|no entry \"Linijka\"; this level holds: \"Odczyt kursora\", \"Jednostka\""
    "a command's rows are no submenu|Zablokuj/Nowa zmierka|no submenu under \"Zablokuj\""
    "a submenu's entry at the top|Lupa|no entry \"Lupa\""
    "a separator|-|no entry \"-\""
    "an entry of another submenu|Wyrównaj/Lewej|no entry \"Lewej\"; this level holds: \"Góra\", \"Dół\", \"Lewo\", \"Prawo\""
)
for e in "${errors[@]}"; do
    IFS='|' read -r what captions message <<<"$e"
    IFS=/ read -ra path <<<"$captions"
    if out=$("$tool" "${path[@]}" 2>&1); then
        zm_fail "$what: menu_keys $captions succeeded with '$out'"
    fi
    [[ $out == *"$message"* ]] || zm_fail "$what: menu_keys said '$out', not '$message'"
done
zm_note "passed"
