#include "ruler/core/Krawedzie.h"

#include <algorithm>
#include <cstdlib>

int RoznicaKolorow(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

namespace {
// An edge between pixels j and j + 1.
bool Krawedz(std::span<const QRgb> linia, int j, int tolerancja) {
    return RoznicaKolorow(linia[std::size_t(j)], linia[std::size_t(j) + 1]) > tolerancja;
}
}  // namespace

Odcinek OdcinekWokol(std::span<const QRgb> linia, int i, int tolerancja) {
    const int n = int(linia.size());
    Odcinek o{i, i};
    while (o.Poczatek > 0 && !Krawedz(linia, o.Poczatek - 1, tolerancja)) --o.Poczatek;
    while (o.Koniec < n - 1 && !Krawedz(linia, o.Koniec, tolerancja)) ++o.Koniec;
    return o;
}

std::optional<int> PrzyciagnijDoKrawedzi(std::span<const QRgb> linia, int i, int zasieg,
                                         int tolerancja) {
    const int n = int(linia.size());
    // Edges at distance d: between i + d and i + d + 1 (the pixel before it: i + d), and
    // between i - d - 1 and i - d (before it: i - d - 1). The nearer boundary wins; at equal
    // distance, the one after the pointer.
    for (int d = 0; d <= zasieg; ++d) {
        if (i + d + 1 < n && Krawedz(linia, i + d, tolerancja)) return i + d;
        if (i - d - 1 >= 0 && Krawedz(linia, i - d - 1, tolerancja)) return i - d - 1;
    }
    return std::nullopt;
}
