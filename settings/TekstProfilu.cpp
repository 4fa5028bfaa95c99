#include "settings/TekstProfilu.h"

#include <QStringEncoder>

#include <utility>

#include "platform/Cp1250.h"

namespace {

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

// One write in the text's own bytes.
struct Zmiana {
    QByteArray Sekcja, Klucz, Wartosc;
    bool TylkoIstniejacy = false;  // only where the key is there already
};

// The text after one key is set, edited in place the way Windows does it; nullopt when
// the key already holds the value, or is not there and is to be written only where it is.
std::optional<QByteArray> PoZapisie(const QByteArray& b, const Zmiana& z) {
    std::optional<Linia> ostatniKlucz, klucz;
    const std::optional<Linia> sekcja = PrzejdzSekcje(b, z.Sekcja, [&](const Linia& l) {
        ostatniKlucz = l;
        if (!klucz && TaSamaNazwa(b, l.Nazwa, z.Klucz)) klucz = l;
    });
    if (!klucz && z.TylkoIstniejacy) return std::nullopt;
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

// ---- the file's encoding --------------------------------------------------------------------

enum class Kodowanie { Cp1250, Utf8, Utf16LE, Utf16BE };

const QByteArray ZnakUtf8("\xEF\xBB\xBF");
const QByteArray ZnakUtf16LE("\xFF\xFE");
const QByteArray ZnakUtf16BE("\xFE\xFF");

QStringConverter::Encoding Unicode(Kodowanie k) {
    return k == Kodowanie::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
}

// UTF-16 text after its mark; nullopt when it is not whole: an odd length or a surrogate
// without its pair would not come back the same from a save.
std::optional<QString> ZUtf16(QByteArrayView b, Kodowanie k) {
    if (b.size() % 2 != 0) return std::nullopt;
    QString tekst(b.size() / 2, Qt::Uninitialized);
    const bool le = k == Kodowanie::Utf16LE;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const auto lo = uchar(b[2 * i + (le ? 0 : 1)]), hi = uchar(b[2 * i + (le ? 1 : 0)]);
        tekst[i] = QChar(char16_t(hi << 8 | lo));
    }
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        if (tekst[i].isHighSurrogate() && i + 1 < tekst.size() && tekst[i + 1].isLowSurrogate())
            ++i;
        else if (tekst[i].isSurrogate())
            return std::nullopt;
    }
    return tekst;
}

}  // namespace

// ---- the text ------------------------------------------------------------------------------

struct TekstProfilu::Dane {
    Kodowanie Kod = Kodowanie::Cp1250;
    // Code page 1250 bytes, or UTF-8 for every file with a mark (UTF-16 converted): the
    // line structure is plain ASCII in both, so one parser serves all.
    QByteArray Tekst;
    bool Edytowalny = true;

    // Per section asked for: its key lines, in file order (the first of equal names wins).
    struct Wpis {
        Zakres Nazwa, Wartosc;
    };
    struct Sekcja {
        QByteArray Nazwa;
        std::vector<Wpis> Klucze;
    };
    mutable std::vector<Sekcja> Sekcje;

    QByteArray Bajty(const QString& s) const {
        return Kod == Kodowanie::Cp1250 ? ToCp1250(s) : s.toUtf8();
    }
    QString Napis(const QByteArray& b) const {
        return Kod == Kodowanie::Cp1250 ? FromCp1250(b) : QString::fromUtf8(b);
    }

    const std::vector<Wpis>& Klucze(const QByteArray& sekcja) const {
        for (const Sekcja& s : Sekcje)
            if (s.Nazwa == sekcja) return s.Klucze;
        Sekcja& s = Sekcje.emplace_back(Sekcja{sekcja, {}});
        const auto dodaj = [&s](const Linia& l) { s.Klucze.push_back({l.Nazwa, l.Wartosc}); };
        PrzejdzSekcje(Tekst, sekcja, dodaj);
        return s.Klucze;
    }

