#include "ruler/core/RysowanieLinijki.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <optional>

#include "platform/QPainterCanvas.h"

namespace {

// a - b without overflow for lengths read from a hand-edited file.
int Roznica(int a, int b) {
    return int(std::clamp<qint64>(qint64(a) - b, INT_MIN, INT_MAX));
}

// The ruler's two directions: along it (its length, the scale) and across it (its thickness,
// the ticks' length). The steps below work in (along, across); the axis turns that into the
// client's (x, y), so a horizontal and a vertical ruler are one drawing.
struct Os {
    bool Pozioma;
    int W;
    int H;

    int Dlugosc() const { return Pozioma ? W : H; }
    int Grubosc() const { return Pozioma ? H : W; }
    int X(int wzdluz, int wpoprzek) const { return Pozioma ? wzdluz : wpoprzek; }
    int Y(int wzdluz, int wpoprzek) const { return Pozioma ? wpoprzek : wzdluz; }

    void Linia(RulerCanvas& c, int wzdluz, int od, int doKonca) const {
        c.MoveTo(X(wzdluz, od), Y(wzdluz, od));
        c.LineTo(X(wzdluz, doKonca), Y(wzdluz, doKonca));
    }
    // The text's cell along and across the ruler.
    int SzerokoscWzdluz(RulerCanvas& c, const QString& s) const {
        return Pozioma ? c.TextWidth(s) : c.TextHeight(s);
    }
    int SzerokoscWpoprzek(RulerCanvas& c, const QString& s) const {
        return Pozioma ? c.TextHeight(s) : c.TextWidth(s);
    }
    void Tekst(RulerCanvas& c, int wzdluz, int wpoprzek, const QString& s) const {
        c.TextOut(X(wzdluz, wpoprzek), Y(wzdluz, wpoprzek), s);
    }
};

// No number's cell comes nearer the reading's label than this, so no digit seems to be part
// of the reading.
constexpr int kOdstepEtykiety = 2;

// A rectangle in (along, across), ends exclusive.
struct Strefa {
    int Wzdluz = 0;
    int DlWzdluz = 0;
    int Wpoprzek = 0;
    int DlWpoprzek = 0;

