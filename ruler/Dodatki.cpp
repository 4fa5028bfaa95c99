#include "ruler/Dodatki.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>

#include "platform/widgets/EkranX11.h"
#include "platform/widgets/KompozytorX11.h"
#include "platform/widgets/KsztaltX11.h"
#include "platform/widgets/RaportBledu.h"
#include "platform/widgets/WarstwaWayland.h"
#include "ruler/DodatekLupa.h"
#include "ruler/DodatekOdczyt.h"
#include "ruler/DodatekPrzenikanie.h"
#include "ruler/DodatekPrzezroczystosc.h"
#include "ruler/Glowny.h"
#include "ruler/MenuLinijki.h"
#include "ruler/ModelLinijki.h"
#include "ruler/OknoLupy.h"
#include "ruler/core/Przezroczystosc.h"

namespace {
using L = UstawieniaLinijki;

QString NazwaStopnia(int procent) {
    return QStringLiteral("Nieprzezroczystosc%1").arg(procent);
}

// A disabled row that says why the entries beside it are disabled; shown only then.
QAction* Uwaga(QMenu* menu, QAction* before, const char* text) {
    auto* note = new QAction(QString::fromUtf8(text), menu);
    note->setEnabled(false);
    note->setVisible(false);
    menu->insertAction(before, note);
    return note;
}

// Makes the addition in `slot` when `wlaczony` and there is none, destroys it when not.
template <typename T, typename F>
void Wlacz(std::unique_ptr<T>& slot, bool wlaczony, F utworz) {
    if (wlaczony && !slot)
        slot = utworz();
    else if (!wlaczony)
        slot.reset();
}
}  // namespace

// The additions' keys, asked in this order; the first row that matches a key and whose
// condition holds has it. Ctrl+C belongs to two: the reading is copied while the readout is
// on (the magnifier showing or not), the magnifier's colour otherwise. K, P, L and E are taken
// whenever they are pressed (P, L and E do nothing where their addition cannot work, as their
// menu entries); Space and Escape only while the readout is on (the edges turn it on too).
// Each key is shown beside the menu entry that does the same.
struct Dodatki::KlawiszDodatku {
    int Klawisz;                     // Qt::Key; 0: the platform's Copy
    Qt::KeyboardModifiers Znaczace;  // modifiers that must not be held (others may be)
    bool (*Kiedy)(const Dodatki&);
    void (*Co)(Dodatki&);
    const char* Pozycja = nullptr;  // the item name of the entry that shows the key
    const char* Pokaz = nullptr;    // the key as the menu shows it
};

namespace {
// The readout's commands in the menu, beside "Jednostka", made here while the readout is on.
constexpr char kPunktA[] = "PunktA1";
constexpr char kBezPunktuA[] = "BezPunktuA1";
constexpr char kKopiujOdczyt[] = "KopiujOdczyt1";

// The readout's keys with Shift too; P and L with no modifier (a keypad's key is the same key).
constexpr Qt::KeyboardModifiers kBezCtrlAltMeta =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
constexpr Qt::KeyboardModifiers kBezModyfikatora =
    Qt::KeyboardModifiers(Qt::KeyboardModifierMask & ~Qt::KeypadModifier);
}  // namespace

