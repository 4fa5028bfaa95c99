#pragma once
// The ruler's context menu: its tree as one table, each entry bound to its TGlowna handler.
// The handlers are member functions, so an entry bound to one that does not exist does not
// compile. Entries carry their item names as object names.
#include <QString>
#include <span>
#include <variant>

class QAction;
class QMenu;
class TGlowna;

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

struct PozycjaMenu {
    int Poziom;          // 0: the top level; n: in the submenu of the last level n-1 row above
    const char* Nazwa;   // the item name
    const char* Podpis;  // the caption (UTF-8); "-" is a separator line
    ObslugaMenu Obsluga = {};
    Znacznik Zaznaczenie = Znacznik::Brak;
};

// The ruler's menu, in menu order.
std::span<const PozycjaMenu> DrzewoMenu();

// Builds a menu from a tree; a click calls the entry's handler on the ruler (through the
// central error report). The marks of check-mark entries are set by the handlers alone.
QMenu* ZbudujMenu(std::span<const PozycjaMenu> tree, TGlowna* ruler);

// Gives one menu level its automatic accelerators; runs each time the level opens.
void NadajAkceleratory(QMenu* level);

// The plain caption of an entry (without the accelerator mark).
QString PodpisPozycji(const QAction* action);
