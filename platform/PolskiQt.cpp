#include "platform/PolskiQt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

QStringList KatalogiTlumaczenQt() {
    return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

void UzyjDialogowQt() {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void ZapewnijPolskiQt() {
    static bool wczytany = false;
    QCoreApplication* app = QCoreApplication::instance();
    if (wczytany || !app) return;
    wczytany = true;
    WczytajPolskiQt(*app);
}

bool WczytajPolskiQt(QCoreApplication& app) {
    UzyjDialogowQt();
    const QStringList katalogi = KatalogiTlumaczenQt();
    for (const QString& katalog : katalogi) {
        // By its exact file name, not the locale's (QTranslator would fall back to shorter
        // names): the interface is Polish everywhere.
        const QString plik = QDir(katalog).filePath(QStringLiteral("qtbase_pl.qm"));
        if (!QFileInfo(plik).isFile()) continue;
        auto* tlumacz = new QTranslator(&app);
        if (tlumacz->load(plik) && QCoreApplication::installTranslator(tlumacz)) return true;
        delete tlumacz;
    }
    std::fprintf(stderr,
                 "Zmierka: Qt's Polish texts (qtbase_pl.qm) are not in %s; Qt's dialogs "
                 "stay English (Debian: install qt6-translations-l10n).\n",
                 qPrintable(katalogi.join(QStringLiteral(" or "))));
    return false;
}
