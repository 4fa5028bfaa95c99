// Prints the keys that choose an entry of the ruler's context menu once it is open:
//   menu_keys CAPTION...
// CAPTION... is the entry's path, from the top level down ("Dodatki" "Lupa"); the output is one
// key a line (xdotool names), each the accelerator of that level's entry. The captions and the
// letters come from the program's own menu table and accelerator rule, so a test names entries
// by caption and keeps working when an entry is added or moved. Exit status 1, with the
// level's captions on stderr, when a caption is not in the menu or its entry has no letter.
#include <QByteArray>
#include <QStringList>

#include <cstdio>
#include <span>

#include "platform/Akceleratory.h"
#include "ruler/MenuLinijki.h"

namespace {
QString Podpis(const PozycjaMenu& p) {
    return QString::fromUtf8(p.Podpis);
}

void Wypisz(const char* what, const QString& caption, const QStringList& level) {
    std::fprintf(stderr, "menu_keys: %s \"%s\"; this level holds: \"%s\"\n", what,
                 caption.toUtf8().constData(),
                 level.join(QStringLiteral("\", \"")).toUtf8().constData());
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: menu_keys CAPTION...\n");
        return 2;
    }
    const std::span<const PozycjaMenu> tree = DrzewoMenu();
    std::size_t from = 0;  // the first row of the level being searched
    for (int depth = 0; depth + 1 < argc; ++depth) {
        const QString want = QString::fromUtf8(argv[depth + 1]);
        // The level's rows: those at this depth up to the first row above it.
        QStringList captions;
        QList<std::size_t> rows;
        for (std::size_t i = from; i < tree.size() && tree[i].Poziom >= depth; ++i) {
            if (tree[i].Poziom != depth) continue;
            captions << Podpis(tree[i]);
            rows << i;
        }
        const qsizetype at = captions.indexOf(want);
        if (at < 0 || want == QStringLiteral("-")) {
            Wypisz("no entry", want, captions);
            return 1;
        }
        const int letter = WybierzAkceleratory(captions)[at];
        if (letter < 0) {
            Wypisz("no accelerator left for", want, captions);
            return 1;
        }
        std::printf("%s\n", want.mid(letter, 1).toLower().toUtf8().constData());
        from = rows[at] + 1;
        const bool opensSubmenu = from < tree.size() && tree[from].Poziom == depth + 1;
        if (depth + 2 < argc && !opensSubmenu) {
            Wypisz("no submenu under", want, captions);
            return 1;
        }
    }
    return 0;
}
