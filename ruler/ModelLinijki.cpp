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
    {&W::Kolor1,         &R::FKolor1},
    {&W::Kolor2,         &R::FKolor2},
    {&W::KolorLiczb,     &R::FKolorLiczb},
    {&W::KolorTla,       &R::FKolorTla},
    {&W::KolorRamki,     &R::FKolorRamki},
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
        std::visit(
            [&](auto pole) {
                if constexpr (std::is_same_v<decltype(pole), WskaznikPola<W, QString>>)
                    w.*p.Rysowane = TryStrToInt(FWyglad.*pole).value_or(0);
                else
                    w.*p.Rysowane = FWyglad.*pole;
            },
            p.Wartosc);
    return w;
}

void ModelLinijki::UstawPunktA(std::optional<QPoint> punkt) {
    if (punkt == FPunktA) return;
    FPunktA = punkt;
    emit ZmienionyPunktA();
}
