#include "ruler/DodatekPrzezroczystosc.h"

#include <QWidget>

#include "platform/widgets/WarstwaWayland.h"
#include "ruler/ModelLinijki.h"

DodatekPrzezroczystosc::DodatekPrzezroczystosc(QWidget& okno, const ModelLinijki& model)
    : FOkno(okno), FModel(model) {
    Zastosuj();
}

DodatekPrzezroczystosc::~DodatekPrzezroczystosc() {
    UstawNieprzezroczystosc(&FOkno, 1.0);
}

void DodatekPrzezroczystosc::Zmieniony(const KluczUstawien* k) {
    if (k == &klucz::Wiersz(&UstawieniaLinijki::Nieprzezroczystosc)) Zastosuj();
}

void DodatekPrzezroczystosc::Zastosuj() {
    UstawNieprzezroczystosc(&FOkno, FModel.Linijka().Nieprzezroczystosc / 100.0);
}
