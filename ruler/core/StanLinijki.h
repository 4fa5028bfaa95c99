#pragma once
// What the painter takes: the ruler's and the appearance's keys as the model holds them, the
// typed numbers read as numbers, and whether the window is placed yet. TGlowna makes it from
// its model for each paint (TGlowna::Stan), so the painting and its tests see exactly the same
// values. A new key the picture uses is read here from its member: no field of its own.
#include "settings/Klucze.h"

// The appearance's number fields as the painter counts with them (typed as texts).
struct WygladLinijki {
    int FOdleglosc1 = 0;      // fine tick spacing
    int FOdleglosc2 = 0;      // coarse tick spacing
    int FDlugosc1 = 0;        // fine tick length
    int FDlugosc2 = 0;        // coarse tick length
    int FOdlegloscLiczb = 0;  // number spacing
};

struct StanLinijki : WygladLinijki {
    UstawieniaLinijki Linijka;  // orientation, scale sides, stored place, the additions' keys
    UstawieniaWygladu Wyglad;   // colours, and the numbers and font as typed
    bool FUstawiona = false;    // the first activation has placed the window
};
