#include "ruler/MenuLinijki.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "platform/Akceleratory.h"
#include "platform/widgets/RaportBledu.h"
#include "ruler/Glowny.h"
#include "ruler/ModelLinijki.h"
#include "ruler/core/Odczyt.h"

namespace {
constexpr char kPodpis[] = "zm_caption";
constexpr char kKlawisz[] = "zm_key";

// The caption as shown: with its accelerator, and its key after a tab (Qt's key column).
QString TekstPozycji(const QAction* a, const QString& zAkceleratorem) {
    const QString klawisz = a->property(kKlawisz).toString();
    if (klawisz.isEmpty()) return zAkceleratorem;
    return zAkceleratorem + u'\t' + klawisz;
}

using G = TGlowna;
using L = UstawieniaLinijki;
using enum Znacznik;

constexpr Pokazywane Kierunek(bool pozioma) {
    return {&L::Pozioma, pozioma};
}
// The scale sides: both members name the entry; with neither side on (a hand-edited file)
// the marks stay where they were.
constexpr Pokazywane Strony(bool pierwsza, bool druga) {
    return {&L::PierwszaSkala, pierwsza, &L::DrugaSkala, druga, true};
}
// A unit number no entry has reads as device pixels, whose entry keeps its mark.
constexpr Pokazywane Jednostki(Jednostka j) {
    return {&L::JednostkaOdczytu, qint32(j), {}, 0, true};
}
constexpr Pokazywane Stopien(int procent) {
    return {&L::Nieprzezroczystosc, procent};
}

// clang-format off
constexpr PozycjaMenu kDrzewo[] = {
    {0, "Kierunek1",        "Kierunek"},
    {1,   "Pozioma1",       "Poziomy",       &G::Pozioma1Click,     Wlaczony,  Kierunek(true)},
    {1,   "Pionowa1",       "Pionowy",       &G::Pionowa1Click,     Wylaczony, Kierunek(false)},
    {0, "Skala1",           "Podziałka"},
    {1,   "Pierwsza1",      "Pierwsza",      &G::Pierwsza1Click,    Wlaczony,  Strony(true, false)},
    {1,   "Druga1",         "Druga",         &G::Pierwsza1Click,    Wylaczony, Strony(false, true)},
    {1,   "Obydwie1",       "Obydwie",       &G::Pierwsza1Click,    Wylaczony, Strony(true, true)},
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
    {0, "Zablokuj1",        "Zablokuj",      &G::Zablokuj1Click,    Wylaczony, {&L::Zablokuj}},
    {0, "N4",               "-"},
    {0, "Nowazmierka1",     "Nowa zmierka",  &G::Nowazmierka1Click},
    {0, "Ustawdugo1",       "Ustaw długość", &G::Ustawdugo1Click},
    {0, "N2",               "-"},
    {0, "Ustawienia1",      "Konfiguracja",  &G::Ustawienia1Click},
    {0, "Oprogramie1",      "O programie",   &G::Oprogramie1Click},
    {0, "Pomoc1",           "Pomoc",         &G::Pomoc1Click},
    {0, "N3",               "-"},
    // The additions, each opted into; the entries above are the ruler's own menu. Their
    // entries set the members they show.
    {0, "Dodatki1",         "Dodatki"},
    {1,   "Odczytkursora1", "Odczyt kursora",   {}, Wylaczony, {&L::OdczytKursora}},
    {1,   "Jednostka1",     "Jednostka"},
    {2,     "Pikseleekranu1",   "Piksele ekranu",   {}, OpcjaWlaczona, Jednostki(Jednostka::PikseleEkranu)},
    {2,     "Pikselelogiczne1", "Piksele logiczne", {}, Opcja,         Jednostki(Jednostka::PikseleLogiczne)},
    {2,     "Milimetry1",       "Milimetry",        {}, Opcja,         Jednostki(Jednostka::Milimetry)},
    {2,     "Procentdugoci1",   "Procent długości", {}, Opcja,         Jednostki(Jednostka::Procent)},
    // See-through and magnifier.
    {1,   "Przezroczystosc1",      "Przezroczystość"},
    {2,     "Nieprzezroczystosc100", "100 %", {}, OpcjaWlaczona, Stopien(100)},
    {2,     "Nieprzezroczystosc90",  "90 %",  {}, Opcja,         Stopien(90)},
    {2,     "Nieprzezroczystosc75",  "75 %",  {}, Opcja,         Stopien(75)},
    {2,     "Nieprzezroczystosc50",  "50 %",  {}, Opcja,         Stopien(50)},
    {2,     "Nieprzezroczystosc25",  "25 %",  {}, Opcja,         Stopien(25)},
    {1,   "PrzenikanieKlikniec1",  "Przenikanie kliknięć", {}, Wylaczony, {&L::PrzenikanieKlikniec}},
    {1,   "Lupa1",                 "Lupa",                 {}, Wylaczony, {&L::Lupa}},
    {1,   "Krawedzie1",            "Krawędzie",            {}, Wylaczony, {&L::Krawedzie}},
    {0, "N6",               "-"},
    {0, "Wyjcie1",          "Wyjście",       &G::Wyjcie1Click},
};
// clang-format on

constexpr bool Separator(const PozycjaMenu& p) {
    return p.Podpis[0] == '-' && p.Podpis[1] == '\0';
}
constexpr bool Pokazuje(const PozycjaMenu& p) {
    return !std::holds_alternative<std::monostate>(p.Pokazuje.Pole);
}
constexpr bool MaObsluge(const PozycjaMenu& p) {
    return !std::holds_alternative<std::monostate>(p.Obsluga) || Pokazuje(p);
}
constexpr bool JestOpcja(const PozycjaMenu& p) {
    return p.Zaznaczenie == Znacznik::Opcja || p.Zaznaczenie == Znacznik::OpcjaWlaczona;
}

// The tree's shape: a row without a handler that is no separator opens a submenu, whose
// entries follow it one level deeper, at least one of them; every row stands at the top
// level or one level below an open submenu; a separator carries no handler.
constexpr bool DrzewoPoprawne(std::span<const PozycjaMenu> tree) {
    int open = 0;  // the deepest level the next row may stand on
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const PozycjaMenu& p = tree[i];
        if (p.Poziom < 0 || p.Poziom > open) return false;
        if (Separator(p) && MaObsluge(p)) return false;
        const bool submenu = !Separator(p) && !MaObsluge(p);
        if (submenu && (i + 1 == tree.size() || tree[i + 1].Poziom != p.Poziom + 1)) return false;
        open = submenu ? p.Poziom + 1 : p.Poziom;
    }
    return true;
}
static_assert(DrzewoPoprawne(kDrzewo), "every menu entry needs its handler");

