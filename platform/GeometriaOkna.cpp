#include "platform/GeometriaOkna.h"

#include <algorithm>
#include <cstdlib>

bool RosniePozaEkran(Polozenie at, Rozmiar2D before, Rozmiar2D after, const Ekran& area) {
    const qint64 right = qint64(area.Pozycja.X) + area.Rozmiar.W;
    const qint64 bottom = qint64(area.Pozycja.Y) + area.Rozmiar.H;
    return (after.W > before.W && qint64(at.X) + after.W > right) ||
           (after.H > before.H && qint64(at.Y) + after.H > bottom);
}

int EkranNajwiekszejCzesci(std::span<const Ekran> ekrany, const Okno& okno) {
    // In 64 bits: a window may lie anywhere in the 32-bit range.
    const auto wspolna = [](qint64 a, qint64 dlA, qint64 b, qint64 dlB) {
        return std::max<qint64>(0, std::min(a + dlA, b + dlB) - std::max(a, b));
    };
    int najlepszy = -1;
    qint64 najwiecej = 0;
    for (std::size_t i = 0; i < ekrany.size(); ++i) {
        const Ekran& e = ekrany[i];
        const qint64 czesc = wspolna(okno.Pozycja.X, okno.Rozmiar.W, e.Pozycja.X, e.Rozmiar.W) *
                             wspolna(okno.Pozycja.Y, okno.Rozmiar.H, e.Pozycja.Y, e.Rozmiar.H);
        if (czesc > najwiecej) {
            najwiecej = czesc;
            najlepszy = int(i);
        }
    }
    return najlepszy;
}

void StrazGeometrii::Uzbroj(Okno cel, Polozenie kursor, int poprawki) {
    FUzbrojona = true;
    FCel = cel;
    FKursor = kursor;
    FPoprawki = poprawki;
}

StrazGeometrii::Krok StrazGeometrii::Sprawdz(const Okno& rzeczywiste, Polozenie kursor) {
    if (!FUzbrojona || rzeczywiste == FCel) return Krok::Nic;
    // The pointer moved: the user drags the window (a double click held down), and where it
    // goes now is the user's.
    constexpr int kDrganie = 2;
    if (std::abs(kursor.X - FKursor.X) > kDrganie || std::abs(kursor.Y - FKursor.Y) > kDrganie ||
        FPoprawki <= 0) {
        FUzbrojona = false;
        return Krok::Nic;
    }
    --FPoprawki;
    return Krok::Przywroc;
}
