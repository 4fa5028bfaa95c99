#include "ruler/MenuLinijki.h"

#include <QAction>
#include <QMenu>

#include "platform/Akceleratory.h"
#include "platform/widgets/RaportBledu.h"
#include "ruler/Glowny.h"

namespace {
constexpr char kPodpis[] = "zm_caption";

using G = TGlowna;
using enum Znacznik;

// clang-format off
constexpr PozycjaMenu kDrzewo[] = {
    {0, "Kierunek1",        "Kierunek"},
    {1,   "Pozioma1",       "Poziomy",       &G::Pozioma1Click,     Wlaczony},
    {1,   "Pionowa1",       "Pionowy",       &G::Pionowa1Click,     Wylaczony},
    {0, "Skala1",           "Podziałka"},
    {1,   "Pierwsza1",      "Pierwsza",      &G::Pierwsza1Click,    Wlaczony},
    {1,   "Druga1",         "Druga",         &G::Pierwsza1Click,    Wylaczony},
    {1,   "Obydwie1",       "Obydwie",       &G::Pierwsza1Click,    Wylaczony},
    {0, "N1",               "-"},
    {0, "Wyrwnaj1",         "Wyrównaj"},
    {1,   "Dogry1",         "Góra",          &G::Dogry1Click},
    {1,   "D1",             "Dół",           &G::D1Click},
    {1,   "Lewo1",          "Lewo",          &G::Lewo1Click},
    {1,   "Prawo1",         "Prawo",         &G::Prawo1Click},
    {0, "Przesudokrawdzi1", "Do krawędzi"},
    {1,   "Grnej1",         "Górnej",        &G::Grnej1Click},
    {1,   "Dolnej1",        "Dolnej",        &G::Dolnej1Click},
    {1,   "Lewej1",         "Lewej",         &G::Lewej1Click},
    {1,   "Prawej1",        "Prawej",        &G::Prawej1Click},
    {0, "Centruj1",         "Centruj"},
    {1,   "Wpionie1",       "W pionie",      &G::Wpionie1Click},
    {1,   "Wpoziomie1",     "W poziomie",    &G::Wpoziomie1Click},
    {1,   "Dorodka1",       "Do środka",     &G::Dorodka1Click},
    {0, "N5",               "-"},
    {0, "Zablokuj1",        "Zablokuj",      &G::Zablokuj1Click,    Wylaczony},
    {0, "N4",               "-"},
    {0, "Nowazmierka1",     "Nowa zmierka",  &G::Nowazmierka1Click},
    {0, "Ustawdugo1",       "Ustaw długość", &G::Ustawdugo1Click},
    {0, "N2",               "-"},
    {0, "Ustawienia1",      "Konfiguracja",  &G::Ustawienia1Click},
    {0, "Oprogramie1",      "O programie",   &G::Oprogramie1Click},
    {0, "Pomoc1",           "Pomoc",         &G::Pomoc1Click},
    {0, "N3",               "-"},
    {0, "Wyjcie1",          "Wyjście",       &G::Wyjcie1Click},
};
// clang-format on

// The tree's shape: a level-0 row without a handler opens a submenu, and every other row
// but a separator has a handler.
constexpr bool DrzewoPoprawne(std::span<const PozycjaMenu> tree) {
    bool inSubmenu = false;
    for (const PozycjaMenu& p : tree) {
        const bool separator = p.Podpis[0] == '-' && p.Podpis[1] == '\0';
        const bool handled = !std::holds_alternative<std::monostate>(p.Obsluga);
        if (p.Poziom == 0) {
            inSubmenu = !separator && !handled;
        } else if (p.Poziom != 1 || !inSubmenu || separator || !handled) {
            return false;
        }
    }
    return true;
}
static_assert(DrzewoPoprawne(kDrzewo), "every menu entry needs its handler");

QMenu* NowyPoziom(QMenu* menu) {
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { NadajAkceleratory(menu); });
    return menu;
}

}  // namespace

std::span<const PozycjaMenu> DrzewoMenu() {
    return kDrzewo;
}

QMenu* ZbudujMenu(std::span<const PozycjaMenu> tree, TGlowna* ruler) {
    auto* menu = NowyPoziom(new QMenu(ruler));
    menu->setObjectName(QStringLiteral("Menu"));
    QMenu* sub = nullptr;  // the submenu the level-1 rows go into
    for (const PozycjaMenu& p : tree) {
        QMenu* level = p.Poziom == 0 || !sub ? menu : sub;
        const QString name = QString::fromLatin1(p.Nazwa);
        const QString caption = QString::fromUtf8(p.Podpis);
        if (caption == QStringLiteral("-")) {
            level->addSeparator()->setObjectName(name);
            continue;
        }
        if (p.Poziom == 0 && std::holds_alternative<std::monostate>(p.Obsluga)) {
            sub = NowyPoziom(menu->addMenu(caption));
            sub->setObjectName(name);
            sub->menuAction()->setObjectName(name);
            sub->menuAction()->setProperty(kPodpis, caption);
            continue;
        }
        QAction* action = level->addAction(caption);
        action->setObjectName(name);
        action->setProperty(kPodpis, caption);
        if (p.Zaznaczenie != Znacznik::Brak) {
            action->setCheckable(true);
            action->setChecked(p.Zaznaczenie == Znacznik::Wlaczony);
        }
        const ObslugaMenu handler = p.Obsluga;
        QObject::connect(action, &QAction::triggered, ruler, [action, handler, ruler] {
            // Qt has already flipped the mark; the handlers own the marks, so undo that.
            if (action->isCheckable()) action->setChecked(!action->isChecked());
            Bezpiecznie([&] {
                if (const auto* h = std::get_if<void (TGlowna::*)()>(&handler))
                    (ruler->**h)();
                else if (const auto* hs = std::get_if<void (TGlowna::*)(QAction*)>(&handler))
                    (ruler->**hs)(action);
            });
        });
    }
    NadajAkceleratory(menu);
    return menu;
}

QString PodpisPozycji(const QAction* action) {
    return action->property(kPodpis).toString();
}

void NadajAkceleratory(QMenu* level) {
    QStringList captions;
    const QList<QAction*> actions = level->actions();
    for (QAction* a : actions)
        captions << (a->isSeparator() ? QStringLiteral("-") : PodpisPozycji(a));
    const QList<int> chosen = WybierzAkceleratory(captions);
    for (int i = 0; i < actions.size(); ++i) {
        if (actions[i]->isSeparator()) continue;
        actions[i]->setText(TekstZAkceleratorem(captions[i], chosen[i]));
    }
}
