#pragma once
// The one place where the additions under "Dodatki" are made and put away, and where the
// ruler's window reaches them: each is made when the model announces its key turned on and
// destroyed when it turns off; the window hands over its events, its keys and its painting
// here. It also keeps the menu's notes on additions that cannot work where the program runs.
// The keys the additions share a table (Dodatki.cpp), which says who has a key first.
#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "ruler/Dodatek.h"
#include "ruler/core/RysowanieLinijki.h"

class QAction;
class QKeyEvent;
class QMenu;
class TGlowna;
class ModelLinijki;
class DodatekOdczyt;
class DodatekPrzezroczystosc;
class DodatekPrzenikanie;
class DodatekLupa;
class OknoLupy;
struct KluczUstawien;

class Dodatki : public QObject {
    Q_OBJECT

public:
    Dodatki(TGlowna& okno, ModelLinijki& model);
    // The ruler's context menu, once it is made: its "Dodatki" level gets the notes, the
    // readout's commands and the keys its entries show.
    void DolaczMenu(QMenu* menu);
    ~Dodatki() override;

    // The window's events, for the additions that exist.
    void Zdarzenie(Dodatek::Okno co, std::optional<QPoint> cel = std::nullopt);
    // A key pressed on the ruler; true when an addition took it.
    bool Klawisz(QKeyEvent* event);
    // What the readout draws over the ruler now (nothing while it is off).
    std::optional<OdczytRysowany> Rysunek() const;

    // The additions that exist (tests look into them).
    DodatekOdczyt* Odczyt() const { return FOdczyt.get(); }
    DodatekLupa* Lupa() const { return FLupa.get(); }
    OknoLupy* Lupka() const;
    // The reading as it is shown and copied; empty while the readout is off.
    QString TekstOdczytu() const;
    // Whether any addition exists.
    bool Puste() const { return Wszystkie().empty(); }

private:
    struct KlawiszDodatku;
    static const KlawiszDodatku kKlawisze[];

    void Zmieniony(const KluczUstawien* klucz);
    std::vector<Dodatek*> Wszystkie() const;
    void UtworzUwagi(QMenu* menu);      // the notes on unavailable entries, made once
    void UtworzPolecenia(QMenu* menu);  // the readout's commands, and the keys shown
    void PokazPolecenia();              // the readout's commands while it is on
    void Sprawdz();                     // which entries can work now: as a menu level opens

    TGlowna& FOkno;
    ModelLinijki& FModel;
    QMenu* FMenu = nullptr;
    std::unique_ptr<DodatekOdczyt> FOdczyt;
    std::unique_ptr<DodatekPrzezroczystosc> FPrzezroczystosc;
    std::unique_ptr<DodatekPrzenikanie> FPrzenikanie;
    std::unique_ptr<DodatekLupa> FLupa;
    QAction* FBrakKompozytora = nullptr;  // notes why entries are disabled
    QAction* FBrakKsztaltu = nullptr;
    QAction* FBrakEkranu = nullptr;
    QAction* FBrakEkranuKrawedzi = nullptr;
    QAction* FTylkoNadLinijka = nullptr;  // the readout's reach
    QAction* FPunktA = nullptr;           // the readout's commands
    QAction* FBezPunktuA = nullptr;
    QAction* FKopiujOdczyt = nullptr;
    QPoint FKursorMenu;  // where the pointer was as the menu opened
};
