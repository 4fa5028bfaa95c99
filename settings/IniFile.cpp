#include "settings/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>
#include <vector>

#include "platform/Cp1250.h"
#include "platform/TekstLiczba.h"
#include "platform/Wyjatek.h"

#ifdef Q_OS_WIN
#include <QLockFile>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace {

// A value longer than this comes back cut, as through the old 2048-byte buffer.
constexpr qsizetype NajdluzszaWartosc = 2047;

bool Odstep(char c) {
    return c == ' ' || c == '\t';
}

char Mala(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Bytes [Od, Do) of the file.
struct Zakres {
    qsizetype Od = 0;
    qsizetype Do = 0;
};

enum class Rodzaj {
    Inna,    // blank, comment, or a line without "=" (no key)
    Sekcja,  // first non-blank "["
    Klucz    // name=value
};

struct Linia {
    qsizetype Poczatek = 0;
    qsizetype Koniec = 0;    // before the line end
    qsizetype Nastepna = 0;  // after the line end (CR, LF or CRLF; none on a last line)
    Rodzaj Typ = Rodzaj::Inna;
    Zakres Nazwa;    // section name or key name, trimmed
    Zakres Wartosc;  // everything after the first "=", untouched
};

Zakres Przytnij(const QByteArray& b, Zakres z) {
    while (z.Od < z.Do && Odstep(b[z.Od])) ++z.Od;
    while (z.Do > z.Od && Odstep(b[z.Do - 1])) --z.Do;
    return z;
}

void Rozpoznaj(const QByteArray& b, Linia& l) {
    qsizetype k = l.Poczatek;
    while (k < l.Koniec && Odstep(b[k])) ++k;
    if (k == l.Koniec || b[k] == ';') return;
    if (b[k] == '[') {
        // "[a]b]" is section a; "[Cfg" without "]" is still Cfg.
        qsizetype zamkniecie = k + 1;
        while (zamkniecie < l.Koniec && b[zamkniecie] != ']') ++zamkniecie;
        l.Typ = Rodzaj::Sekcja;
        l.Nazwa = Przytnij(b, {k + 1, zamkniecie});
        return;
    }
    qsizetype rowna = k;
    while (rowna < l.Koniec && b[rowna] != '=') ++rowna;
    if (rowna == l.Koniec) return;
    l.Typ = Rodzaj::Klucz;
    l.Nazwa = Przytnij(b, {k, rowna});
    l.Wartosc = {rowna + 1, l.Koniec};
}

std::vector<Linia> Podziel(const QByteArray& b) {
    std::vector<Linia> linie;
    const qsizetype n = b.size();
    qsizetype i = 0;
    while (i < n) {
        Linia l;
        l.Poczatek = i;
        qsizetype j = i;
        while (j < n && b[j] != '\r' && b[j] != '\n') ++j;
        l.Koniec = j;
        if (j < n) j += (b[j] == '\r' && j + 1 < n && b[j + 1] == '\n') ? 2 : 1;
        l.Nastepna = j;
        Rozpoznaj(b, l);
        linie.push_back(l);
        i = j;
    }
    return linie;
}

// Names match ignoring ASCII case only: "Ż" and "ż" differ, as on Windows.
bool TaSamaNazwa(const QByteArray& b, Zakres z, const QByteArray& nazwa) {
    if (z.Do - z.Od != nazwa.size()) return false;
    for (qsizetype i = 0; i < nazwa.size(); ++i)
        if (Mala(b[z.Od + i]) != Mala(nazwa[i])) return false;
    return true;
}

bool MaKoniecTekstu(const QByteArray& b, Zakres z) {
    for (qsizetype i = z.Od; i < z.Do; ++i)
        if (b[i] == '\0' || b[i] == '\x1a') return true;
    return false;
}

// The value as the profile functions return it: ended by NUL or 0x1A, trimmed, one
// pair of matching outer quotes removed (inner spaces stay).
QByteArray Wartosc(const QByteArray& b, Zakres z) {
    qsizetype koniec = z.Od;
    while (koniec < z.Do && b[koniec] != '\0' && b[koniec] != '\x1a') ++koniec;
    z = Przytnij(b, {z.Od, koniec});
    if (z.Do - z.Od >= 2 && (b[z.Od] == '"' || b[z.Od] == '\'') && b[z.Do - 1] == b[z.Od]) {
        ++z.Od;
        --z.Do;
    }
    return b.mid(z.Od, z.Do - z.Od);
}

struct Polozenie {
    int Sekcja = -1;        // the section's first appearance; a repeat counts for nothing
    int OstatniKlucz = -1;  // its last key line
    int Klucz = -1;         // the first line of the key in it
};

Polozenie Znajdz(const QByteArray& b, const std::vector<Linia>& linie, const QByteArray& sekcja,
                 const QByteArray& klucz) {
    Polozenie p;
    for (int i = 0; i < int(linie.size()); ++i) {
        const Linia& l = linie[std::size_t(i)];
        if (l.Typ == Rodzaj::Sekcja) {
            if (p.Sekcja >= 0) break;
            if (TaSamaNazwa(b, l.Nazwa, sekcja)) p.Sekcja = i;
        } else if (l.Typ == Rodzaj::Klucz && p.Sekcja >= 0) {
            p.OstatniKlucz = i;
            if (p.Klucz < 0 && TaSamaNazwa(b, l.Nazwa, klucz)) p.Klucz = i;
        }
    }
    return p;
}

// The file after one key is set, edited in place the way Windows does it; nullopt when
// the key already holds the value (the file is then left alone, mtime included).
std::optional<QByteArray> PoZapisie(const QByteArray& b, const QByteArray& sekcja,
                                    const QByteArray& klucz, const QByteArray& wartosc) {
    const std::vector<Linia> linie = Podziel(b);
    const Polozenie p = Znajdz(b, linie, sekcja, klucz);
    const QByteArray para = klucz + '=' + wartosc;
    QByteArray nowa = b;
    if (p.Sekcja < 0) {
        if (!nowa.isEmpty() && nowa.back() != '\n' && nowa.back() != '\r') nowa += "\r\n";
        nowa += '[' + sekcja + "]\r\n" + para + "\r\n";
        return nowa;
    }
    if (p.Klucz >= 0) {
        const Linia& l = linie[std::size_t(p.Klucz)];
        if (!MaKoniecTekstu(b, l.Wartosc) && Wartosc(b, l.Wartosc) == wartosc) return std::nullopt;
        // Keep the key's letter case as the file has it.
        const QByteArray nazwa = b.mid(l.Nazwa.Od, l.Nazwa.Do - l.Nazwa.Od);
        nowa.replace(l.Poczatek, l.Koniec - l.Poczatek, nazwa + '=' + wartosc);
        return nowa;
    }
    const Linia& po = linie[std::size_t(p.OstatniKlucz >= 0 ? p.OstatniKlucz : p.Sekcja)];
    if (po.Nastepna == po.Koniec)  // the file's last line, without a line end
        nowa.insert(po.Nastepna, "\r\n" + para + "\r\n");
    else
        nowa.insert(po.Nastepna, para + "\r\n");
    return nowa;
}

// Serialises the read-modify-write of concurrent rulers sharing one Cfg.ini.
// On POSIX: flock on the folder's descriptor. The file itself cannot carry the lock,
// because every write replaces it by a rename and a waiter would hold the old inode;
// the folder stays put, needs no write permission to lock, and leaves no lock file
// beside the executable. Closing the descriptor (also when the process dies) releases it.
// On Windows a lock file beside Cfg.ini, since folders cannot be opened for locking there.
class BlokadaZapisu {
public:
    explicit BlokadaZapisu(const QString& plik) {
#ifdef Q_OS_WIN
        FBlokada.emplace(plik + QStringLiteral(".lock"));
        FZalozona = FBlokada->lock();
#else
        const QByteArray folder = QFile::encodeName(QFileInfo(plik).absolutePath());
        FFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (FFd < 0) return;
        int rc;
        do rc = ::flock(FFd, LOCK_EX);
        while (rc != 0 && errno == EINTR);
        FZalozona = rc == 0;
#endif
    }
    ~BlokadaZapisu() {
#ifndef Q_OS_WIN
        if (FFd >= 0) ::close(FFd);
#endif
    }
    BlokadaZapisu(const BlokadaZapisu&) = delete;
    BlokadaZapisu& operator=(const BlokadaZapisu&) = delete;

    bool Zalozona() const {
        return FZalozona;
    }

private:
    bool FZalozona = false;
#ifdef Q_OS_WIN
    std::optional<QLockFile> FBlokada;
#else
    int FFd = -1;
#endif
};

// Rename-over would replace a read-only file without complaint on POSIX, so the old
// file's own write permission is asked for first.
bool Zapisywalny(const QString& plik) {
#ifdef Q_OS_WIN
    return QFileInfo(plik).isWritable();
#else
    return ::access(QFile::encodeName(plik).constData(), W_OK) == 0;
#endif
}

}  // namespace

