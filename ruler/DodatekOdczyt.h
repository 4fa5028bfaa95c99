#pragma once
// The pointer's readout ("Dodatki" → "Odczyt kursora", or K): a hairline across the ruler
// follows the pointer anywhere on the screen, with the reading beside it in the unit chosen
// ("Jednostka"); Space marks point A and the reading becomes the distance from it, until
// Escape; Ctrl+C copies the reading as shown. It exists only while it is on.
#include <QString>
#include <optional>

#include "ruler/Dodatek.h"
#include "ruler/core/Odczyt.h"
#include "ruler/core/RysowanieLinijki.h"

class TGlowna;
class ModelLinijki;
struct UstawieniaLinijki;

class DodatekOdczyt : public Dodatek {
public:
    // Starts following the pointer and asks for the repaint that shows it.
    DodatekOdczyt(TGlowna& okno, ModelLinijki& model);
    // Lets the pointer go, and point A with it, and asks for the repaint that hides it.
    ~DodatekOdczyt() override;
    DodatekOdczyt(const DodatekOdczyt&) = delete;
    DodatekOdczyt& operator=(const DodatekOdczyt&) = delete;

    // The reading as it is shown and copied: for the pointer where it is, or at a point.
    QString Tekst() const;
    QString Tekst(QPoint kursor) const;
    // The readout as it is to be painted now.
    OdczytRysowany Rysunek() const;
    // Point A where the pointer is now (or at a point); and A let go of.
    void ZaznaczPunktA();
    void ZaznaczPunktA(QPoint at);
    void UsunPunktA();
    bool PunktA() const;
    // The reading as shown, to the clipboard: for the pointer where it is, or at a point.
    void Kopiuj() const;
    void Kopiuj(QPoint kursor) const;

    // Millimetres' pixels per inch for a ruler, and where they come from.
    static CalEkranu CalLinijki(const TGlowna& okno, const UstawieniaLinijki& u);

    void Zdarzenie(Okno co, std::optional<QPoint> cel) override;
    void Zmieniony(const KluczUstawien* klucz) override;

private:
    // What the units need now: the desktop's factor, the screen's pixels per inch, the length.
    MiaryOdczytu Miary() const;
    // A new pointer place, or ruler's place: a repaint when the picture changes.
    void Odswiez();

    TGlowna& FOkno;
    ModelLinijki& FModel;
    // What the last repaint request showed, to skip equal ones.
    QString FNarysowany;
};
