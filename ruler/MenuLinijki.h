#pragma once
// The ruler's context menu: its tree as one table, each entry bound to its TGlowna handler
// or to the member of the ruler's state it shows. Handlers and members are named as such, so
// an entry bound to one that does not exist does not compile. Entries carry their item names
// as object names.
#include <QString>
#include <span>
#include <variant>

#include "settings/Klucze.h"

class QAction;
class QMenu;
class TGlowna;
class ModelLinijki;

// What a click on an entry calls: nothing (a submenu or separator), a handler, or a handler
// told which entry was clicked (the three scale-side entries share one).
using ObslugaMenu = std::variant<std::monostate, void (TGlowna::*)(), void (TGlowna::*)(QAction*)>;

enum class Znacznik {
    Brak,       // a plain command
    Wylaczony,  // a check-mark entry, designed without its mark
    Wlaczony,   // a check-mark entry, designed with its mark
    // A radio entry, without or with its mark: the radio entries that follow one another in
    // one submenu are one group, one of which carries the mark.
    Opcja,
    OpcjaWlaczona
};

// A member of the ruler's keys that a check or radio entry shows.
using PoleLinijki =
    std::variant<std::monostate, bool UstawieniaLinijki::*, qint32 UstawieniaLinijki::*>;

// What a check or radio entry shows: its mark is on while the member holds the value (a
// bool member: while it is true), and, when the entry has no handler, a click sets that value
// (a bool member: turns it over). A second member narrows the mark: both must hold their
// values. The entries that follow one another showing one member are its group.
struct Pokazywane {
    PoleLinijki Pole = {};
    qint32 Wartosc = 1;
    PoleLinijki Drugie = {};
    qint32 WartoscDrugiego = 0;
    // When the members hold what no entry of the group shows (a hand-edited file's value),
    // the group's marks stay as they were, instead of all going off.
    bool ZostajeGdyZaden = false;
};

struct PozycjaMenu {
    int Poziom;          // 0: the top level; n: in the submenu of the last level n-1 row above
    const char* Nazwa;   // the item name
    const char* Podpis;  // the caption (UTF-8); "-" is a separator line
    ObslugaMenu Obsluga = {};
    Znacznik Zaznaczenie = Znacznik::Brak;
    Pokazywane Pokazuje = {};
};

// The ruler's menu, in menu order.
std::span<const PozycjaMenu> DrzewoMenu();

// Builds a menu from a tree; a click calls the entry's handler on the ruler, or sets the
// member it shows in the model (through the central error report). The marks follow the
// model's announcements of the members they show.
QMenu* ZbudujMenu(std::span<const PozycjaMenu> tree, TGlowna* ruler, ModelLinijki* model);

// Gives one menu level its automatic accelerators; runs each time the level opens.
void NadajAkceleratory(QMenu* level);

// The plain caption of an entry (without the accelerator mark).
QString PodpisPozycji(const QAction* action);

// Gives an entry a new caption (its accelerator chosen again among its level's).
void UstawPodpis(QAction* action, const QString& podpis);

// Shows a key beside an entry, in the menu's column of keys (the entry does not take the
// key itself: whoever handles the key does).
void PokazKlawisz(QAction* action, const QString& klawisz);
