#pragma once
// The pointer's readout ("Dodatki" → "Odczyt kursora", or K): a hairline across the ruler
// follows the pointer anywhere on the screen, with the reading beside it in the unit chosen
// ("Jednostka"); Space marks point A and the reading becomes the distance from it, until
// Escape; Ctrl+C copies the reading as shown. With "Krawędzie" on, it reads the screen round
// the pointer instead: the thing the pointer is in, edge to edge, along the ruler and across
// it, and points A and the pointer snap to the nearest edge (not while Shift is held). It
// exists only while either is on.
#include <QRgb>
#include <QString>
#include <optional>
#include <vector>

#include "ruler/Dodatek.h"
#include "ruler/core/Krawedzie.h"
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

    // The run of screen pixels round a point along the ruler and across it, edge to edge;
    // nothing where edges are not looked for, or the point is on the ruler (which covers the
    // screen there).
    struct Pomiar {
        Odcinek Wzdluz;    // screen coordinates along the ruler's axis
        Odcinek Wpoprzek;  // and across it
    };
    std::optional<Pomiar> Zmierz(QPoint p) const;
    // A point on the nearest edge within a few pixels, each way, while edges are looked for
    // (where Shift is held, the caller does not ask).
    QPoint Przyciagnij(QPoint p) const;

private:
    bool TrybKrawedzi() const;
    // The screen's line through p along the ruler (or across it), cut where the ruler covers
    // it; nothing when p is on the ruler or off the desktop.
    struct Linia {
        bool Wiersz = true;  // a row of the screen, else a column
        int Staly = 0;       // the row's y (the column's x)
        int Poczatek = 0;    // the screen coordinate of its first pixel
        int Dlugosc = 0;
        int Indeks = 0;  // p's
    };
    std::optional<Linia> LiniaPrzez(QPoint p, bool wzdluz) const;
    // Its pixels od to doo (indexes in it), read from the screen; empty where they cannot be.
    static std::vector<QRgb> Czytaj(const Linia& l, int od, int doo);
    // The pointer's measure and the pointer snapped, each read once per place; forgotten
    // when the ruler moves or the edges' keys change.
    const std::optional<Pomiar>& PomiarKursora() const;
    QPoint PrzyciagnietyKursor() const;
    void Zapomnij();

    // What the units need now: the desktop's factor, the screen's pixels per inch, the length.
    MiaryOdczytu Miary() const;
    // A new pointer place, or ruler's place: a repaint when the picture changes.
    void Odswiez();

    TGlowna& FOkno;
    ModelLinijki& FModel;
    // What the last repaint request showed, to skip equal ones.
    QString FNarysowany;
    // The pointer's measure and where it was taken.
    mutable std::optional<QPoint> FMiejscePomiaru;
    mutable std::optional<Pomiar> FPomiar;
    mutable std::optional<QPoint> FMiejscePrzyciagniecia;
    mutable QPoint FPrzyciagniety;
};
