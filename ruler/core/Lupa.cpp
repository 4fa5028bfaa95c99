#include "ruler/core/Lupa.h"

#include <algorithm>
#include <compare>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

// Whether a span of `dlugosc` starting at `poczatek` lies within [od, od + zakres).
bool Miesci(int poczatek, int dlugosc, int od, int zakres) {
    return poczatek >= od && poczatek + dlugosc <= od + zakres;
}

// Past the far edge, else past the near edge, of a span [poczatek, poczatek + dlugosc).
std::optional<int> ObokOdcinka(int poczatek, int dlugosc, int rozmiar, int od, int zakres) {
    const int za = poczatek + dlugosc + OdstepLupy;
    if (Miesci(za, rozmiar, od, zakres)) return za;
    const int przed = poczatek - OdstepLupy - rozmiar;
    if (Miesci(przed, rozmiar, od, zakres)) return przed;
    return std::nullopt;
}

// Start, kept so that `rozmiar` fits into [od, od + zakres) where it can.
int WZakresie(int start, int rozmiar, int od, int zakres) {
    return std::max(od, std::min(start, od + zakres - rozmiar));
}

// The area two rectangles share.
qint64 Wspolne(const Okno& a, const Okno& b) {
    const auto odcinek = [](int p1, int d1, int p2, int d2) {
        return std::max<qint64>(
            0, std::min(qint64(p1) + d1, qint64(p2) + d2) - std::max(qint64(p1), qint64(p2)));
    };
    return odcinek(a.Pozycja.X, a.Rozmiar.W, b.Pozycja.X, b.Rozmiar.W) *
           odcinek(a.Pozycja.Y, a.Rozmiar.H, b.Pozycja.Y, b.Rozmiar.H);
}

// On a screen too small to leave the window room anywhere outside the ruler: every place
// across the ruler (a pixel apart), at a few along it (the ruler's start, the screen's ends,
// just past the ruler's ends), the one that covers the least.
Polozenie NajmniejZakryte(const Okno& linijka, bool pozioma, Rozmiar2D lupa, const Ekran& ekran,
                          const std::vector<PasSkali>& skala, Polozenie pierwsze) {
    const Polozenie r = linijka.Pozycja;
    const Rozmiar2D s = linijka.Rozmiar;
    std::vector<Okno> pasy;
    for (const PasSkali& p : skala)
        if (p.Do > p.Od)
            pasy.push_back(pozioma ? Okno{{r.X, r.Y + p.Od}, {s.W, p.Do - p.Od}}
                                   : Okno{{r.X + p.Od, r.Y}, {p.Do - p.Od, s.H}});
    // The span of starts that keeps the window on the screen along one axis.
    const auto zakres = [](int od, int rozmiar, int dlugosc) {
        return std::pair{od, std::max(od, od + rozmiar - dlugosc)};
    };
    const auto [xOd, xDo] = zakres(ekran.Pozycja.X, ekran.Rozmiar.W, lupa.W);
    const auto [yOd, yDo] = zakres(ekran.Pozycja.Y, ekran.Rozmiar.H, lupa.H);
    const auto wzdluz = [&](int start, int rozmiar, int od, int zakresEkranu, int koniec) {
        std::vector<int> v{WZakresie(start, rozmiar, od, zakresEkranu), od,
                           od + zakresEkranu - rozmiar, koniec + OdstepLupy,
                           start - OdstepLupy - rozmiar};
        for (int& x : v) x = WZakresie(x, rozmiar, od, zakresEkranu);
        return v;
    };
    struct Koszt {
        qint64 Skala, Linijka, Odleglosc;
        auto operator<=>(const Koszt&) const = default;
    };
    std::optional<std::pair<Koszt, Polozenie>> najlepsze;
    const auto sprawdz = [&](Polozenie p) {
        const Okno o{p, lupa};
        Koszt k{0, Wspolne(o, linijka),
                std::abs(qint64(p.X) - pierwsze.X) + std::abs(qint64(p.Y) - pierwsze.Y)};
        for (const Okno& pas : pasy) k.Skala += Wspolne(o, pas);
        if (!najlepsze || k < najlepsze->first) najlepsze = {k, p};
    };
    if (pozioma) {
        for (int x : wzdluz(r.X, lupa.W, ekran.Pozycja.X, ekran.Rozmiar.W, r.X + s.W))
            for (int y = yOd; y <= yDo; ++y) sprawdz({x, y});
    } else {
        for (int y : wzdluz(r.Y, lupa.H, ekran.Pozycja.Y, ekran.Rozmiar.H, r.Y + s.H))
            for (int x = xOd; x <= xDo; ++x) sprawdz({x, y});
    }
    return najlepsze ? najlepsze->second : pierwsze;
}

}  // namespace

