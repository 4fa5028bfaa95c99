#pragma once
// Edges on the screen, found in a line of its pixels read through the pointer: an edge lies
// between two neighbouring pixels that differ by more than a tolerance in one colour
// channel. A gradient, whose neighbours differ little, holds none; the line's ends bound it.
// Plain arithmetic: the pixels are read by the caller, device pixels throughout.
#include <QRgb>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The largest difference of one colour channel between two pixels (alpha is not looked at).
int RoznicaKolorow(QRgb a, QRgb b);

// A run of pixels between two edges, by their indexes in the line, both included.
struct Odcinek {
    int Poczatek = 0;
    int Koniec = 0;
    int Dlugosc() const { return Koniec - Poczatek + 1; }
    friend bool operator==(const Odcinek&, const Odcinek&) = default;
};

// The run holding pixel i (0 <= i < size): from the first pixel past the nearest edge
// before it to the last pixel before the nearest edge after it, or to the line's ends.
Odcinek OdcinekWokol(std::span<const QRgb> linia, int i, int tolerancja);

// Pixels `od` to `doo` (both included) of a line, as read from the screen; empty when they
// cannot be read.
using CzytajPiksele = std::function<std::vector<QRgb>(int od, int doo)>;

// The run holding pixel i of a line of n pixels read piece by piece, as the search needs it:
// first `zasieg` pixels each side, and a wider piece only while the run reaches a piece's
// end short of the line's (a thing a few hundred pixels long costs a read of a few hundred,
// not of the screen's width). Nothing when a read fails.
std::optional<Odcinek> OdcinekWokol(const CzytajPiksele& czytaj, int n, int i, int tolerancja,
                                    int zasieg = 128);

// Where a point near an edge snaps to: the pixel just before the nearest edge within
// `zasieg` pixels of pixel i (so two points snapped to the two sides of a thing are as far
// apart as the thing is long), or nothing when no edge is that near.
std::optional<int> PrzyciagnijDoKrawedzi(std::span<const QRgb> linia, int i, int zasieg,
                                         int tolerancja);
