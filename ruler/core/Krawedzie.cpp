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

std::optional<Odcinek> OdcinekWokol(const CzytajPiksele& czytaj, int n, int i, int tolerancja,
                                    int zasieg) {
    if (n <= 0 || i < 0 || i >= n) return std::nullopt;
    zasieg = std::max(zasieg, 1);
    for (;;) {
        const int od = std::max(0, i - zasieg);
        const int doo = std::min(n - 1, i + zasieg);
        const std::vector<QRgb> kawalek = czytaj(od, doo);
        if (int(kawalek.size()) != doo - od + 1) return std::nullopt;
        const Odcinek o = OdcinekWokol(kawalek, i - od, tolerancja);
        // A run ending at the piece's end may go on past it.
        const bool dalej = (o.Poczatek == 0 && od > 0) || (o.Koniec == doo - od && doo < n - 1);
        if (!dalej) return Odcinek{o.Poczatek + od, o.Koniec + od};
        zasieg = zasieg > n / 4 ? n : zasieg * 4;
    }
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
