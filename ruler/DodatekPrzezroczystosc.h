#pragma once
// The ruler's opacity below 100 % ("Dodatki" → "Przezroczystość", or P), through the window
// manager's property (seen where a compositor runs). It exists only while the ruler is not
// opaque: a ruler nobody made transparent keeps its window exactly as it was.
#include "ruler/Dodatek.h"

class QWidget;
class ModelLinijki;

class DodatekPrzezroczystosc : public Dodatek {
public:
    DodatekPrzezroczystosc(QWidget& okno, const ModelLinijki& model);
    ~DodatekPrzezroczystosc() override;  // opaque again
    DodatekPrzezroczystosc(const DodatekPrzezroczystosc&) = delete;
    DodatekPrzezroczystosc& operator=(const DodatekPrzezroczystosc&) = delete;

    // Whether the stored per cent asks for it.
    static bool Potrzebna(int procent) { return procent != 100; }

    void Zmieniony(const KluczUstawien* klucz) override;

private:
    void Zastosuj();

    QWidget& FOkno;
    const ModelLinijki& FModel;
};