    // The whole file again, with its mark.
    QByteArray Plik(const QByteArray& tekst) const {
        switch (Kod) {
            case Kodowanie::Cp1250:
                return tekst;
            case Kodowanie::Utf8:
                return ZnakUtf8 + tekst;
            case Kodowanie::Utf16LE:
            case Kodowanie::Utf16BE: {
                QStringEncoder koder(Unicode(Kod));
                const QByteArray znak = Kod == Kodowanie::Utf16LE ? ZnakUtf16LE : ZnakUtf16BE;
                return znak + QByteArray(koder.encode(QString::fromUtf8(tekst)));
            }
        }
        return tekst;
    }
};

TekstProfilu::TekstProfilu(QByteArray plik) : F(std::make_unique<Dane>()) {
    // A mark written twice (an editor adding its own before the one there) counts as one: the
    // second would otherwise hide the first section, and a save would add another.
    if (plik.startsWith(ZnakUtf8)) {
        F->Kod = Kodowanie::Utf8;
        qsizetype od = 0;
        while (QByteArrayView(plik).sliced(od).startsWith(ZnakUtf8)) od += ZnakUtf8.size();
        F->Tekst = plik.mid(od);
    } else if (plik.startsWith(ZnakUtf16LE) || plik.startsWith(ZnakUtf16BE)) {
        F->Kod = plik.startsWith(ZnakUtf16LE) ? Kodowanie::Utf16LE : Kodowanie::Utf16BE;
        const std::optional<QString> tekst = ZUtf16(QByteArrayView(plik).sliced(2), F->Kod);
        if (tekst) {
            qsizetype od = 0;
            while (od < tekst->size() && tekst->at(od) == QChar::ByteOrderMark) ++od;
            F->Tekst = QStringView(*tekst).sliced(od).toUtf8();
        } else {
            F->Edytowalny = false;
        }
    } else {
        F->Tekst = std::move(plik);
    }
}

TekstProfilu::~TekstProfilu() = default;
TekstProfilu::TekstProfilu(TekstProfilu&&) noexcept = default;
TekstProfilu& TekstProfilu::operator=(TekstProfilu&&) noexcept = default;

std::optional<QString> TekstProfilu::Czytaj(const QString& sekcja, const QString& klucz) const {
    const QByteArray nazwa = F->Bajty(klucz);
    const QByteArray& b = F->Tekst;
    for (const Dane::Wpis& w : F->Klucze(F->Bajty(sekcja)))
        if (TaSamaNazwa(b, w.Nazwa, nazwa))
            return F->Napis(Wartosc(b, w.Wartosc)).left(NajdluzszaWartosc);
    return std::nullopt;
}

bool TekstProfilu::Edytowalny() const {
    return F->Edytowalny;
}

std::optional<QByteArray> TekstProfilu::PoZmianach(const std::vector<ZmianaProfilu>& zmiany) const {
    if (!F->Edytowalny) return std::nullopt;
    QByteArray tekst = F->Tekst;
    bool zmieniony = false;
    for (const ZmianaProfilu& z : zmiany) {
        // A line break inside the value would end the line and turn the rest into a stray
        // line of the file; only the first line is written.
        qsizetype koniecLinii = 0;
        while (koniecLinii < z.Wartosc.size() && z.Wartosc[koniecLinii] != u'\r' &&
               z.Wartosc[koniecLinii] != u'\n')
            ++koniecLinii;
        const QString wartosc = z.Wartosc.left(koniecLinii);
        const Zmiana bajty{F->Bajty(z.Sekcja), F->Bajty(z.Klucz), F->Bajty(wartosc),
                           z.Domyslna && wartosc == *z.Domyslna};
        if (auto po = PoZapisie(tekst, bajty)) {
            tekst = std::move(*po);
            zmieniony = true;
        }
    }
    if (!zmieniony) return std::nullopt;
    return F->Plik(tekst);
}
