#pragma once
// The ruler as it starts with no Cfg.ini: the default ticks, numbers and colours.
#include "platform/TColor.h"
#include "ruler/core/StanLinijki.h"

inline StanLinijki DomyslnaLinijka(bool pozioma) {
    StanLinijki s;
    s.FPozioma = pozioma;
    s.FPierwszaSkala = true;
    s.FDrugaSkala = false;
    s.FOdleglosc1 = 2;
    s.FOdleglosc2 = 10;
    s.FDlugosc1 = 7;
    s.FDlugosc2 = 15;
    s.FOdlegloscLiczb = 20;
    s.FKolor1 = clBlack;
    s.FKolor2 = clBlack;
    s.FKolorLiczb = clBlack;
    s.FKolorTla = clJasnozolty;
    s.FKolorRamki = clBlack;
    return s;
}
