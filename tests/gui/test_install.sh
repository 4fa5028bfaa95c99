#!/usr/bin/env bash
# Installing into a prefix the user can write: the launcher on the PATH and the desktop
# entry both start the installed program, which keeps Cfg.ini in its own folder and shows
# Qt's dialogs in Polish.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

prefix=$(zm_mktemp)/prefix\ with\ spaces
cmake --install "$ZMIERKA_BUILD" --prefix "$prefix" >"$ZM_TMP/install.log" 2>&1 ||
    zm_fail "cmake --install failed: $(tail -3 "$ZM_TMP/install.log")"

program="$prefix/lib/zmierka/zmierka"
zm_check "the program is installed with Info.txt beside it" test -x "$program" -a -f "$prefix/lib/zmierka/Info.txt"
zm_check "the launcher is on the PATH folder" test -x "$prefix/bin/zmierka"
zm_check "the scalable icon is in the hicolor theme" test -f "$prefix/share/icons/hicolor/scalable/apps/zmierka.svg"
zm_check "the 32x32 icon is in the hicolor theme" test -f "$prefix/share/icons/hicolor/32x32/apps/zmierka.png"
zm_check "the manual page is installed" test -f "$prefix/share/man/man1/zmierka.1.gz"
entry="$prefix/share/applications/zmierka.desktop"
zm_check "the desktop entry exists" test -f "$entry"
zm_check "the desktop entry has the Polish name" grep -qx 'Name=Zmierka' "$entry"
zm_check "the desktop entry has a Polish comment" grep -q '^Comment\[pl\]=' "$entry"
if command -v desktop-file-validate >/dev/null; then
    zm_check "the desktop entry is valid" desktop-file-validate "$entry"
fi

# Start through the launcher, from an unrelated folder, as a menu or a shell would.
start_and_close() { # how, command...
    local how=$1
    shift
    rm -f "$prefix/lib/zmierka/Cfg.ini"
    (cd / && exec "$@" </dev/null >>"$ZM_TMP/zmierka.log" 2>&1) &
    local pid=$!
    zm_track "$pid"
    zm_wait_window "$pid"
    zm_note "$how: the ruler is up"
    zm_expect_polish_dialogs "$pid"
    zm_request_close "$ZM_WIN"
    zm_wait_exit "$pid" 10
    zm_wait_file "$prefix/lib/zmierka/Cfg.ini" 5
    zm_check "$how: Cfg.ini beside the installed program holds the size" \
        grep -q '^Szerokosc=250' "$prefix/lib/zmierka/Cfg.ini"
}

start_and_close "launcher" env PATH="$prefix/bin:$PATH" zmierka
# exec_words LINE: the words of a desktop entry's Exec line, one a line, as a desktop splits
# it: at blanks, a word in double quotes kept whole, in which a backslash takes the next
# character as it is. False for an unclosed quote.
exec_words() {
    local line=$1 word='' quoted=0 started=0 i c
    for ((i = 0; i < ${#line}; i++)); do
        c=${line:i:1}
        if ((quoted)); then
            case $c in
            '\')
                i=$((i + 1))
                word+=${line:i:1}
                ;;
            '"') quoted=0 ;;
            *) word+=$c ;;
            esac
        elif [[ $c == '"' ]]; then
            quoted=1 started=1
        elif [[ $c == ' ' || $c == $'\t' ]]; then
            ((started)) && printf '%s\n' "$word"
            word='' started=0
        else
            word+=$c started=1
        fi
    done
    ((quoted)) && return 1
    ((started)) && printf '%s\n' "$word"
    return 0
}
# The desktop entry's Exec line, quoted path and all.
exec_line=$(sed -n 's/^Exec=//p' "$entry")
words=$(exec_words "$exec_line") || zm_fail "the desktop entry's Exec line has an unclosed quote: $exec_line"
mapfile -t exec_args <<<"$words"
zm_expect_eq "the desktop entry starts the installed program" "${exec_args[0]}" "$program"
start_and_close "desktop entry" "${exec_args[@]}"
zm_note "PASS"