Polozenie MiejsceLupy(const Okno& linijka, bool pozioma, Rozmiar2D lupa, const Ekran& ekran,
                      const std::vector<PasSkali>& skala) {
    const Polozenie r = linijka.Pozycja;
    const Rozmiar2D s = linijka.Rozmiar;
    const Polozenie e = ekran.Pozycja;
    const Rozmiar2D es = ekran.Rozmiar;
    // Across the ruler: below or above a horizontal one, right or left of a vertical one.
    const auto wPoprzek = [&](bool poziomo) -> std::optional<Polozenie> {
        if (poziomo) {
            const auto y = ObokOdcinka(r.Y, s.H, lupa.H, e.Y, es.H);
            if (y) return Polozenie{WZakresie(r.X, lupa.W, e.X, es.W), *y};
        } else {
            const auto x = ObokOdcinka(r.X, s.W, lupa.W, e.X, es.W);
            if (x) return Polozenie{*x, WZakresie(r.Y, lupa.H, e.Y, es.H)};
        }
        return std::nullopt;
    };
    if (const auto p = wPoprzek(pozioma)) return *p;
    // Beside its ends: a ruler thick enough to leave no room across it.
    if (const auto p = wPoprzek(!pozioma)) return *p;
    const Polozenie pierwsze =
        pozioma ? Polozenie{r.X, r.Y + s.H + OdstepLupy} : Polozenie{r.X + s.W + OdstepLupy, r.Y};
    return NajmniejZakryte(
        linijka, pozioma, lupa, ekran, skala,
        {WZakresie(pierwsze.X, lupa.W, e.X, es.W), WZakresie(pierwsze.Y, lupa.H, e.Y, es.H)});
}

ProbkaLupy Probka(Polozenie kursor, int powiekszenie, int bok, const Okno& pulpit) {
    const int z = std::max(1, powiekszenie);
    int n = std::max(1, bok / z);
    if (n % 2 == 0) ++n;  // the pointer's pixel in the middle, as many on either side
    const int srodek = bok / 2 - z / 2;
    ProbkaLupy p;
    p.Srodek = {{srodek, srodek}, {z, z}};
    // One axis: the first pixel read and where it is drawn, cut to the desktop.
    const auto os = [&](int k, int od, int zakres, int& zrodlo, int& dlugosc, int& cel) {
        int pierwszy = k - n / 2;
        int ostatni = k + n / 2;  // inclusive
        cel = srodek - (n / 2) * z;
        if (pierwszy < od) {
            cel += (od - pierwszy) * z;
            pierwszy = od;
        }
        ostatni = std::min(ostatni, od + zakres - 1);
        zrodlo = pierwszy;
        dlugosc = std::max(0, ostatni - pierwszy + 1);
    };
    os(kursor.X, pulpit.Pozycja.X, pulpit.Rozmiar.W, p.Zrodlo.Pozycja.X, p.Zrodlo.Rozmiar.W,
       p.Cel.X);
    os(kursor.Y, pulpit.Pozycja.Y, pulpit.Rozmiar.H, p.Zrodlo.Pozycja.Y, p.Zrodlo.Rozmiar.H,
       p.Cel.Y);
    if (p.Zrodlo.Rozmiar.W == 0 || p.Zrodlo.Rozmiar.H == 0) p.Zrodlo = {};
    return p;
}

QString TekstKoloru(quint32 rgb) {
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

quint32 KolorKontrastowy(quint32 rgb) {
    const int r = int((rgb >> 16) & 0xFF);
    const int g = int((rgb >> 8) & 0xFF);
    const int b = int(rgb & 0xFF);
    // Perceived lightness (ITU-R BT.601 weights), 0..255000.
    return r * 299 + g * 587 + b * 114 >= 128000 ? 0x000000u : 0xFFFFFFu;
}
