#!/usr/bin/env bash
# What a new user reads: the help text fits 72 columns and says where the settings are; the
# manual page names every menu entry and the environment it reads; the README's pictures
# exist and are installed with it; the licence is the same in LICENSE, the Debian copyright
# file and the About box.
set -uo pipefail
src=${ZMIERKA_SRC:?}
fail() {
    printf 'FAIL [test_docs]: %s\n' "$*" >&2
    exit 1
}

info=$src/resources/Info.txt
export LC_ALL=C.UTF-8 # characters, not bytes
long=
n=0
while IFS= read -r line; do
    n=$((n + 1))
    ((${#line} > 72)) && long+=" $n"
done <"$info"
[[ -z $long ]] || fail "Info.txt lines longer than 72 characters:$long"
grep -qF '.config/zmierka/Cfg.ini' "$info" || fail "Info.txt does not say where the package keeps the settings"
grep -q 'XDG_CONFIG_HOME' "$info" || fail "Info.txt does not name XDG_CONFIG_HOME"

man=$(MANWIDTH=200 man -l "$src/resources/zmierka.1" 2>/dev/null) || fail "the manual page does not format"
for entry in Kierunek Podziałka Wyrównaj 'Do krawędzi' Centruj Zablokuj 'Nowa zmierka' \
    'Ustaw długość' Konfiguracja 'O programie' Pomoc Wyjście; do
    grep -qF "(\"$entry\")" <<<"$man" || fail "the manual page's menu lacks \"$entry\""
done
environment=$(sed -n '/^ENVIRONMENT/,/^SEE ALSO/p' <<<"$man")
for var in XDG_CONFIG_HOME QT_SCREEN_SCALE_FACTORS QT_SCALE_FACTOR Xft.dpi; do
    grep -q "$var" <<<"$environment" || fail "the manual page's ENVIRONMENT lacks $var"
done
grep -q '/usr/share/doc/zmierka/README.md' <<<"$man" || fail "the manual page does not name the installed README"

# The installed README shows its pictures too: each is installed beside it.
installed=$(sed -n '/^install(FILES docs\//,/DESTINATION/p' "$src/CMakeLists.txt")
for picture in $(grep -o 'docs/[a-z-]*\.png' "$src/README.md"); do
    [[ -s $src/$picture ]] || fail "the README shows $picture, which does not exist"
    grep -qF " $picture" <<<"$installed" || fail "the README shows $picture, which CMakeLists.txt does not install"
done

grep -q '^MIT License' "$src/LICENSE" || fail "LICENSE is not the MIT licence"
grep -qx 'License: Expat' "$src/packaging/debian/copyright" || fail "the copyright file names another licence"
grep -q 'licencja MIT' "$src/resources/Informacyjny.ui" || fail "the About box does not name the MIT licence"
echo "test_docs: passed"
