#include "ruler/core/Geometria.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

Rozmiar2D RegulaRozmiaru(bool pozioma, Rozmiar2D size) {
    const int minW = pozioma ? MinimalnaDlugosc : Grubosc;
    const int minH = pozioma ? Grubosc : MinimalnaDlugosc;
    if (size.W < minW) size.W = minW;
    if (size.H < minH) size.H = minH;
    return size;
}

int NajdluzszyBok(Rozmiar2D screen) {
    return NajdluzszyBok(screen.W, screen.H);
}

int OgraniczBok(int bok, Rozmiar2D screen) {
    return std::min(bok, NajdluzszyBok(screen));
}

Rozmiar2D UstawSzerokosc(bool pozioma, Rozmiar2D size, int width) {
    if (width == size.W) return size;
    return RegulaRozmiaru(pozioma, {width, size.H});
}

Rozmiar2D UstawWysokosc(bool pozioma, Rozmiar2D size, int height) {
    if (height == size.H) return size;
    return RegulaRozmiaru(pozioma, {size.W, height});
}

Rozmiar2D Obrot(bool nowaPozioma, Rozmiar2D size) {
    const Rozmiar2D before = size;
    size = UstawSzerokosc(nowaPozioma, size, before.H);
    return UstawWysokosc(nowaPozioma, size, before.W);
}

Umieszczenie Umiesc(Komenda komenda, Rozmiar2D screen, Rozmiar2D current) {
    Umieszczenie u;
    auto dock = [&](bool pozioma, Rozmiar2D size, Polozenie pos) {
        u.ZmienKierunek = true;
        u.Pozioma = pozioma;
        u.ZmienRozmiar = true;
        // Width first, then height, each through the rule, as the window applies them.
        Rozmiar2D r = RegulaRozmiaru(pozioma, current);
        r = UstawSzerokosc(pozioma, r, size.W);
        r = UstawWysokosc(pozioma, r, size.H);
        u.Rozmiar = r;
        u.ZmienX = u.ZmienY = true;
        u.Pozycja = pos;
    };
    switch (komenda) {
        case Komenda::DokGora:
            dock(true, {screen.W, Grubosc}, {0, 0});
            break;
        case Komenda::DokDol:
            dock(true, {screen.W, Grubosc}, {0, screen.H - Grubosc});
            break;
        case Komenda::DokLewo:
            dock(false, {Grubosc, screen.H}, {0, 0});
            break;
        case Komenda::DokPrawo:
            dock(false, {Grubosc, screen.H}, {screen.W - Grubosc, 0});
            break;
        case Komenda::KrawedzGorna:
            u.ZmienY = true;
            u.Pozycja.Y = 0;
            break;
        case Komenda::KrawedzDolna:
            u.ZmienY = true;
            u.Pozycja.Y = screen.H - current.H;
            break;
        case Komenda::KrawedzLewa:
            u.ZmienX = true;
            u.Pozycja.X = 0;
            break;
        case Komenda::KrawedzPrawa:
            u.ZmienX = true;
            u.Pozycja.X = screen.W - current.W;
            break;
        case Komenda::CentrujPion:
            u.ZmienY = true;
            u.Pozycja.Y = screen.H / 2 - current.H / 2;
            break;
        case Komenda::CentrujPoziom:
            u.ZmienX = true;
            u.Pozycja.X = screen.W / 2 - current.W / 2;
            break;
        case Komenda::CentrujSrodek:
            u.ZmienX = u.ZmienY = true;
            u.Pozycja = {screen.W / 2 - current.W / 2, screen.H / 2 - current.H / 2};
            break;
    }
    return u;
}

Polozenie PozycjaStartowa(Polozenie stored, Rozmiar2D size, std::span<const Ekran> screens,
                          Polozenie fallback) {
    if (screens.empty()) return stored;  // nothing known about the desktop
    // In 64 bits: a hand-edited position may lie anywhere in the 32-bit range.
    for (const Ekran& e : screens) {
        const bool overlapX = std::int64_t(stored.X) < std::int64_t(e.Pozycja.X) + e.Rozmiar.W &&
                              e.Pozycja.X < std::int64_t(stored.X) + size.W;
        const bool overlapY = std::int64_t(stored.Y) < std::int64_t(e.Pozycja.Y) + e.Rozmiar.H &&
                              e.Pozycja.Y < std::int64_t(stored.Y) + size.H;
        if (overlapX && overlapY) return stored;
    }
    return fallback;
}
