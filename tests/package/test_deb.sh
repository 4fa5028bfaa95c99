#!/usr/bin/env bash
# The Debian package, as "cpack -G DEB" makes it in the build folder: it is built (and left
# there, zmierka_<version>_<arch>.deb, for gui_test_package and for the user), holds the
# program, its help text and the launcher link, the desktop entry, the icons, the manual page
# and Debian's documents, a stripped binary, the dependencies computed from it, and lintian
# finds no error in it. Lintian's full output is printed.
. "$(dirname "${BASH_SOURCE[0]}")/../gui/lib.sh"

command -v cpack >/dev/null || zm_fail "cpack is not installed"
command -v dpkg-deb >/dev/null || zm_fail "dpkg-deb is not installed"
[[ -f $ZMIERKA_BUILD/CPackConfig.cmake ]] || zm_fail "$ZMIERKA_BUILD is not configured"

arch=$(dpkg --print-architecture)
rm -f "$ZMIERKA_BUILD"/zmierka_*_"$arch".deb
(cd "$ZMIERKA_BUILD" && cpack -G DEB) >"$ZM_TMP/cpack.log" 2>&1 ||
    zm_fail "cpack -G DEB failed: $(tail -5 "$ZM_TMP/cpack.log")"
debs=("$ZMIERKA_BUILD"/zmierka_*_"$arch".deb)
[[ -f ${debs[0]} && ${#debs[@]} == 1 ]] || zm_fail "cpack made no zmierka_<version>_$arch.deb: $(tail -3 "$ZM_TMP/cpack.log")"
deb=${debs[0]}
zm_note "built $deb"

field() { dpkg-deb -f "$deb" "$1"; }
zm_expect_eq "package name" "$(field Package)" zmierka
zm_expect_eq "file name" "$(basename "$deb")" "zmierka_$(field Version)_$arch.deb"
depends=$(field Depends)
# depends_on PACKAGE: Depends names PACKAGE (with or without a version).
depends_on() { [[ ", $depends," == *", $1"[\ ,]* ]]; }
depends_on qt6-translations-l10n || zm_fail "Depends lacks qt6-translations-l10n: $depends"

root=$ZM_TMP/root
dpkg-deb -x "$deb" "$root" || zm_fail "dpkg-deb -x failed"
program=$root/usr/lib/zmierka/zmierka

# Every library the program needs, by the package that holds it here, whatever that package is
# called in this release (Debian 13 renamed libqt6core6 to libqt6core6t64).
command -v objdump >/dev/null || zm_fail "objdump is not installed"
mapfile -t needed < <(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
# libxcb-shape: the input shape that lets clicks through the ruler; libxcb-xinput: the
# pointer's moves the readout waits for.
for want in libQt6Widgets.so.6 libQt6Gui.so.6 libQt6Core.so.6 libc.so.6 libxcb-shape.so.0 libxcb-xinput.so.0; do
    [[ " ${needed[*]} " == *" $want "* ]] || zm_fail "the program does not need $want: ${needed[*]}"
done
# owner PATH: the package that installed the library at PATH (found under /lib or /usr/lib).
owner() {
    local p=$1 c
    for c in "$p" "/usr${p#/usr}" "${p#/usr}" "$(readlink -f "$p")"; do
        dpkg-query -S "$c" 2>/dev/null | awk -F': ' 'NR == 1 { sub(/:[^:]*$/, "", $1); print $1 }' | grep . && return 0
    done
    return 1
}
ldd_out=$(ldd "$program") || zm_fail "ldd failed on the program: $ldd_out"
for lib in "${needed[@]}"; do
    # "libX.so => /path (address)", or for the dynamic loader "/path/ld-linux….so.2 (address)".
    path=$(awk -v l="$lib" '$1 == l && $2 == "=>" { print $3; exit }
        substr($1, length($1) - length(l)) == "/" l { print $1; exit }' <<<"$ldd_out")
    [[ -n $path && $path != "not" ]] || zm_fail "ldd finds no $lib for the program"
    pkg=$(owner "$path") || zm_fail "no installed package holds $path ($lib)"
    depends_on "$pkg" || zm_fail "Depends lacks $pkg, which holds $lib that the program needs: $depends"
done
zm_note "Depends covers the packages of ${#needed[@]} libraries: $depends"
zm_check "the program in /usr/lib/zmierka" test -x "$program" -a ! -L "$program"
zm_check "Info.txt beside it" cmp -s "$root/usr/lib/zmierka/Info.txt" "$ZMIERKA_SRC/resources/Info.txt"
# A link, so the program still finds its own folder.
zm_expect_eq "/usr/bin/zmierka" "$(readlink "$root/usr/bin/zmierka")" ../lib/zmierka/zmierka
entry=$root/usr/share/applications/zmierka.desktop
zm_expect_eq "the desktop entry's Exec" "$(sed -n 's/^Exec=//p' "$entry")" '"/usr/lib/zmierka/zmierka"'
if command -v desktop-file-validate >/dev/null; then
    zm_check "the desktop entry is valid" desktop-file-validate "$entry"
fi
for f in usr/share/icons/hicolor/scalable/apps/zmierka.svg usr/share/icons/hicolor/32x32/apps/zmierka.png \
    usr/share/man/man1/zmierka.1.gz usr/share/doc/zmierka/copyright usr/share/doc/zmierka/changelog.gz \
    usr/share/doc/zmierka/README.md usr/share/doc/zmierka/docs/dwie-zmierki.png; do
    zm_check "/$f in the package" test -s "$root/$f"
done
# The licence, and the maker's addresses the build was configured with.
copyright=$root/usr/share/doc/zmierka/copyright
grep -qx 'License: Expat' "$copyright" || zm_fail "the copyright file names no MIT (Expat) licence"
mail=$(sed -n 's/^ZMIERKA_MAIL:STRING=//p' "$ZMIERKA_BUILD/CMakeCache.txt")
grep -q "<$mail>" "$copyright" || zm_fail "the copyright file lacks the maker's address $mail"
[[ $(field Maintainer) == *"<$mail>" ]] || zm_fail "the maintainer is $(field Maintainer), not <$mail>"
[[ $(field Homepage) == "http://$(sed -n 's/^ZMIERKA_WWW:STRING=//p' "$ZMIERKA_BUILD/CMakeCache.txt")" ]] ||
    zm_fail "the homepage is $(field Homepage)"
if command -v readelf >/dev/null; then
    readelf -S "$program" | grep -qE '\.(symtab|debug_info)\b' &&
        zm_fail "the program in the package is not stripped"
fi
# Nothing beside the program that a run would make, nor a settings file.
zm_expect_eq "files in /usr/lib/zmierka" "$(find "$root/usr/lib/zmierka" -mindepth 1 -printf '%P\n' | sort | xargs)" "Info.txt zmierka"

if command -v lintian >/dev/null; then
    # Info tags shown too; only errors fail (exit status 2), 1 is lintian's own failure.
    lintian --display-info --fail-on error "$deb" >"$ZM_TMP/lintian.log" 2>&1
    lintian_rc=$?
    zm_note "lintian (exit status $lintian_rc):"
    sed 's/^/    /' "$ZM_TMP/lintian.log" >&2
    ((lintian_rc != 2)) || zm_fail "lintian reports errors (above)"
    ((lintian_rc == 0)) || zm_fail "lintian failed to run (exit status $lintian_rc)"
else
    zm_note "lintian is not installed: the package is not linted (scripts/test installs it)"
fi
zm_note "passed"
