#pragma once
// What the key table's columns promise about a save: a part of the program (Kto) writes
// exactly its own keys (but those written only when changed, Kiedy), each in the form its
// encoding (Kod) names. For the save tests of
// the ruler and the settings dialog.
#include <QByteArray>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include "settings/Klucze.h"

// Empty when the file written from nothing by one save of `kto` holds exactly the keys of
// `kto` (those written only when changed, where they were) in the forms of their Kod; else
// what is wrong.
inline QString ZapisWedlugTabeli(const QByteArray& plik, Wlasciciel kto) {
    QMap<QString, QString> zapisane;
    const QList<QByteArray> linie = plik.split('\n');
    for (QByteArray linia : linie) {
        linia = linia.trimmed();
        const qsizetype rowna = linia.indexOf('=');
        if (rowna > 0)
            zapisane.insert(QString::fromLatin1(linia.left(rowna)),
                            QString::fromLatin1(linia.mid(rowna + 1)));
    }
    QStringList bledy;
    QSet<QString> oczekiwane;
    static const QRegularExpression calkowita(QStringLiteral("^-?(0|[1-9][0-9]*)$"));
    for (const KluczUstawien& k : klucz::Wszystkie) {
        const QString nazwa = QString::fromLatin1(k.Nazwa);
        if (k.Kto != kto) {
            if (zapisane.contains(nazwa))
                bledy << nazwa + QStringLiteral(" belongs to the other part");
            continue;
        }
        oczekiwane.insert(nazwa);
        if (!zapisane.contains(nazwa)) {
            // A key written only when changed stays out of a new file while it holds its
            // default.
            if (k.Kiedy == Zapis::Zawsze) bledy << nazwa + QStringLiteral(" not written");
            continue;
        }
        const QString w = zapisane.value(nazwa);
        const bool dobra = k.Kod == Kodowanie::Logiczna    ? (w == u"0" || w == u"1")
                           : k.Kod == Kodowanie::Calkowita ? calkowita.match(w).hasMatch()
                                                           : true;  // Tekst: as held
        if (!dobra)
            bledy << nazwa + QStringLiteral("=") + w + QStringLiteral(" not in its encoding");
    }
    for (auto it = zapisane.cbegin(); it != zapisane.cend(); ++it)
        if (!oczekiwane.contains(it.key()) && !bledy.join(u' ').contains(it.key()))
            bledy << it.key() + QStringLiteral(" is no key of the table");
    return bledy.join(QStringLiteral("; "));
}
