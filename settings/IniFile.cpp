#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

#include "platform/Cp1250.h"
#include "platform/TekstLiczba.h"
#include "platform/Wyjatek.h"
#include "settings/SciezkaUstawien.h"

#ifdef Q_OS_WIN
#include <QLockFile>
#include <QSaveFile>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QRandomGenerator>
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

Zakres Przytnij(const char* b, Zakres z) {
    while (z.Od < z.Do && Odstep(b[z.Od])) ++z.Od;
    while (z.Do > z.Od && Odstep(b[z.Do - 1])) --z.Do;
    return z;
}

void Rozpoznaj(const char* b, Linia& l) {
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

// The line that starts at `od`. Lines are walked one at a time, never collected: a file of
// a million empty lines costs no more memory than its bytes.
Linia CzytajLinie(const QByteArray& tresc, qsizetype od) {
    const char* b = tresc.constData();
    const qsizetype n = tresc.size();
    Linia l;
    l.Poczatek = od;
    qsizetype j = od;
    while (j < n && b[j] != '\r' && b[j] != '\n') ++j;
    l.Koniec = j;
    if (j < n) j += (b[j] == '\r' && j + 1 < n && b[j + 1] == '\n') ? 2 : 1;
    l.Nastepna = j;
    Rozpoznaj(b, l);
    return l;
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
    z = Przytnij(b.constData(), {z.Od, koniec});
    if (z.Do - z.Od >= 2 && (b[z.Od] == '"' || b[z.Od] == '\'') && b[z.Do - 1] == b[z.Od]) {
        ++z.Od;
        --z.Do;
    }
    return b.mid(z.Od, z.Do - z.Od);
}

// Walks the first appearance of a section (a repeat counts for nothing; keys before the
// first section belong to none), calling klucz(line) for each of its key lines in order.
// Gives the section's header line, if there is one.
template <typename NaKlucz>
std::optional<Linia> PrzejdzSekcje(const QByteArray& b, const QByteArray& sekcja, NaKlucz klucz) {
    std::optional<Linia> naglowek;
    for (qsizetype i = 0; i < b.size();) {
        const Linia l = CzytajLinie(b, i);
        i = l.Nastepna;
        if (l.Typ == Rodzaj::Sekcja) {
            if (naglowek) break;
            if (TaSamaNazwa(b, l.Nazwa, sekcja)) naglowek = l;
        } else if (l.Typ == Rodzaj::Klucz && naglowek) {
            klucz(l);
        }
    }
    return naglowek;
}

// The file after one key is set, edited in place the way Windows does it; nullopt when
// the key already holds the value (the file is then left alone, mtime included).
std::optional<QByteArray> PoZapisie(const QByteArray& b, const TIniFile::Zmiana& z) {
    std::optional<Linia> ostatniKlucz, klucz;
    const std::optional<Linia> sekcja = PrzejdzSekcje(b, z.Sekcja, [&](const Linia& l) {
        ostatniKlucz = l;
        if (!klucz && TaSamaNazwa(b, l.Nazwa, z.Klucz)) klucz = l;
    });
    const QByteArray para = z.Klucz + '=' + z.Wartosc;
    QByteArray nowa = b;
    if (!sekcja) {
        if (!nowa.isEmpty() && nowa.back() != '\n' && nowa.back() != '\r') nowa += "\r\n";
        nowa += '[' + z.Sekcja + "]\r\n" + para + "\r\n";
        return nowa;
    }
    if (klucz) {
        if (!MaKoniecTekstu(b, klucz->Wartosc) && Wartosc(b, klucz->Wartosc) == z.Wartosc)
            return std::nullopt;
        // Keep the key's letter case as the file has it.
        const QByteArray nazwa = b.mid(klucz->Nazwa.Od, klucz->Nazwa.Do - klucz->Nazwa.Od);
        nowa.replace(klucz->Poczatek, klucz->Koniec - klucz->Poczatek, nazwa + '=' + z.Wartosc);
        return nowa;
    }
    const Linia& po = ostatniKlucz ? *ostatniKlucz : *sekcja;
    if (po.Nastepna == po.Koniec)  // the file's last line, without a line end
        nowa.insert(po.Nastepna, "\r\n" + para + "\r\n");
    else
        nowa.insert(po.Nastepna, para + "\r\n");
    return nowa;
}

// ---- reading a file, bounded --------------------------------------------------------------

enum class Stan {
    Brak,    // nothing there (a dangling link included)
    Inny,    // not a regular file: a FIFO, a device, a socket, a folder
    ZaDuzy,  // above NajwiekszyCfgIni
    Blad,    // there, but cannot be read
    Jest
};

struct Plik {
    Stan Co = Stan::Brak;
    QByteArray Tresc;
    int Prawa = -1;  // permission bits of a file that is there
};

Plik Tylko(Stan co) {
    Plik p;
    p.Co = co;
    return p;
}

#ifdef Q_OS_WIN

Plik CzytajPlik(const QString& sciezka) {
    const QFileInfo info(sciezka);
    if (!info.exists()) return {};
    if (!info.isFile()) return Tylko(Stan::Inny);
    if (info.size() > NajwiekszyCfgIni) return Tylko(Stan::ZaDuzy);
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly)) return Tylko(Stan::Blad);
    Plik p{Stan::Jest, f.read(NajwiekszyCfgIni + 1)};
    if (f.error() != QFileDevice::NoError) return Tylko(Stan::Blad);
    if (p.Tresc.size() > NajwiekszyCfgIni) return Tylko(Stan::ZaDuzy);
    return p;
}