const Dodatki::KlawiszDodatku Dodatki::kKlawisze[] = {
    {Qt::Key_K, kBezCtrlAltMeta, [](const Dodatki&) { return true; },
     [](Dodatki& d) { d.FModel.Ustaw(&L::OdczytKursora, !d.FModel.Linijka().OdczytKursora); },
     "Odczytkursora1", "K"},
    {Qt::Key_Space, kBezCtrlAltMeta, [](const Dodatki& d) { return bool(d.FOdczyt); },
     [](Dodatki& d) { d.FOdczyt->ZaznaczPunktA(); }, kPunktA, "Spacja"},
    {Qt::Key_Escape, kBezCtrlAltMeta,
     [](const Dodatki& d) { return d.FOdczyt && d.FOdczyt->PunktA(); },
     [](Dodatki& d) { d.FOdczyt->UsunPunktA(); }, kBezPunktuA, "Esc"},
    {0,
     {},
     [](const Dodatki& d) { return bool(d.FOdczyt); },
     [](Dodatki& d) { d.FOdczyt->Kopiuj(); },
     kKopiujOdczyt,
     "Ctrl+C"},
    {0,
     {},
     [](const Dodatki& d) { return d.FLupa && d.FLupa->Widoczna(); },
     [](Dodatki& d) { d.FLupa->Okno()->KopiujKolor(); }},
    {Qt::Key_P, kBezModyfikatora, [](const Dodatki&) { return true; },
     [](Dodatki& d) {
         if (KompozytorDziala())
             d.FModel.Ustaw(&L::Nieprzezroczystosc,
                            NastepnaNieprzezroczystosc(d.FModel.Linijka().Nieprzezroczystosc));
     },
     "Przezroczystosc1", "P"},
    {Qt::Key_L, kBezModyfikatora, [](const Dodatki&) { return true; },
     [](Dodatki& d) {
         if (EkranCzytelny()) d.FModel.Ustaw(&L::Lupa, !d.FModel.Linijka().Lupa);
     },
     "Lupa1", "L"},
    {Qt::Key_E, kBezModyfikatora, [](const Dodatki&) { return true; },
     [](Dodatki& d) {
         if (EkranCzytelny()) d.FModel.Ustaw(&L::Krawedzie, !d.FModel.Linijka().Krawedzie);
     },
     "Krawedzie1", "E"},
};

Dodatki::Dodatki(TGlowna& okno, ModelLinijki& model) : QObject(&okno), FOkno(okno), FModel(model) {
    connect(&FModel, &ModelLinijki::Zmieniony, this, &Dodatki::Zmieniony);
}

void Dodatki::DolaczMenu(QMenu* menu) {
    UtworzUwagi(menu);
    UtworzPolecenia(menu);
}

Dodatki::~Dodatki() = default;

std::vector<Dodatek*> Dodatki::Wszystkie() const {
    std::vector<Dodatek*> lista;
    for (Dodatek* d : std::initializer_list<Dodatek*>{FOdczyt.get(), FPrzezroczystosc.get(),
                                                      FPrzenikanie.get(), FLupa.get()})
        if (d) lista.push_back(d);
    return lista;
}

void Dodatki::Zmieniony(const KluczUstawien* k) {
    // Those that exist hear of it first: one made now starts from the model as it is.
    for (Dodatek* d : Wszystkie()) d->Zmieniony(k);
    const L& u = FModel.Linijka();
    const auto jest = [k](auto pole) { return k == &klucz::Wiersz(pole); };
    if (jest(&L::OdczytKursora) || jest(&L::Krawedzie)) {
        // The edges are a way of reading: they need the readout, on or not.
        Wlacz(FOdczyt, u.OdczytKursora || u.Krawedzie,
              [&] { return std::make_unique<DodatekOdczyt>(FOkno, FModel); });
        PokazPolecenia();
        Sprawdz();
    } else if (jest(&L::Nieprzezroczystosc)) {
        Wlacz(FPrzezroczystosc, DodatekPrzezroczystosc::Potrzebna(u.Nieprzezroczystosc),
              [&] { return std::make_unique<DodatekPrzezroczystosc>(FOkno, FModel); });
    } else if (jest(&L::PrzenikanieKlikniec)) {
        Wlacz(FPrzenikanie, u.PrzenikanieKlikniec,
              [&] { return std::make_unique<DodatekPrzenikanie>(FOkno); });
        Sprawdz();
    } else if (jest(&L::Lupa)) {
        Wlacz(FLupa, u.Lupa, [&] { return std::make_unique<DodatekLupa>(FOkno, FModel); });
        Sprawdz();
    } else if (jest(&L::PowiekszenieLupy)) {
        Sprawdz();
    }
}

