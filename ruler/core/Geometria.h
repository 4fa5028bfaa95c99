#pragma once
// The ruler's size and placement rules as plain arithmetic over plain structs.
// The screen is always passed in; nothing here reads a global.
#include <span>

#include "platform/GeometriaOkna.h"
#include "ruler/core/StanLinijki.h"

// The size rule: each dimension below its minimum for the orientation is raised to it.
Rozmiar2D RegulaRozmiaru(bool pozioma, Rozmiar2D size);

// The longest side a stored size may give the ruler (see NajdluzszyBok in WymiaryLinijki.h).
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

// Where a stored position puts the ruler: as stored, unless no part of it would be on
// any screen (a monitor that is gone), then at the fallback (the default position).
Polozenie PozycjaStartowa(Polozenie stored, Rozmiar2D size, std::span<const Ekran> screens,
                          Polozenie fallback);
