#pragma once
// Clicks through the body ("Dodatki" → "Przenikanie kliknięć"): pointer events pass through
// the ruler's body to the window below; only the resize grip stays the ruler's (it still
// resizes, and its right click opens the menu). It exists only while it is on.
#include "ruler/Dodatek.h"

class TGlowna;

class DodatekPrzenikanie : public Dodatek {
public:
    explicit DodatekPrzenikanie(TGlowna& okno);
    ~DodatekPrzenikanie() override;  // the whole window takes the pointer again
    DodatekPrzenikanie(const DodatekPrzenikanie&) = delete;
    DodatekPrzenikanie& operator=(const DodatekPrzenikanie&) = delete;

    void Zdarzenie(Okno co, std::optional<QPoint> cel) override;

private:
    void Zastosuj();  // the input shape for the current size

    TGlowna& FOkno;
};
