#include "ruler/ModelLinijki.h"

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

void ModelLinijki::UstawPunktA(std::optional<QPoint> punkt) {
    if (punkt == FPunktA) return;
    FPunktA = punkt;
    emit ZmienionyPunktA();
}
