#include "ruler/ModelLinijki.h"

#include "platform/TekstLiczba.h"

namespace {
using W = UstawieniaWygladu;
using R = WygladLinijki;
}  // namespace

namespace {
// clang-format off
const ModelLinijki::PoleRysowane kRysowane[] = {
    {&W::Odleglosc1,     &R::FOdleglosc1},
    {&W::Odleglosc2,     &R::FOdleglosc2},
    {&W::Dlugosc1,       &R::FDlugosc1},
    {&W::Dlugosc2,       &R::FDlugosc2},
    {&W::OdlegloscLiczb, &R::FOdlegloscLiczb},
};
// clang-format on
}  // namespace

std::span<const ModelLinijki::PoleRysowane> ModelLinijki::PolaRysowane() {
    return kRysowane;
}

ModelLinijki::ModelLinijki(MiejsceUstawien miejsce, RozmiarEkranu ekran, QObject* parent)
    : QObject(parent),
      FMiejsce(std::move(miejsce)),
      FEkran(ekran),
      FLinijka(DomyslnaLinijka(ekran)),
      FWyglad(DomyslnyWyglad()) {}

void ModelLinijki::Wczytaj() {
    UstawieniaLinijki u = FLinijka;
    ::Wczytaj(FMiejsce, u, FEkran);
    UstawWszystkie(u);
}

void ModelLinijki::Zapisz() const {
    ::Zapisz(FMiejsce, FLinijka);
}

void ModelLinijki::WczytajWyglad() {
    UstawieniaWygladu w = FWyglad;
    ::Wczytaj(FMiejsce, w);
    UstawWszystkie(w);
}

void ModelLinijki::ZapiszWyglad() const {
    ::Zapisz(FMiejsce, FWyglad);
}

void ModelLinijki::UstawWyglad(const UstawieniaWygladu& wyglad) {
    UstawWszystkie(wyglad);
}

WygladLinijki ModelLinijki::WygladRysowany() const {
    WygladLinijki w;
    for (const PoleRysowane& p : kRysowane)
        w.*p.Rysowane = TryStrToInt(FWyglad.*p.Tekst).value_or(0);
    return w;
}

void ModelLinijki::UstawPunktA(std::optional<QPoint> punkt) {
    if (punkt == FPunktA) return;
    FPunktA = punkt;
    emit ZmienionyPunktA();
}
