#!/usr/bin/env bash
# Measures the edges' default tolerance on real windows: takes screenshots of ordinary windows
# under a private Xvfb with openbox (the ruler's own dialogs, Qt's colour and font dialogs,
# and the X programs installed of xmessage, xterm and zenity, whose GTK dialogs stand for
# GNOME's) and prints, for each and over all, the weakest straight sides (frames, boxes,
# separators) and the steepest gradients (bench/edge_tolerance.py says how each is found).
# A tolerance between the two finds every side and stops in no gradient. Run by hand:
#   bench/edge_tolerance.sh [--keep DIR]   (DIR keeps the screenshots)
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
keep=
[[ ${1:-} == --keep ]] && keep=${2:?--keep needs a folder}
if [[ -z ${DISPLAY:-} || -z ${ZM_EDGE_INNER:-} ]]; then
    ZM_EDGE_INNER=1 ZM_SCREEN_SIZE=1280x1024x24 exec bash "$root/tests/gui/with-x.sh" \
        bash "${BASH_SOURCE[0]}" "$@"
fi
export ZMIERKA=${ZMIERKA:-$root/build/zmierka} ZMIERKA_SRC=$root ZMIERKA_BUILD=${ZMIERKA_BUILD:-$root/build}
# shellcheck source=tests/gui/lib.sh
. "$root/tests/gui/lib.sh"
shots=${keep:-$ZM_TMP/shots}
mkdir -p "$shots"

# shot NAME WIN: the window's pixels on the screen.
shot() {
    local x y w h
    read -r x y w h < <(zm_geometry "$2")
    import -window root -crop "${w}x$h+$x+$y" +repage "$shots/$1.png" || zm_fail "no screenshot of $1"
}

# The ruler's own windows: the settings dialog, Qt's colour and font dialogs.
zm_start_ruler
zm_menu Konfiguracja
zm_wait_dialog Konfiguracja
konfig=$ZM_DLG
shot konfiguracja "$konfig"
zm_click_in "$konfig" 192 104
zm_wait_dialog 'Wybierz kolor'
shot kolor "$ZM_DLG"
zm_key Escape
zm_wait_gone 'Wybierz kolor'
zm_click_in "$konfig" 192 184
zm_wait_until 5 zm_not zm_is_active "$konfig" || zm_fail "no font dialog"
shot czcionka "$(xdotool getactivewindow)"
zm_key Escape
zm_wait_until 5 zm_is_active "$konfig" || zm_fail "the font dialog stayed open"
zm_click_in "$konfig" 110 245 # "Anuluj"
zm_wait_gone Konfiguracja
zm_menu "Wyjście"
zm_wait_exit "$ZM_PID" 10

# visible TITLE: the first visible window titled TITLE.
visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 | grep .; }

# other_window TITLE NAME COMMAND...: COMMAND's window titled TITLE, photographed as NAME.
other_window() {
    local title=$1 name=$2 pid win
    shift 2
    command -v "$1" >/dev/null || {
        zm_note "$1 is not installed: no $name"
        return 0
    }
    "$@" </dev/null >/dev/null 2>&1 &
    pid=$!
    zm_track "$pid"
    # By its title: not every X program says which process it is.
    zm_wait_until 15 visible "$title" || zm_fail "no window of $1"
    win=$(visible "$title")
    zm_wait_painted "$win" 10 || true
    shot "$name" "$win"
    kill "$pid" 2>/dev/null
}
other_window xmessage xmessage xmessage -center -buttons 'OK,Anuluj' 'Czy zapisać zmiany w pliku?'
other_window xterm xterm xterm -T xterm -geometry 80x24+100+100 -e 'ls -la /usr/share/doc | head -30; sleep 30'
other_window 'Wpis' zenity-entry zenity --entry --title Wpis --text 'Nazwa pliku:' --entry-text plik.txt
other_window 'Pytanie' zenity-question zenity --question --title Pytanie --text 'Czy zapisać zmiany?'
other_window 'Pliki' zenity-files zenity --file-selection --title Pliki --filename /usr/share/doc/

python3 "$root/bench/edge_tolerance.py" "$shots"/*.png
