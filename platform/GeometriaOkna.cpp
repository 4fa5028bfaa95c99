#include "platform/GeometriaOkna.h"

#include <cstdlib>

bool RosniePozaEkran(Polozenie at, Rozmiar2D before, Rozmiar2D after, const Ekran& area) {
    const qint64 right = qint64(area.Pozycja.X) + area.Rozmiar.W;
    const qint64 bottom = qint64(area.Pozycja.Y) + area.Rozmiar.H;
    return (after.W > before.W && qint64(at.X) + after.W > right) ||
           (after.H > before.H && qint64(at.Y) + after.H > bottom);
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
