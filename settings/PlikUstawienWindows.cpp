// Cfg.ini on Windows. Not built or run here yet: kept as simple as Qt allows.
//
// The lock: a lock file beside the file Cfg.ini leads to (folders cannot be opened for
// locking there), waited for at most CzasNaBlokade. The replacement: QSaveFile, which writes
// a temporary file and renames it over the old one.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <utility>

#include "settings/PlikUstawien.h"

namespace {

OdczytPliku Tylko(StanPliku stan) {
    OdczytPliku p;
    p.Stan = stan;
    return p;
}

QString Cel(const QString& pelna) {
    QFileInfo f(pelna);
    for (int i = 0; i < 40 && f.isSymbolicLink(); ++i) f.setFile(f.symLinkTarget());
    return f.isSymbolicLink() ? QString() : f.absoluteFilePath();
}

bool ZalozFolder(const QString& folder) {
    const QFileInfo f(folder);
    if (f.isDir()) return true;
    if (QFileInfo(f.absolutePath()).isRoot()) return false;
    return QDir().mkpath(folder);
}

}  // namespace

OdczytPliku CzytajPlik(const QString& sciezka) {
    const QFileInfo info(sciezka);
    if (!info.exists()) return {};
    if (!info.isFile()) return Tylko(StanPliku::Inny);
    if (info.size() > NajwiekszyCfgIni) return Tylko(StanPliku::ZaDuzy);
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly)) return Tylko(StanPliku::Blad);
    OdczytPliku p{StanPliku::Jest, f.read(NajwiekszyCfgIni + 1)};
    if (f.error() != QFileDevice::NoError) return Tylko(StanPliku::Blad);
    if (p.Tresc.size() > NajwiekszyCfgIni) return Tylko(StanPliku::ZaDuzy);
    return p;
}

bool ZastapPlik(const QString& plik, const QString& wzor, const Przerobka& przerob,
                QByteArray& wynik) {
    const QString pelna = QFileInfo(plik).absoluteFilePath();
    if (!wzor.isEmpty() && !ZalozFolder(QFileInfo(pelna).absolutePath())) return false;
    const QString cel = Cel(pelna);
    if (cel.isEmpty()) return false;
    QLockFile blokada(cel + QStringLiteral(".lock"));
    if (!blokada.tryLock(int(CzasNaBlokade.count()))) return false;

    OdczytPliku stary = CzytajPlik(cel);
    const bool nowy = stary.Stan == StanPliku::Brak;
    if (nowy) {
        if (!wzor.isEmpty())
            if (OdczytPliku w = CzytajPlik(wzor); w.Stan == StanPliku::Jest)
                stary.Tresc = std::move(w.Tresc);
    } else if (stary.Stan != StanPliku::Jest || !QFileInfo(cel).isWritable()) {
        return false;
    }
    Przerobiony p = przerob(stary.Tresc);
    if (p.Co == Przerobiony::Odmowa) return false;
    if (p.Co == Przerobiony::BezZmian && !nowy) {
        wynik = std::move(stary.Tresc);
        return true;
    }
    QByteArray tresc = p.Co == Przerobiony::Nowy ? std::move(p.Tresc) : std::move(stary.Tresc);
    if (tresc.size() > NajwiekszyCfgIni) return false;
    QSaveFile zapis(cel);
    if (!zapis.open(QIODevice::WriteOnly) || zapis.write(tresc) != tresc.size() || !zapis.commit())
        return false;
    wynik = std::move(tresc);
    return true;
}