void Dodatki::Zdarzenie(Dodatek::Okno co, std::optional<QPoint> cel) {
    for (Dodatek* d : Wszystkie()) d->Zdarzenie(co, cel);
}

bool Dodatki::Klawisz(QKeyEvent* event) {
    for (const KlawiszDodatku& k : kKlawisze) {
        const bool pasuje =
            k.Klawisz == 0
                ? event->matches(QKeySequence::Copy)
                : event->key() == k.Klawisz && (event->modifiers() & k.Znaczace) == Qt::NoModifier;
        if (!pasuje || !k.Kiedy(*this)) continue;
        Bezpiecznie([&] { k.Co(*this); });
        return true;
    }
    return false;
}

std::optional<OdczytRysowany> Dodatki::Rysunek() const {
    if (!FOdczyt) return std::nullopt;
    return FOdczyt->Rysunek();
}

QString Dodatki::TekstOdczytu() const {
    return FOdczyt ? FOdczyt->Tekst() : QString();
}

OknoLupy* Dodatki::Lupka() const {
    return FLupa ? FLupa->Okno() : nullptr;
}

// --- where the additions cannot work -----------------------------------------------------

void Dodatki::UtworzUwagi(QMenu* menu) {
    if (!menu) return;
    QAction* first = menu->findChild<QAction*>(NazwaStopnia(StopnieNieprzezroczystosci.front()));
    QAction* przenikanie = menu->findChild<QAction*>(QStringLiteral("PrzenikanieKlikniec1"));
    QAction* lupa = menu->findChild<QAction*>(QStringLiteral("Lupa1"));
    QAction* krawedzie = menu->findChild<QAction*>(QStringLiteral("Krawedzie1"));
    QAction* odczyt = menu->findChild<QAction*>(QStringLiteral("Odczytkursora1"));
    auto* dodatki = menu->findChild<QMenu*>(QStringLiteral("Dodatki1"));
    auto* stopnie = menu->findChild<QMenu*>(QStringLiteral("Przezroczystosc1"));
    if (!first || !przenikanie || !lupa || !krawedzie || !odczyt || !dodatki || !stopnie) return;
    FMenu = menu;
    FBrakKompozytora = Uwaga(stopnie, first, "Niedostępna: brak kompozytora okien");
    const QList<QAction*> rows = dodatki->actions();
    const auto after = [&](QAction* a) {
        const qsizetype i = rows.indexOf(a);
        return i + 1 < rows.size() ? rows[i + 1] : nullptr;
    };
    FBrakKsztaltu = Uwaga(dodatki, after(przenikanie), "Niedostępne: serwer X bez kształtów okien");
    FBrakEkranu = Uwaga(dodatki, after(lupa), "Niedostępna: Wayland nie pokazuje ekranu");
    FBrakEkranuKrawedzi =
        Uwaga(dodatki, after(krawedzie), "Niedostępne: Wayland nie pokazuje ekranu");
    FTylkoNadLinijka =
        Uwaga(dodatki, after(odczyt), "Tylko nad linijką: Wayland nie podaje położenia kursora");
    // Whether they can work is asked as the menu opens: a compositor may start or stop.
    connect(dodatki, &QMenu::aboutToShow, this, [this] { Sprawdz(); });
    connect(stopnie, &QMenu::aboutToShow, this, [this] { Sprawdz(); });
    Sprawdz();
}

// --- the readout's commands, and the keys the entries show --------------------------------

