#pragma once
// The ruler's own fields: what it is (orientation, scale sides) and how it looks, as the
// painter takes them. TGlowna makes them from its model for each paint (TGlowna::Stan), so
// the painting and its tests see exactly the same values.
#include "platform/TColor.h"
#include "platform/WymiaryLinijki.h"

// How the ruler looks: what the settings dialog holds and applies as one.
struct WygladLinijki {
    int FOdleglosc1 = 0;      // fine tick spacing
    int FOdleglosc2 = 0;      // coarse tick spacing
    int FDlugosc1 = 0;        // fine tick length
    int FDlugosc2 = 0;        // coarse tick length
    int FOdlegloscLiczb = 0;  // number spacing
    TColor FKolor1 = 0;
    TColor FKolor2 = 0;
    TColor FKolorLiczb = 0;
    TColor FKolorTla = 0;
    TColor FKolorRamki = 0;
};

struct StanLinijki : WygladLinijki {
    bool FPozioma = false;        // horizontal: the scale runs along the width
    bool FPierwszaSkala = false;  // ticks along the top (horizontal) or left (vertical) edge
    bool FDrugaSkala = false;     // ticks along the bottom or right edge
    int FX = 0;                   // stored position, applied at the first activation
    int FY = 0;
    bool FUstawiona = false;  // the first activation has placed the window
};
