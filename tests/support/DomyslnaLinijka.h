#pragma once
// The ruler as it starts with no Cfg.ini: the default ticks, numbers and colours.
#include "platform/TColor.h"
#include "ruler/core/StanLinijki.h"

inline StanLinijki DomyslnaLinijka(bool pozioma) {
    StanLinijki s;
    s.Linijka.Pozioma = pozioma;
    s.Linijka.PierwszaSkala = true;
    s.Linijka.DrugaSkala = false;
    s.FOdleglosc1 = 2;
    s.FOdleglosc2 = 10;
    s.FDlugosc1 = 7;
    s.FDlugosc2 = 15;
    s.FOdlegloscLiczb = 20;
    s.Wyglad.Kolor1 = clBlack;
    s.Wyglad.Kolor2 = clBlack;
    s.Wyglad.KolorLiczb = clBlack;
    s.Wyglad.KolorTla = clJasnozolty;
    s.Wyglad.KolorRamki = clBlack;
    return s;
}
