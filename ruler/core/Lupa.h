#pragma once
// The magnifier's sums as plain arithmetic: where its window goes beside the ruler, which
// screen pixels its view shows and where, and how it names a colour. The screen is always
// passed in.
#include <QString>
#include <QtGlobal>
#include <vector>

#include "platform/GeometriaOkna.h"

// The enlarged view's side and the gap the magnifier keeps from the ruler, pixels.
inline constexpr int BokWidokuLupy = 168;
inline constexpr int OdstepLupy = 8;

// A strip along the ruler that its scale takes: across the ruler, from `Od` up to `Do`
// (exclusive), counted from its first edge (the top of a horizontal ruler, the left of a
// vertical one). The ticks along an edge, the numbers along the middle.
struct PasSkali {
    int Od = 0;
    int Do = 0;
};

// Where a window of size `lupa` goes beside the ruler, wholly within the screen area `ekran`:
// past the ruler's lower edge (a horizontal ruler) or its right edge (a vertical one), else
// past the opposite edge, else beside its ends. Along the ruler it starts at the ruler's
// start. When none of those fits (a ruler filling the screen), where it covers the least of
// the ruler's scale (`skala`), then the least of the ruler, then as near the first place as
// that allows.
Polozenie MiejsceLupy(const Okno& linijka, bool pozioma, Rozmiar2D lupa, const Ekran& ekran,
                      const std::vector<PasSkali>& skala = {});

// What the view of side `bok` shows around the pointer at magnification `powiekszenie`:
// the screen pixels to read (an odd count across, centred on the pointer's pixel, cut to
// the desktop `pulpit`) and where the first of them is drawn. Every screen pixel is a square
// of powiekszenie by powiekszenie view pixels, and the pointer's pixel is the square at
// Srodek, in the middle of the view.
struct ProbkaLupy {
    Okno Zrodlo;    // screen pixels, desktop coordinates; empty when the pointer is off it
    Polozenie Cel;  // view point of Zrodlo's top-left pixel
    Okno Srodek;    // the pointer's pixel in the view
};
ProbkaLupy Probka(Polozenie kursor, int powiekszenie, int bok, const Okno& pulpit);

// "#RRGGBB" of a colour 0xRRGGBB, upper case.
QString TekstKoloru(quint32 rgb);

// The colour that stands out on `rgb` (black on light colours, white on dark ones), 0xRRGGBB:
// the crosshair's.
quint32 KolorKontrastowy(quint32 rgb);