// A radio group has one mark, where it is designed.
constexpr bool OpcjePoprawne(std::span<const PozycjaMenu> tree) {
    const auto radio = [](const PozycjaMenu& p) {
        return p.Zaznaczenie == Znacznik::Opcja || p.Zaznaczenie == Znacznik::OpcjaWlaczona;
    };
    for (std::size_t i = 0; i < tree.size();) {
        if (!radio(tree[i])) {
            ++i;
            continue;
        }
        int marks = 0;
        const int level = tree[i].Poziom;
        for (; i < tree.size() && radio(tree[i]) && tree[i].Poziom == level; ++i)
            marks += tree[i].Zaznaczenie == Znacznik::OpcjaWlaczona;
        if (marks != 1) return false;
    }
    return true;
}
static_assert(OpcjePoprawne(kDrzewo), "a radio group needs exactly one designed mark");

// An entry showing a member has a mark to show it with; one that sets it itself (no handler)
// is a radio entry choosing a value, or a check entry turning a bool over.
constexpr bool PokazywanePoprawne(std::span<const PozycjaMenu> tree) {
    for (const PozycjaMenu& p : tree) {
        if (!Pokazuje(p)) continue;
        if (p.Zaznaczenie == Znacznik::Brak) return false;
        const bool sama = std::holds_alternative<std::monostate>(p.Obsluga);
        if (sama && !JestOpcja(p) &&
            (!std::holds_alternative<bool L::*>(p.Pokazuje.Pole) ||
             !std::holds_alternative<std::monostate>(p.Pokazuje.Drugie)))
            return false;
    }
    return true;
}
static_assert(PokazywanePoprawne(kDrzewo), "an entry shows a member with a mark");

