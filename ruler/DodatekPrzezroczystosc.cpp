#include "ruler/DodatekPrzezroczystosc.h"

#include <QWidget>

#include "ruler/ModelLinijki.h"

DodatekPrzezroczystosc::DodatekPrzezroczystosc(QWidget& okno, const ModelLinijki& model)
    : FOkno(okno), FModel(model) {
    Zastosuj();
}

DodatekPrzezroczystosc::~DodatekPrzezroczystosc() {
    FOkno.setWindowOpacity(1.0);
}

void DodatekPrzezroczystosc::Zmieniony(const KluczUstawien* k) {
    if (k == &klucz::Wiersz(&UstawieniaLinijki::Nieprzezroczystosc)) Zastosuj();
}

void DodatekPrzezroczystosc::Zastosuj() {
    FOkno.setWindowOpacity(FModel.Linijka().Nieprzezroczystosc / 100.0);
}