    // Whether a cell comes within kOdstepEtykiety of it.
    bool Dotyka(int wzdluz, int dlWzdluz, int wpoprzek, int dlWpoprzek) const {
        const int d = kOdstepEtykiety;
        return wzdluz < Wzdluz + DlWzdluz + d && Wzdluz - d < wzdluz + dlWzdluz &&
               wpoprzek < Wpoprzek + DlWpoprzek + d && Wpoprzek - d < wpoprzek + dlWpoprzek;
    }
};

// The background: the window's colour, and the brush the numbers' cells are filled with.
void Tlo(RulerCanvas& canvas, const StanLinijki& stan) {
    canvas.SetWindowColor(stan.Wyglad.KolorTla);
    canvas.SetBrushColor(stan.Wyglad.KolorTla);
}

// One set of ticks, every `odstep` pixels from 0 to the last multiple not above the length,
// `dlugosc` long from the edges that carry a scale (the second edge lies on the coordinate
// just outside the window). Integer division truncates toward zero, so a negative spacing
// no longer than the length draws nothing and a longer one draws the tick at 0 alone; a
// spacing of 0 draws nothing either.
void Kreski(RulerCanvas& canvas, const Os& os, const StanLinijki& stan, TColor kolor, int odstep,
            int dlugosc) {
    canvas.SetPenColor(kolor);
    if (odstep == 0) return;
    const int n = os.Dlugosc() / odstep;
    const int krawedz = os.Grubosc();
    if (stan.Linijka.PierwszaSkala)
        for (int k = 0; k <= n; ++k) os.Linia(canvas, k * odstep, 0, dlugosc);
    if (stan.Linijka.DrugaSkala)
        for (int k = 0; k <= n; ++k)
            os.Linia(canvas, k * odstep, krawedz, Roznica(krawedz, dlugosc));
}

// The numbers along the middle, each on a cell of the background, so no tick shows through.
// Every number is centred on its place along the ruler and across it, but "0": a horizontal
// ruler has it 2 pixels in from the left edge, a vertical one at its top edge. The last is
// the largest multiple of the spacing not above the length, even when it runs past the end.
// A number whose cell would start inside the cell of the number drawn before it is left out:
// past 1000 a number is wider than the default spacing, and written over each other they
// could not be read (the next that fits is drawn, so every other one, or fewer, remains).
// "0" does not count: it sits apart from its place, and the first number may touch it as it
// always did. A number whose cell would touch the reading's label (`zajete`) is not drawn,
// but still counts for the thinning, so the other numbers stay where they were.
void Liczby(RulerCanvas& canvas, const Os& os, const StanLinijki& stan, const Strefa* zajete) {
    canvas.SetFontColor(stan.Wyglad.KolorLiczb);
    const int c = os.Grubosc() / 2;
    const QString zero = QStringLiteral("0");
    const auto rysuj = [&](int wzdluz, int wpoprzek, const QString& s, int dlWzdluz) {
        if (zajete && zajete->Dotyka(wzdluz, dlWzdluz, wpoprzek, os.SzerokoscWpoprzek(canvas, s)))
            return;
        os.Tekst(canvas, wzdluz, wpoprzek, s);
    };
    rysuj(os.Pozioma ? 2 : 0, c - os.SzerokoscWpoprzek(canvas, zero) / 2, zero,
          os.SzerokoscWzdluz(canvas, zero));
    qint64 koniec = LLONG_MIN;  // the end of the last number's cell along the ruler
    const int odstep = stan.FOdlegloscLiczb;
    const int m = odstep == 0 ? 0 : os.Dlugosc() / odstep;
    int najwezszaCyfra = -1;  // measured at the first number left out
    for (int i = 1; i <= m;) {
        const int miejsce = i * odstep;
        const QString s = QString::number(miejsce);
        const int szerokosc = os.SzerokoscWzdluz(canvas, s);
        const int poczatek = miejsce - szerokosc / 2;
        if (poczatek >= koniec) {
            rysuj(poczatek, c - os.SzerokoscWpoprzek(canvas, s) / 2, s, szerokosc);
            koniec = qint64(poczatek) + szerokosc;
            ++i;
            continue;
        }
        // Left out. The numbers that surely overlap as well are skipped without measuring
        // them (with spacing 1 and a large font there are thousands): along a horizontal ruler
        // no number of this many digits is narrower than as many of the narrowest digit, nor is
        // a longer one; down a vertical one every cell is one font high.
        qint64 najwezsza = szerokosc;
        if (os.Pozioma) {
            if (najwezszaCyfra < 0) {
                najwezszaCyfra = os.SzerokoscWzdluz(canvas, QStringLiteral("0"));
                for (char d = '1'; d <= '9'; ++d)
                    najwezszaCyfra =
                        std::min(najwezszaCyfra, os.SzerokoscWzdluz(canvas, QString(QChar(d))));
            }
            najwezsza = qint64(s.size()) * najwezszaCyfra;
        }
        const qint64 polowa = najwezsza / 2;
        // The first place whose number could start at `koniec` or later (koniec is set: the
        // first number is never left out).
        const qint64 nastepne = (koniec + polowa + odstep - 1) / odstep;
        i = int(std::clamp<qint64>(nastepne, qint64(i) + 1, qint64(m) + 1));
    }
}

// An offset along the ruler kept to its pixels (an edge past an end is drawn at that end).
int NaLinijce(const Os& os, int wzdluz) {
    return std::clamp(wzdluz, 0, os.Dlugosc() - 1);
}

// The reading's label: its lines and its box, in (along, across). The box is the reading's
// colour with the text inside in black or white, whichever stands out on it, and a margin
// round the text; beside the pointer's line (or the edges' pair), right of it (below, on a
// vertical ruler) where it fits, else on the other side, and always inside the frame. A vertical
// ruler is too thin for a long reading on one line: there it breaks between words, and a word wider
// than the ruler within it.
struct Etykieta {
    QStringList Linie;
    int WysokoscLinii = 0;
    Strefa Pudelko;  // the box
};

constexpr int kMarginesX = 2;  // the box round the text, screen pixels left and right
constexpr int kMarginesY = 1;  // and above and below

Etykieta UlozEtykiete(RulerCanvas& canvas, const Os& os, const OdczytRysowany& o) {
    Etykieta e;
    e.WysokoscLinii = canvas.TextHeight(o.Tekst);
    if (os.Pozioma) {
        e.Linie = {o.Tekst};
    } else {
        const int miesci = os.Grubosc() - 2 - 2 * kMarginesX;
        const auto dodaj = [&](const QString& slowo) {
            if (!e.Linie.isEmpty()) {
                const QString dluzsza = e.Linie.back() + QLatin1Char(' ') + slowo;
                if (canvas.TextWidth(dluzsza) <= miesci) {
                    e.Linie.back() = dluzsza;
                    return;
                }
            }
            // A word wider than the ruler goes on as many lines as it needs.
            QString reszta = slowo;
            while (reszta.size() > 1 && canvas.TextWidth(reszta) > miesci) {
                qsizetype n = reszta.size() - 1;
                while (n > 1 && canvas.TextWidth(reszta.left(n)) > miesci) --n;
                e.Linie.append(reszta.left(n));
                reszta = reszta.mid(n);
            }
            e.Linie.append(reszta);
        };
        for (const QString& slowo : o.Tekst.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            dodaj(slowo);
        if (e.Linie.isEmpty()) e.Linie = {o.Tekst};
    }
    int szerokosc = 0;
    for (const QString& l : e.Linie) szerokosc = std::max(szerokosc, canvas.TextWidth(l));
    const int wysokosc = e.WysokoscLinii * int(e.Linie.size());
    const int wzdluz = os.Pozioma ? szerokosc + 2 * kMarginesX : wysokosc + 2 * kMarginesY;
    const int wpoprzek = os.Pozioma ? wysokosc + 2 * kMarginesY : szerokosc + 2 * kMarginesX;
    const int ostatni = os.Dlugosc() - 1 - wzdluz;  // the last start that keeps it on the ruler
    // Beside the pointer's line, or beside the pair of edges, clear of both.
    const int prawa = o.Krawedzie ? NaLinijce(os, o.Krawedzie->second) : o.Kursor;
    const int lewa = o.Krawedzie ? NaLinijce(os, o.Krawedzie->first) : o.Kursor;
    int start = prawa + 3;
    if (start > ostatni) start = lewa - 2 - wzdluz;
    start = std::max(1, std::min(start, ostatni));
    e.Pudelko = {start, wzdluz, std::max(1, os.Grubosc() / 2 - wpoprzek / 2), wpoprzek};
    return e;
}

// Black or white, whichever reads better on the box.
TColor KontrastNa(TColor tlo) {
    const int r = int(tlo & 0xFF), g = int((tlo >> 8) & 0xFF), b = int((tlo >> 16) & 0xFF);
    return 299 * r + 587 * g + 114 * b > 140000 ? clBlack : clWhite;
}

// The readout, over the frame: a one-pixel hairline across the ruler at the pointer (and at
// point A), or at the two edges round it, where that lies on the ruler, inside the frame but
// at the ruler's first and last pixel, where it takes the frame's place; then the label.
void Odczyt(RulerCanvas& canvas, const Os& os, const OdczytRysowany& o, const Etykieta* e) {
    canvas.SetPenColor(o.Kolor);
    const auto kreska = [&](int wzdluz) {
        if (wzdluz < 0 || wzdluz >= os.Dlugosc()) return;
        const bool naKrancu = wzdluz == 0 || wzdluz == os.Dlugosc() - 1;
        if (naKrancu)
            os.Linia(canvas, wzdluz, 0, os.Grubosc());
        else if (os.Grubosc() > 2)
            os.Linia(canvas, wzdluz, 1, os.Grubosc() - 1);
    };
    if (o.Krawedzie) {
        kreska(NaLinijce(os, o.Krawedzie->first));
        kreska(NaLinijce(os, o.Krawedzie->second));
    } else {
        if (o.PunktA) kreska(*o.PunktA);
        kreska(o.Kursor);
    }
    if (!e) return;
    const Strefa& p = e->Pudelko;
    canvas.SetBrushColor(o.Kolor);
    canvas.Rectangle(os.X(p.Wzdluz, p.Wpoprzek), os.Y(p.Wzdluz, p.Wpoprzek),
                     os.X(p.Wzdluz + p.DlWzdluz, p.Wpoprzek + p.DlWpoprzek),
                     os.Y(p.Wzdluz + p.DlWzdluz, p.Wpoprzek + p.DlWpoprzek));
    canvas.SetFontColor(KontrastNa(o.Kolor));
    for (qsizetype i = 0; i < e->Linie.size(); ++i) {
        const int x = p.Wzdluz + (os.Pozioma ? kMarginesX : kMarginesY + int(i) * e->WysokoscLinii);
        const int y = p.Wpoprzek + (os.Pozioma ? kMarginesY : kMarginesX);
        os.Tekst(canvas, x, y, e->Linie[i]);
    }
}

// The frame, over everything, along the outermost pixels.
void Ramka(RulerCanvas& canvas, const StanLinijki& stan, int W, int H) {
    canvas.SetBrushClear();
    canvas.SetPenColor(stan.Wyglad.KolorRamki);
    canvas.Rectangle(0, 0, W, H);
}

}  // namespace

void RysujLinijke(RulerCanvas& canvas, const StanLinijki& stan, int W, int H,
                  const OdczytRysowany* odczyt) {
    const Os os{stan.Linijka.Pozioma, W, H};
    Tlo(canvas, stan);
    // Fine ticks first: the coarse ones are drawn over them.
    Kreski(canvas, os, stan, stan.Wyglad.Kolor1, stan.FOdleglosc1, stan.FDlugosc1);
    Kreski(canvas, os, stan, stan.Wyglad.Kolor2, stan.FOdleglosc2, stan.FDlugosc2);
    std::optional<Etykieta> etykieta;
    if (odczyt && !odczyt->Tekst.isEmpty()) etykieta = UlozEtykiete(canvas, os, *odczyt);
    Liczby(canvas, os, stan, etykieta ? &etykieta->Pudelko : nullptr);
    Ramka(canvas, stan, W, H);
    if (odczyt) Odczyt(canvas, os, *odczyt, etykieta ? &*etykieta : nullptr);
}

QImage RenderujLinijke(const StanLinijki& stan, const QFont& font, int W, int H,
                       const OdczytRysowany* odczyt) {
    if (W <= 0 || H <= 0) return {};
    QImage obraz(W, H, QImage::Format_RGB32);
    obraz.fill(KolorRGB(stan.Wyglad.KolorTla));
    QPainter painter(&obraz);
    {
        QPainterCanvas canvas(painter, font);
        RysujLinijke(canvas, stan, W, H, odczyt);
    }
    painter.end();
    return obraz;
}
