#pragma once
// The ruler's size and placement rules as plain arithmetic over plain structs.
// The screen is always passed in; nothing here reads a global.
#include <span>

#include "ruler/core/StanLinijki.h"

struct Rozmiar2D {
    int W = 0;
    int H = 0;
    friend bool operator==(const Rozmiar2D&, const Rozmiar2D&) = default;
};

struct Polozenie {
    int X = 0;  // left
    int Y = 0;  // top
    friend bool operator==(const Polozenie&, const Polozenie&) = default;
};

// The size rule: each dimension below its minimum for the orientation is raised to it.
Rozmiar2D RegulaRozmiaru(bool pozioma, Rozmiar2D size);

// The longest side a stored size may give the ruler: what the program can make by itself,
// docked along the screen's longer side or set to 3000 by "Ustaw długość". Bounding each
// side by it keeps a hand-edited Cfg.ini from making a window of gigabytes.
int NajdluzszyBok(Rozmiar2D screen);

// A stored width or height, bounded by NajdluzszyBok (the minimum is the size rule's).
int OgraniczBok(int bok, Rozmiar2D screen);

// Assigning one client dimension: the rule runs only when the size really changes.
Rozmiar2D UstawSzerokosc(bool pozioma, Rozmiar2D size, int width);
Rozmiar2D UstawWysokosc(bool pozioma, Rozmiar2D size, int height);

// The turn: width := old height, then height := old width, the rule after each,
// with the new orientation already in force.
Rozmiar2D Obrot(bool nowaPozioma, Rozmiar2D size);

// A placement command's result: what it sets (orientation and size only when docking).
struct Umieszczenie {
    bool ZmienKierunek = false;
    bool Pozioma = false;
    bool ZmienRozmiar = false;
    Rozmiar2D Rozmiar;
    bool ZmienX = false;
    bool ZmienY = false;
    Polozenie Pozycja;
};

enum class Komenda {
    DokGora,
    DokDol,
    DokLewo,
    DokPrawo,  // dock along a whole screen edge
    KrawedzGorna,
    KrawedzDolna,
    KrawedzLewa,
    KrawedzPrawa,  // push to an edge
    CentrujPion,
    CentrujPoziom,
    CentrujSrodek,  // centre
};

// screen: the primary display's full size; current: the ruler's size now.
Umieszczenie Umiesc(Komenda komenda, Rozmiar2D screen, Rozmiar2D current);

// One screen of the desktop: its top-left corner and size.
struct Ekran {
    Polozenie Pozycja;
    Rozmiar2D Rozmiar;
};

// Where a stored position puts the ruler: as stored, unless no part of it would be on
// any screen (a monitor that is gone), then at the fallback (the default position).
Polozenie PozycjaStartowa(Polozenie stored, Rozmiar2D size, std::span<const Ekran> screens,
                          Polozenie fallback);

// Whether changing the size from `before` to `after` with the top-left corner kept at `at`
// grows the window past the right or bottom edge of the screen area it lies in. Asked that
// way, some window managers (openbox) take the change for a resize from the top-left corner
// and push the window back onto the screen.
bool RosniePozaEkran(Polozenie at, Rozmiar2D before, Rozmiar2D after, const Ekran& area);

// A window's place and size on the screen.
struct Okno {
    Polozenie Pozycja;
    Rozmiar2D Rozmiar;
    friend bool operator==(const Okno&, const Okno&) = default;
};

// For a moment after the ruler asks the window system for a new place or size, what the
// window system reports may not be the answer: a window manager can still send a notice of
// the old geometry (one it wrote before the request), or push the window back onto the
// screen. The guard holds to what was asked for, until the user takes over (the pointer
// moves away from where it was) or a few corrections have been spent.
class StrazGeometrii {
public:
    enum class Krok {
        Nic,      // where it was asked to be, or the guard is off
        Przywroc  // ask for the target again
    };

    void Uzbroj(Okno cel, Polozenie kursor, int poprawki = 3);
    void Rozbroj() { FUzbrojona = false; }
    bool Uzbrojona() const { return FUzbrojona; }
    const Okno& Cel() const { return FCel; }

    // A size reported meanwhile that is not the target is a late notice, not a new size.
    bool Nieaktualny(Rozmiar2D reported) const { return FUzbrojona && reported != FCel.Rozmiar; }

    // One look at where the window really is and where the pointer is.
    Krok Sprawdz(const Okno& rzeczywiste, Polozenie kursor);

private:
    bool FUzbrojona = false;
    Okno FCel;
    Polozenie FKursor;
    int FPoprawki = 0;
};