// Every member an entry shows is a key of Cfg.ini: it is loaded, announced and saved.
constexpr bool MaWiersz(const PoleLinijki& pole) {
    return std::visit(
        [](auto p) {
            if constexpr (std::is_same_v<decltype(p), std::monostate>) {
                return true;
            } else {
                // Not std::get_if: its pointer is no constant expression under g++'s null
                // checks (-fsanitize=null).
                using P = decltype(p);
                for (const KluczUstawien& k : klucz::Wszystkie)
                    if (std::holds_alternative<P>(k.Pole) && std::get<P>(k.Pole) == p) return true;
                return false;
            }
        },
        pole);
}
constexpr bool PokazywaneMajaWiersze(std::span<const PozycjaMenu> tree) {
    for (const PozycjaMenu& p : tree)
        if (!MaWiersz(p.Pokazuje.Pole) || !MaWiersz(p.Pokazuje.Drugie)) return false;
    return true;
}
static_assert(PokazywaneMajaWiersze(kDrzewo), "a menu entry shows a member no key holds");

// Whether the model's members hold what an entry shows.
bool Pasuje(const UstawieniaLinijki& u, const PoleLinijki& pole, qint32 wartosc) {
    return std::visit(
        [&](auto p) {
            if constexpr (std::is_same_v<decltype(p), std::monostate>)
                return true;
            else if constexpr (std::is_same_v<decltype(p), bool L::*>)
                return u.*p == (wartosc != 0);
            else
                return u.*p == wartosc;
        },
        pole);
}

// The row of the key a member holds, to know its announcements.
const KluczUstawien* Wiersz(const PoleLinijki& pole) {
    return std::visit(
        [](auto p) -> const KluczUstawien* {
            if constexpr (std::is_same_v<decltype(p), std::monostate>)
                return nullptr;
            else
                return &klucz::Wiersz(p);
        },
        pole);
}

struct Zaznaczana {
    QAction* Akcja;
    Pokazywane Co;
};

// A group's marks as the model's members say.
void OznaczGrupe(const QList<Zaznaczana>& grupa, const ModelLinijki* model) {
    const UstawieniaLinijki& u = model->Linijka();
    QList<bool> marks;
    for (const Zaznaczana& z : grupa)
        marks << (Pasuje(u, z.Co.Pole, z.Co.Wartosc) &&
                  Pasuje(u, z.Co.Drugie, z.Co.WartoscDrugiego));
    if (grupa.front().Co.ZostajeGdyZaden && !marks.contains(true)) return;
    for (qsizetype i = 0; i < grupa.size(); ++i) grupa[i].Akcja->setChecked(marks[i]);
}

// One group's marks follow the members it shows, from the model as it is when the menu is
// made (the menu may be made long after the file was read).
void PowiazGrupe(const QList<Zaznaczana>& grupa, ModelLinijki* model, QObject* kontekst) {
    const KluczUstawien* pierwszy = Wiersz(grupa.front().Co.Pole);
    const KluczUstawien* drugi = Wiersz(grupa.front().Co.Drugie);
    QObject::connect(model, &ModelLinijki::Zmieniony, kontekst,
                     [grupa, model, pierwszy, drugi](const KluczUstawien* k) {
                         if (k != pierwszy && (k != drugi || !drugi)) return;
                         OznaczGrupe(grupa, model);
                     });
    OznaczGrupe(grupa, model);
}

// What a click on an entry that sets its member itself does.
void UstawPokazywane(ModelLinijki* model, const Pokazywane& co, bool opcja) {
    std::visit(
        [&](auto pole) {
            if constexpr (std::is_same_v<decltype(pole), bool L::*>) {
                if (opcja)
                    model->Ustaw(pole, co.Wartosc != 0);
                else
                    model->Ustaw(pole, !(model->Linijka().*pole));
            } else if constexpr (std::is_same_v<decltype(pole), qint32 L::*>) {
                model->Ustaw(pole, co.Wartosc);
            }
        },
        co.Pole);
}

QMenu* NowyPoziom(QMenu* menu) {
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { NadajAkceleratory(menu); });
    return menu;
}

}  // namespace

std::span<const PozycjaMenu> DrzewoMenu() {
    return kDrzewo;
}