void Dodatki::UtworzPolecenia(QMenu* menu) {
    if (!menu) return;
    auto* dodatki = menu->findChild<QMenu*>(QStringLiteral("Dodatki1"));
    QAction* jednostka = menu->findChild<QAction*>(QStringLiteral("Jednostka1"));
    if (!dodatki || !jednostka) return;
    // Chosen from the menu, they act where the pointer was as it opened (where the right
    // button was pressed): that is the reading the menu covers.
    connect(menu, &QMenu::aboutToShow, this, [this] { FKursorMenu = FOkno.Kursor().Pozycja(); });
    const QList<QAction*> rows = dodatki->actions();
    const qsizetype i = rows.indexOf(jednostka);
    QAction* before = i >= 0 && i + 1 < rows.size() ? rows[i + 1] : nullptr;
    const auto polecenie = [&](const char* nazwa, const char* podpis, auto co) {
        auto* a = new QAction(QString::fromUtf8(podpis), dodatki);
        a->setObjectName(QString::fromLatin1(nazwa));
        a->setVisible(false);
        dodatki->insertAction(before, a);
        connect(a, &QAction::triggered, this, [this, co] {
            if (FOdczyt) Bezpiecznie([&] { co(*FOdczyt, FKursorMenu); });
        });
        return a;
    };
    FPunktA = polecenie(kPunktA, "Zaznacz punkt A",
                        [](DodatekOdczyt& o, QPoint at) { o.ZaznaczPunktA(at); });
    FBezPunktuA =
        polecenie(kBezPunktuA, "Usuń punkt A", [](DodatekOdczyt& o, QPoint) { o.UsunPunktA(); });
    FKopiujOdczyt = polecenie(kKopiujOdczyt, "Kopiuj odczyt",
                              [](DodatekOdczyt& o, QPoint at) { o.Kopiuj(at); });
    for (const KlawiszDodatku& k : kKlawisze)
        if (k.Pozycja)
            if (auto* a = menu->findChild<QAction*>(QString::fromLatin1(k.Pozycja)))
                PokazKlawisz(a, QString::fromUtf8(k.Pokaz));
    // They follow the readout and point A.
    connect(&FModel, &ModelLinijki::ZmienionyPunktA, this, [this] { PokazPolecenia(); });
    PokazPolecenia();
    // The millimetres' entry says what they are counted from, for where the ruler is now.
    auto* jednostki = menu->findChild<QMenu*>(QStringLiteral("Jednostka1"));
    QAction* milimetry = menu->findChild<QAction*>(QStringLiteral("Milimetry1"));
    if (jednostki && milimetry) {
        const auto podpisz = [this, milimetry] {
            UstawPodpis(milimetry,
                        PodpisMilimetrow(DodatekOdczyt::CalLinijki(FOkno, FModel.Linijka())));
        };
        // Asked as it opens, not before: a ruler that never shows it asks the server nothing.
        connect(jednostki, &QMenu::aboutToShow, this, podpisz);
    }
}

void Dodatki::PokazPolecenia() {
    if (!FPunktA) return;
    for (QAction* a : {FPunktA, FBezPunktuA, FKopiujOdczyt}) a->setVisible(bool(FOdczyt));
    FBezPunktuA->setEnabled(FOdczyt && FOdczyt->PunktA());
}

void Dodatki::Sprawdz() {
    if (!FBrakKompozytora) return;
    const auto pozycja = [this](const QString& nazwa) { return FMenu->findChild<QAction*>(nazwa); };
    const bool kompozytor = KompozytorDziala();
    FBrakKompozytora->setVisible(!kompozytor);
    for (int s : StopnieNieprzezroczystosci)
        if (QAction* a = pozycja(NazwaStopnia(s))) a->setEnabled(kompozytor);
    // Where they cannot work the marks still show what is chosen (and kept in Cfg.ini).
    const bool ksztalt = ObszarWejsciaMozliwy();
    FBrakKsztaltu->setVisible(!ksztalt);
    pozycja(QStringLiteral("PrzenikanieKlikniec1"))->setEnabled(ksztalt);
    const bool ekran = EkranCzytelny();
    FBrakEkranu->setVisible(!ekran);
    pozycja(QStringLiteral("Lupa1"))->setEnabled(ekran);
    FBrakEkranuKrawedzi->setVisible(!ekran);
    // A layer surface hears of the pointer only over itself.
    FTylkoNadLinijka->setVisible(NaWarstwach());
    pozycja(QStringLiteral("Krawedzie1"))->setEnabled(ekran);
}
