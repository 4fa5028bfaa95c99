#include "ruler/DodatekPrzenikanie.h"

#include "platform/widgets/KsztaltX11.h"
#include "ruler/Glowny.h"

DodatekPrzenikanie::DodatekPrzenikanie(TGlowna& okno) : FOkno(okno) {
    Zastosuj();
}

DodatekPrzenikanie::~DodatekPrzenikanie() {
    UstawObszarWejscia(&FOkno, std::nullopt);
}

void DodatekPrzenikanie::Zdarzenie(Okno co, std::optional<QPoint>) {
    switch (co) {
        case Okno::Pokazywana:
        // The window manager takes the shape from a window it starts to manage: given again.
        case Okno::Namalowana:
        case Okno::Zmieniona:  // the grip moved with the corner
            Zastosuj();
            break;
        default:
            break;
    }
}

void DodatekPrzenikanie::Zastosuj() {
    UstawObszarWejscia(&FOkno, FOkno.ObszarChwytu());
}