QMenu* ZbudujMenu(std::span<const PozycjaMenu> tree, TGlowna* ruler, ModelLinijki* model) {
    auto* menu = NowyPoziom(new QMenu(ruler));
    menu->setObjectName(QStringLiteral("Menu"));
    QList<QMenu*> levels{menu};     // levels[n]: the menu the level-n rows go into
    QActionGroup* group = nullptr;  // the radio group the rows are adding to
    QList<Zaznaczana> shown;        // the entries showing one member, in a row
    QMenu* shownLevel = nullptr;
    const auto bindShown = [&] {
        if (!shown.isEmpty()) PowiazGrupe(shown, model, ruler);
        shown.clear();
    };
    for (const PozycjaMenu& p : tree) {
        levels.resize(std::min<qsizetype>(levels.size(), p.Poziom + 1));
        QMenu* level = levels.back();
        const QString name = QString::fromLatin1(p.Nazwa);
        const QString caption = QString::fromUtf8(p.Podpis);
        const bool radio =
            p.Zaznaczenie == Znacznik::Opcja || p.Zaznaczenie == Znacznik::OpcjaWlaczona;
        if (!radio || (group && group->parent() != level)) group = nullptr;
        if (!Pokazuje(p) || level != shownLevel ||
            (!shown.isEmpty() && shown.front().Co.Pole != p.Pokazuje.Pole))
            bindShown();
        if (caption == QStringLiteral("-")) {
            level->addSeparator()->setObjectName(name);
            continue;
        }
        if (!MaObsluge(p)) {
            QMenu* sub = NowyPoziom(level->addMenu(caption));
            sub->setObjectName(name);
            sub->menuAction()->setObjectName(name);
            sub->menuAction()->setProperty(kPodpis, caption);
            levels.append(sub);
            continue;
        }
        QAction* action = level->addAction(caption);
        action->setObjectName(name);
        action->setProperty(kPodpis, caption);
        if (p.Zaznaczenie != Znacznik::Brak) {
            action->setCheckable(true);
            action->setChecked(p.Zaznaczenie == Znacznik::Wlaczony ||
                               p.Zaznaczenie == Znacznik::OpcjaWlaczona);
        }
        if (radio) {
            // Drawn as radio marks; the handler may leave none set for a moment (it sets
            // them all itself), which a strictly exclusive group would not allow.
            if (!group) {
                group = new QActionGroup(level);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            group->addAction(action);
        }
        if (Pokazuje(p)) {
            shown.append({action, p.Pokazuje});
            shownLevel = level;
        }
        const ObslugaMenu handler = p.Obsluga;
        const Pokazywane co = p.Pokazuje;
        QObject::connect(action, &QAction::triggered, ruler, [=] {
            // Qt has already flipped the mark; the marks follow the model, so undo that.
            if (action->isCheckable()) action->setChecked(!action->isChecked());
            Bezpiecznie([&] {
                if (const auto* h = std::get_if<void (TGlowna::*)()>(&handler))
                    (ruler->**h)();
                else if (const auto* hs = std::get_if<void (TGlowna::*)(QAction*)>(&handler))
                    (ruler->**hs)(action);
                else
                    UstawPokazywane(model, co, radio);
            });
        });
    }
    bindShown();
    NadajAkceleratory(menu);
    return menu;
}

QString PodpisPozycji(const QAction* action) {
    return action->property(kPodpis).toString();
}

void UstawPodpis(QAction* action, const QString& podpis) {
    if (PodpisPozycji(action) == podpis) return;
    action->setProperty(kPodpis, podpis);
    if (auto* level = qobject_cast<QMenu*>(action->parent()))
        NadajAkceleratory(level);
    else
        action->setText(TekstPozycji(action, podpis));
}

void PokazKlawisz(QAction* action, const QString& klawisz) {
    action->setProperty(kKlawisz, klawisz);
    action->setText(TekstPozycji(action, action->text().section(u'\t', 0, 0)));
}

void NadajAkceleratory(QMenu* level) {
    QStringList captions;
    const QList<QAction*> actions = level->actions();
    // A row without a caption of its own (a note saying why entries are disabled) takes no
    // accelerator, as a separator.
    const auto skipped = [](const QAction* a) {
        return a->isSeparator() || PodpisPozycji(a).isEmpty();
    };
    for (QAction* a : actions) captions << (skipped(a) ? QStringLiteral("-") : PodpisPozycji(a));
    const QList<int> chosen = WybierzAkceleratory(captions);
    for (int i = 0; i < actions.size(); ++i) {
        if (skipped(actions[i])) continue;
        actions[i]->setText(TekstPozycji(actions[i], TekstZAkceleratorem(captions[i], chosen[i])));
    }
}