#else

class Deskryptor {
public:
    explicit Deskryptor(int fd) : FFd(fd) {}
    ~Deskryptor() {
        if (FFd >= 0) ::close(FFd);
    }
    Deskryptor(const Deskryptor&) = delete;
    Deskryptor& operator=(const Deskryptor&) = delete;
    int Fd() const { return FFd; }
    // Closes now, reporting the error a late write may only show here.
    bool Zamknij() {
        const int fd = std::exchange(FFd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int FFd;
};

// Only a regular file (also through a link) is read, and only up to the cap: a FIFO would
// block the start for ever, and /dev/zero or a huge file would eat the memory. The type is
// checked before opening, so no device is ever opened, and again on the open descriptor, in
// case the name was swapped in between; O_NONBLOCK keeps even that open from waiting.
Plik CzytajPlik(const QString& sciezka) {
    const QByteArray nazwa = QFile::encodeName(sciezka);
    struct stat st {};
    if (::stat(nazwa.constData(), &st) != 0)
        return Tylko(errno == ENOENT || errno == ENOTDIR ? Stan::Brak : Stan::Blad);
    if (!S_ISREG(st.st_mode)) return Tylko(Stan::Inny);
    if (st.st_size > NajwiekszyCfgIni) return Tylko(Stan::ZaDuzy);
    const Deskryptor fd(::open(nazwa.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Fd() < 0) return Tylko(Stan::Blad);
    if (::fstat(fd.Fd(), &st) != 0) return Tylko(Stan::Blad);
    if (!S_ISREG(st.st_mode)) return Tylko(Stan::Inny);
    if (st.st_size > NajwiekszyCfgIni) return Tylko(Stan::ZaDuzy);

    Plik p{Stan::Jest, QByteArray(qsizetype(st.st_size) + 1, Qt::Uninitialized),
           int(st.st_mode & 07777)};
    qsizetype razem = 0;
    // The file may have grown since fstat: read on until its end, but never past the cap.
    for (;;) {
        if (razem == p.Tresc.size()) {
            if (razem > NajwiekszyCfgIni) return Tylko(Stan::ZaDuzy);
            p.Tresc.resize(std::min<qsizetype>(razem * 2 + 4096, NajwiekszyCfgIni + 1));
        }
        const ssize_t r = ::read(fd.Fd(), p.Tresc.data() + razem, size_t(p.Tresc.size() - razem));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return Tylko(Stan::Blad);
        if (r == 0) break;
        razem += r;
    }
    if (razem > NajwiekszyCfgIni) return Tylko(Stan::ZaDuzy);
    p.Tresc.resize(razem);
    return p;
}

#endif

// ---- the lock ---------------------------------------------------------------------------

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

// ---- replacing the file -------------------------------------------------------------------

// Rename-over would replace a read-only file without complaint on POSIX, so the old
// file's own write permission is asked for first.
bool Zapisywalny(const QString& plik) {
#ifdef Q_OS_WIN
    return QFileInfo(plik).isWritable();
#else
    return ::access(QFile::encodeName(plik).constData(), W_OK) == 0;
#endif
}

// A Cfg.ini that is a link is written where the link points, and stays a link. Empty when
// the links go round in a circle.
QString Cel(const QString& pelna) {
    QFileInfo f(pelna);
    for (int i = 0; i < 40 && f.isSymbolicLink(); ++i) f.setFile(f.symLinkTarget());
    return f.isSymbolicLink() ? QString() : f.absoluteFilePath();
}

// The per-user folder is made on the first save, private to the user like the rest of
// ~/.config.
bool ZalozFolder(const QString& folder) {
    const QFileInfo f(folder);
    if (f.isDir()) return true;
#ifdef Q_OS_WIN
    return QDir().mkpath(folder);
#else
    const QString wyzej = f.absolutePath();
    if (wyzej != f.absoluteFilePath() && !ZalozFolder(wyzej)) return false;
    return ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 || errno == EEXIST;
#endif
}

#ifdef Q_OS_WIN

bool ZapiszAtomowo(const QString& cel, const QByteArray& tresc, int /*prawa*/) {
    QSaveFile zapis(cel);
    return zapis.open(QIODevice::WriteOnly) && zapis.write(tresc) == tresc.size() && zapis.commit();
}

void UsunPozostalosci(const QString&) {}

#else

// A save writes a temporary file beside the target and renames it over it. Its name is
// the target's, ".zapis-" and six letters or digits, so a later save knows one a killed
// save left behind: under the lock no save is under way, and every such file is stale.
const QString Przyrostek = QStringLiteral(".zapis-");
constexpr int LosoweZnaki = 6;

bool NazwaTymczasowa(const QString& nazwa, const QString& cel) {
    if (nazwa.size() != cel.size() + Przyrostek.size() + LosoweZnaki) return false;
    if (!nazwa.startsWith(cel + Przyrostek)) return false;
    for (qsizetype i = nazwa.size() - LosoweZnaki; i < nazwa.size(); ++i)
        if (!nazwa[i].isLetterOrNumber() || nazwa[i].unicode() > 0x7F) return false;
    return true;
}

void UsunPozostalosci(const QString& cel) {
    const QFileInfo info(cel);
    const QDir folder = info.absoluteDir();
    const QString nazwa = info.fileName();
    const QStringList pliki =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString& p : pliki)
        if (NazwaTymczasowa(p, nazwa)) ::unlink(QFile::encodeName(folder.filePath(p)).constData());
}

bool ZapiszWszystko(int fd, const QByteArray& tresc) {
    const char* p = tresc.constData();
    qsizetype reszta = tresc.size();
    while (reszta > 0) {
        const ssize_t r = ::write(fd, p, size_t(reszta));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r;
        reszta -= r;
    }
    return true;
}

// The new content in a temporary file, on the disk (fsync), renamed over the target, and
// the rename on the disk too (fsync of the folder): after a crash or a power cut the file
// is the old one or the new one, whole. `prawa`: the old file's permission bits, kept
// (-1 for a new file, which gets the usual 0666 less the umask).
bool ZapiszAtomowo(const QString& cel, const QByteArray& tresc, int prawa) {
    const QFileInfo info(cel);
    static const char znaki[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString tymczasowy;
    int fd = -1;
    for (int proba = 0; proba < 100 && fd < 0; ++proba) {
        QString los;
        for (int i = 0; i < LosoweZnaki; ++i)
            los += QLatin1Char(znaki[QRandomGenerator::global()->bounded(int(sizeof znaki - 1))]);
        tymczasowy = cel + Przyrostek + los;
        fd = ::open(QFile::encodeName(tymczasowy).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    Deskryptor plik(fd);
    const QByteArray nazwaTymczasowa = QFile::encodeName(tymczasowy);
    const auto porzuc = [&] {
        plik.Zamknij();
        ::unlink(nazwaTymczasowa.constData());
        return false;
    };
    if (prawa >= 0) ::fchmod(fd, mode_t(prawa));  // best effort, as any editor's save
    if (!ZapiszWszystko(fd, tresc) || ::fsync(fd) != 0 || !plik.Zamknij()) return porzuc();
    if (::rename(nazwaTymczasowa.constData(), QFile::encodeName(cel).constData()) != 0)
        return porzuc();
    // The rename is done; a folder that cannot be synced (some file systems refuse) does not
    // make the save a failure.
    const Deskryptor folder(::open(QFile::encodeName(info.absolutePath()).constData(),
                                   O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Fd() >= 0) ::fsync(folder.Fd());
    return true;
}

#endif

// One save under the lock: the file as it is now, every change applied in order, the result
// written whole. False when it is refused; `wynik` is then untouched.
bool Zastap(const QString& pelna, const QString& wzor, const std::vector<TIniFile::Zmiana>& zmiany,
            QByteArray& wynik) {
    if (!wzor.isEmpty() && !ZalozFolder(QFileInfo(pelna).absolutePath())) return false;
    const BlokadaZapisu blokada(pelna);
    if (!blokada.Zalozona()) return false;
    const QString cel = Cel(pelna);
    if (cel.isEmpty()) return false;

    Plik stary = CzytajPlik(cel);
    const bool nowy = stary.Co == Stan::Brak;
    if (nowy) {
        // The per-user file starts as a copy of the one beside the program.
        if (!wzor.isEmpty())
            if (Plik w = CzytajPlik(wzor); w.Co == Stan::Jest) stary.Tresc = std::move(w.Tresc);
    } else if (stary.Co != Stan::Jest || !Zapisywalny(cel)) {
        // Not a regular file, too big to keep whole, unreadable or read-only: replacing it
        // would lose what it holds.
        return false;
    }
    UsunPozostalosci(cel);

    QByteArray tresc = std::move(stary.Tresc);
    bool zmieniona = nowy;
    for (const TIniFile::Zmiana& z : zmiany) {
        if (auto po = PoZapisie(tresc, z)) {
            tresc = std::move(*po);
            zmieniona = true;
        }
    }
    // A file past the cap would read as all defaults at the next start.
    if (tresc.size() > NajwiekszyCfgIni) return false;
    if (zmieniona && !ZapiszAtomowo(cel, tresc, stary.Prawa)) return false;
    wynik = std::move(tresc);
    return true;
}

}  // namespace

// ---- the file as first read -------------------------------------------------------------

struct TIniFile::Migawka {
    QByteArray Tresc;
    // Per section asked for: its key lines, in file order (the first of equal names wins).
    struct Wpis {
        Zakres Nazwa, Wartosc;
    };
    struct Sekcja {
        QByteArray Nazwa;
        std::vector<Wpis> Klucze;
    };
    std::vector<Sekcja> Sekcje;

    const std::vector<Wpis>& Klucze(const QByteArray& sekcja) {
        for (const Sekcja& s : Sekcje)
            if (s.Nazwa == sekcja) return s.Klucze;
        Sekcja& s = Sekcje.emplace_back(Sekcja{sekcja, {}});
        PrzejdzSekcje(Tresc, sekcja, [&](const Linia& l) {
            s.Klucze.push_back({l.Nazwa, l.Wartosc});
        });
        return s.Klucze;
    }
};

TIniFile::TIniFile(QString fileName) : FFileName(std::move(fileName)) {
    FWzor = WzorUstawien(FFileName);
}

TIniFile::TIniFile(QString fileName, QString wzor)
    : FFileName(std::move(fileName)), FWzor(std::move(wzor)) {}

TIniFile::~TIniFile() = default;

const TIniFile::Migawka& TIniFile::Odczyt() const {
    if (!FMigawka) {
        Plik p = CzytajPlik(FFileName);
        if (p.Co == Stan::Brak && !FWzor.isEmpty()) p = CzytajPlik(FWzor);
        FMigawka = std::make_unique<Migawka>();
        if (p.Co == Stan::Jest) FMigawka->Tresc = std::move(p.Tresc);
    }
    return *FMigawka;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    Odczyt();
    const QByteArray klucz = ToCp1250(key);
    const QByteArray& b = FMigawka->Tresc;
    for (const Migawka::Wpis& w : FMigawka->Klucze(ToCp1250(section)))
        if (TaSamaNazwa(b, w.Nazwa, klucz))
            return FromCp1250(Wartosc(b, w.Wartosc).left(NajdluzszaWartosc));
    return def;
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
    Zmiana z{ToCp1250(section), ToCp1250(key), ToCp1250(value.left(koniecLinii))};
    if (FTransakcja) {
        FTransakcja->push_back(std::move(z));
        return;
    }
    Zapisz({std::move(z)});
}

void TIniFile::WriteInteger(const QString& section, const QString& key, qint32 value) {
    WriteString(section, key, IntToStr(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::Zapisz(const std::vector<Zmiana>& zmiany) {
    if (zmiany.empty()) return;
    const QString pelna = QFileInfo(FFileName).absoluteFilePath();
    QByteArray wynik;
    if (!Zastap(pelna, FWzor, zmiany, wynik))
        throw EIniFileException(QStringLiteral("Unable to write to %1").arg(pelna));
    // Later reads through this object see the file as this save left it.
    FMigawka = std::make_unique<Migawka>();
    FMigawka->Tresc = std::move(wynik);
}

// ---- transactions -------------------------------------------------------------------------

TIniFile::Transakcja::Transakcja(TIniFile& ini) : FIni(ini) {
    Q_ASSERT(!ini.FTransakcja);  // one save at a time per object
    ini.FTransakcja.emplace();
}

TIniFile::Transakcja::~Transakcja() {
    FIni.FTransakcja.reset();
}

void TIniFile::Transakcja::Zatwierdz() {
    if (!FIni.FTransakcja) return;
    const std::vector<Zmiana> zmiany = std::move(*FIni.FTransakcja);
    FIni.FTransakcja.reset();  // ended, whether the file takes it or not
    FIni.Zapisz(zmiany);
}