TIniFile::TIniFile(QString fileName) : FFileName(std::move(fileName)) {}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    QFile plik(FFileName);
    if (!plik.open(QIODevice::ReadOnly)) return def;
    const QByteArray b = plik.readAll();
    const std::vector<Linia> linie = Podziel(b);
    const Polozenie p = Znajdz(b, linie, ToCp1250(section), ToCp1250(key));
    if (p.Klucz < 0) return def;
    return FromCp1250(Wartosc(b, linie[std::size_t(p.Klucz)].Wartosc).left(NajdluzszaWartosc));
}

qint32 TIniFile::ReadInteger(const QString& section, const QString& key, qint32 def) const {
    const QString wartosc = ReadString(section, key, QString());
    QStringView tekst = wartosc;
    while (!tekst.isEmpty() && (tekst.front() == u' ' || tekst.front() == u'\t'))
        tekst = tekst.sliced(1);
    while (!tekst.isEmpty() && (tekst.back() == u' ' || tekst.back() == u'\t')) tekst.chop(1);
    return TryStrToInt(tekst).value_or(def);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    // A line break inside the value would end the line and turn the rest into a stray
    // line of the file; only the first line is written.
    qsizetype koniecLinii = 0;
    while (koniecLinii < value.size() && value[koniecLinii] != u'\r' && value[koniecLinii] != u'\n')
        ++koniecLinii;

    const QString pelna = QFileInfo(FFileName).absoluteFilePath();
    const auto odmowa = [&pelna] {
        return EIniFileException(QStringLiteral("Unable to write to %1").arg(pelna));
    };

    const BlokadaZapisu blokada(pelna);
    if (!blokada.Zalozona()) throw odmowa();

    QByteArray stara;
    const QFileInfo info(pelna);
    if (info.exists()) {
        if (!info.isFile() || !Zapisywalny(pelna)) throw odmowa();
        QFile plik(pelna);
        // An unreadable old file must not be replaced by a fresh one: that would lose it.
        if (!plik.open(QIODevice::ReadOnly)) throw odmowa();
        stara = plik.readAll();
        if (plik.error() != QFileDevice::NoError) throw odmowa();
    }

    const auto nowa =
        PoZapisie(stara, ToCp1250(section), ToCp1250(key), ToCp1250(value.left(koniecLinii)));
    if (!nowa) return;

    // A complete new file renamed over the old one: readers in other rulers see the old
    // content or the new, never half of it, and a crash leaves the old file whole.
    QSaveFile zapis(pelna);
    if (!zapis.open(QIODevice::WriteOnly) || zapis.write(*nowa) != nowa->size() || !zapis.commit())
        throw odmowa();
}

void TIniFile::WriteInteger(const QString& section, const QString& key, qint32 value) {
    WriteString(section, key, IntToStr(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
