#pragma once
// The magnifier ("Dodatki" → "Lupa", or L): its window beside the ruler, shown while the
// ruler shows and the screen can be read, above the ruler whatever the window manager raises.
// It exists only while it is on; its window goes with it.
#include <QObject>
#include <QPointer>
#include <vector>

#include "ruler/Dodatek.h"
#include "ruler/core/Lupa.h"

class TGlowna;
class ModelLinijki;
class OknoLupy;

class DodatekLupa : public QObject, public Dodatek {
    Q_OBJECT

public:
    DodatekLupa(TGlowna& okno, ModelLinijki& model);
    ~DodatekLupa() override;
    DodatekLupa(const DodatekLupa&) = delete;
    DodatekLupa& operator=(const DodatekLupa&) = delete;

    // The magnifier's window, once it has been shown.
    OknoLupy* Okno() const { return FOknoLupy; }
    bool Widoczna() const;

    void Zdarzenie(Dodatek::Okno co, std::optional<QPoint> cel) override;
    void Zmieniony(const KluczUstawien* klucz) override;

private:
    // Shows the window when it should show, beside the ruler at `miejsce` (else where it is).
    void Pokaz(std::optional<QPoint> miejsce = std::nullopt);
    void Podnies();                           // above the ruler raised
    std::vector<PasSkali> PasySkali() const;  // what the scale takes across the ruler

    TGlowna& FOkno;
    ModelLinijki& FModel;
    QPointer<OknoLupy> FOknoLupy;
    bool FZamykana = false;  // the window manager is closing the window
};
