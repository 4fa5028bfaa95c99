#!/usr/bin/env bash
# scripts/check-layers on small trees: a tree that keeps the layer order passes; each
# include against it fails the check, which names the file, the line and the include. The
# real tree passes too.
set -uo pipefail
src=${ZMIERKA_SRC:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
check=$src/scripts/check-layers
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zmierka-layers.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT

failures=0
fail() {
    printf 'FAIL: %s\n' "$*" >&2
    failures=$((failures + 1))
}

# tree DIR FILE=LINES...: a tree of the layer folders, each FILE holding LINES (\n-separated).
tree() {
    local dir=$1 spec file dirs=()
    shift
    rm -rf "$dir"
    for spec in "$@"; do
        file=$dir/${spec%%=*}
        dirs+=("${file%/*}")
    done
    mkdir -p "${dirs[@]}"
    for spec in "$@"; do printf '%b\n' "${spec#*=}" >"$dir/${spec%%=*}"; done
}

# Every layer using every layer it may, in each way an include can be written.
clean=(
    'platform/TColor.h=#pragma once\n#include <QColor>'
    'platform/Plotno.cpp=#include "platform/TColor.h"\n#include "TColor.h"\n#include <QPainter>'
    'platform/widgets/Okno.h=#include <QWidget>\n#include "platform/TColor.h"\n#include "../TColor.h"'
    'settings/Ini.cpp=#include "settings/Ini.h"\n#include "platform/TColor.h"\n#include <QFile>'
    'settings/Ini.h=#pragma once'
    'ruler/core/Stan.h=#include "platform/TColor.h"\n#include <QFont>\n#include "settings/Ini.h"'
    'ruler/Glowny.cpp=#include "ruler/core/Stan.h"\n#include "settings/Ini.h"\n#include "platform/widgets/Okno.h"\n#include <QMenu>\n#include <qdrawutil.h>'
    'controls/Etykieta.h=#include "platform/widgets/Okno.h"\n#include <QLabel>'
    'dialogs/Konfig.cpp=#include "ruler/Glowny.h"\n#include "controls/Etykieta.h"\n#include "ui_Konfig.h"\n#include "ruler/core/Stan.h"'
    'app/main.cpp=#include "dialogs/Konfig.h"\n#include "app/Aplikacja.h"\n#include <QApplication>'
    'tests/unit/x.cpp=#include "app/Aplikacja.h"\n#include <QWidget>'
    'bench/b.cpp=#include "dialogs/Konfig.h"'
)
tree "$tmp/clean" "${clean[@]}"
out=$("$check" "$tmp/clean" 2>&1) || fail "a tree in layer order fails the check: $out"
# Found by the check itself above; asking Qt once is enough.
ZM_QT_WIDGETS_DIR=$(qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null)/QtWidgets
[[ -d $ZM_QT_WIDGETS_DIR ]] && export ZM_QT_WIDGETS_DIR

# FILE LINE: one include in one file of the clean tree, and the words the report must hold.
cases=(
    'platform/Plotno.cpp|#include "ruler/Glowny.h"|platform/Plotno.cpp:4: includes "ruler/Glowny.h"'
    'platform/TColor.h|#include "platform/widgets/Okno.h"|platform/TColor.h:3: includes "platform/widgets/Okno.h"'
    'platform/TColor.h|#include <QWidget>|platform/TColor.h:3: includes <QWidget>, a Qt Widgets header'
    'platform/TColor.h|#include <qdrawutil.h>|platform/TColor.h:3: includes <qdrawutil.h>, a Qt Widgets header'
    'platform/widgets/Okno.h|#include "settings/Ini.h"|platform/widgets/Okno.h:4: includes "settings/Ini.h"'
    'settings/Ini.cpp|#include <QMessageBox>|settings/Ini.cpp:4: includes <QMessageBox>, a Qt Widgets header'
    'settings/Ini.cpp|#include "../ruler/Glowny.h"|settings/Ini.cpp:4: includes "../ruler/Glowny.h"'
    'settings/Ini.cpp|#include "ruler/core/Stan.h"|settings/Ini.cpp:4: includes "ruler/core/Stan.h"'
    'ruler/core/Stan.h|#include "platform/widgets/Okno.h"|ruler/core/Stan.h:4: includes "platform/widgets/Okno.h"'
    'ruler/core/Stan.h|  #  include <QtWidgets/QDialog>|ruler/core/Stan.h:4: includes <QtWidgets/QDialog>, a Qt Widgets header'
    'ruler/core/Stan.h|#include <QtWidgets>|ruler/core/Stan.h:4: includes <QtWidgets>'
    'ruler/core/Stan.h|#include "ui_Konfig.h"|ruler/core/Stan.h:4: includes "ui_Konfig.h"'
    'ruler/core/Stan.h|#include "ruler/Glowny.h"|ruler/core/Stan.h:4: includes "ruler/Glowny.h"'
    'ruler/Glowny.cpp|#include <dialogs/Konfig.h>|ruler/Glowny.cpp:6: includes <dialogs/Konfig.h>'
    'controls/Etykieta.h|#include "ruler/Glowny.h"|controls/Etykieta.h:3: includes "ruler/Glowny.h"'
    'controls/Etykieta.h|#include "settings/Ini.h"|controls/Etykieta.h:3: includes "settings/Ini.h"'
    'dialogs/Konfig.cpp|#include "app/Aplikacja.h"|dialogs/Konfig.cpp:5: includes "app/Aplikacja.h"'
)
for c in "${cases[@]}"; do
    IFS='|' read -r file line want <<<"$c"
    tree "$tmp/bad" "${clean[@]}"
    printf '%s\n' "$line" >>"$tmp/bad/$file"
    out=$("$check" "$tmp/bad" 2>&1)
    rc=$?
    if ((rc != 1)); then
        fail "$file with '$line': exit status $rc, expected 1; output: $out"
    elif [[ $out != *"$want"* ]]; then
        fail "$file with '$line': the report lacks '$want'; output: $out"
    elif (($(grep -c ': includes ' <<<"$out") != 1)); then
        fail "$file with '$line': more than the one include reported: $out"
    fi
done

out=$("$check" "$src" 2>&1) || fail "the real tree breaks the layer order: $out"

((failures == 0)) || exit 1
echo "check-layers: ${#cases[@]} bad trees failed, the good ones passed"
