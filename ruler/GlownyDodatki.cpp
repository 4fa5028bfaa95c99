// TGlowna: the additions under "Dodatki": opacity, clicks passing through the body, and the
// magnifier; their keys P, L and Ctrl+C. None of them is on unless chosen.
#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMoveEvent>
#include <QScreen>

#include "platform/widgets/OknoX11.h"
#include "platform/widgets/RaportBledu.h"
#include "ruler/Glowny.h"
#include "ruler/OknoLupy.h"
#include "ruler/core/Lupa.h"
#include "ruler/core/Przezroczystosc.h"
#include "settings/Klucze.h"
#include "settings/Ustawienia.h"

namespace {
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
}  // namespace

void TGlowna::UtworzDodatki() {
    QAction* first = Pozycja(NazwaStopnia(StopnieNieprzezroczystosci.front()));
    QAction* przenikanie = Pozycja(QStringLiteral("PrzenikanieKlikniec1"));
    QAction* lupa = Pozycja(QStringLiteral("Lupa1"));
    auto* dodatki = FMenu->findChild<QMenu*>(QStringLiteral("Dodatki1"));
    auto* stopnie = FMenu->findChild<QMenu*>(QStringLiteral("Przezroczystosc1"));
    if (!first || !przenikanie || !lupa || !dodatki || !stopnie) return;
    FBrakKompozytora = Uwaga(stopnie, first, "Niedostępna: brak kompozytora okien");
    const QList<QAction*> rows = dodatki->actions();
    const auto after = [&](QAction* a) {
        const qsizetype i = rows.indexOf(a);
        return i + 1 < rows.size() ? rows[i + 1] : nullptr;
    };
    FBrakKsztaltu = Uwaga(dodatki, after(przenikanie), "Niedostępne: serwer X bez kształtów okien");
    FBrakEkranu = Uwaga(dodatki, after(lupa), "Niedostępna: Wayland nie pokazuje ekranu");
    // Whether they can work is asked as the menu opens: a compositor may start or stop.
    QObject::connect(dodatki, &QMenu::aboutToShow, this, [this] { SprawdzDodatki(); });
    QObject::connect(stopnie, &QMenu::aboutToShow, this, [this] { SprawdzDodatki(); });
    SprawdzDodatki();
}

void TGlowna::SprawdzDodatki() {
    if (!FBrakKompozytora) return;
    const bool kompozytor = KompozytorDziala();
    FBrakKompozytora->setVisible(!kompozytor);
    for (int s : StopnieNieprzezroczystosci)
        if (QAction* a = Pozycja(NazwaStopnia(s))) a->setEnabled(kompozytor);
    // Where they cannot work the marks still show what is chosen (and kept in Cfg.ini).
    const bool ksztalt = ObszarWejsciaMozliwy();
    FBrakKsztaltu->setVisible(!ksztalt);
    Pozycja(QStringLiteral("PrzenikanieKlikniec1"))->setEnabled(ksztalt);
    const bool ekran = EkranCzytelny();
    FBrakEkranu->setVisible(!ekran);
    Pozycja(QStringLiteral("Lupa1"))->setEnabled(ekran);
}

// --- opacity ------------------------------------------------------------------------------

void TGlowna::UstawNieprzezroczystosc(int procent) {
    // Kept within the key's range by the model; the window follows its announcement.
    Model().Ustaw(&UstawieniaLinijki::Nieprzezroczystosc, procent);
}

// --- clicks through the body ----------------------------------------------------------------

void TGlowna::UstawPrzenikanie(bool wlaczone) {
    Model().Ustaw(&UstawieniaLinijki::PrzenikanieKlikniec, wlaczone);
}

void TGlowna::ZastosujPrzenikanie() {
    if (PrzenikanieKlikniec())
        UstawObszarWejscia(this, ObszarChwytu());
    else
        UstawObszarWejscia(this, std::nullopt);
}

// --- the magnifier -------------------------------------------------------------------------

void TGlowna::UstawLupe(bool wlaczona) {
    Model().Ustaw(&UstawieniaLinijki::Lupa, wlaczona);
}

void TGlowna::PokazLupe(std::optional<QPoint> miejsce) {
    // Not before the ruler's first paint: until then the X server may not have it in place.
    const bool pokaz =
        Lupa() && isVisible() && !FPierwszeMalowanie && !FZakonczona && EkranCzytelny();
    if (!pokaz) {
        if (FOknoLupy) FOknoLupy->hide();
        return;
    }
    if (!FOknoLupy) {
        FOknoLupy = new OknoLupy();  // deleted with the ruler
        // The window manager's close (Alt+F4 on it) turns the magnifier off.
        connect(FOknoLupy, &OknoLupy::ZamknietePrzezMenedzera, this,
                [this] { Bezpiecznie([&] { UstawLupe(false); }); });
    }
    FOknoLupy->UstawPowiekszenie(PowiekszenieLupy());
    // Beside the ruler, on the work area of the screen its middle is on.
    const QPoint r = miejsce.value_or(QPoint(Left(), Top()));
    const Polozenie at = MiejsceLupy(
        {{r.x(), r.y()}, ClientSize()}, Pozioma(), {FOknoLupy->width(), FOknoLupy->height()},
        OpiekunOkna::ObszarEkranu(QPoint(r.x() + width() / 2, r.y() + height() / 2)), PasySkali());
    FOknoLupy->move(at.X, at.Y);
    if (!FOknoLupy->isVisible()) FOknoLupy->show();
    // Above the ruler, which a window manager may have stacked over it (openbox puts a window
    // shown without the focus below the focused one) or raised since.
    FOknoLupy->raise();
}

void TGlowna::PodniesLupe() {
    // A window manager raises a window that is clicked or activated (openbox before the
    // program hears of the press): the magnifier goes back above the ruler.
    if (FOknoLupy && FOknoLupy->isVisible()) FOknoLupy->raise();
}

std::vector<PasSkali> TGlowna::PasySkali() const {
    const StanLinijki stan = Stan();
    const int grubosc = stan.FPozioma ? ClientHeight() : ClientWidth();
    const int kreski = std::clamp(std::max(stan.FDlugosc1, stan.FDlugosc2), 0, grubosc);
    std::vector<PasSkali> pasy;
    if (stan.FPierwszaSkala) pasy.push_back({0, kreski});
    if (stan.FDrugaSkala) pasy.push_back({grubosc - kreski, grubosc});
    // The numbers' cells along the middle, with a pixel to spare on either side.
    const int wysokosc = QFontMetrics(CanvasFont()).height();
    const int srodek = grubosc / 2;
    pasy.push_back({srodek - wysokosc / 2 - 1, srodek + (wysokosc + 1) / 2 + 1});
    return pasy;
}

void TGlowna::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    OdswiezOdczyt();  // the pointer's offset along the ruler changes with the ruler's place
    if (!FOknoLupy || !FOknoLupy->isVisible()) return;
    // A move of the program's own is told before the window manager has made it: the place
    // asked for is where the ruler goes. One the window manager reports has been made.
    if (event->spontaneous())
        PokazLupe();
    else
        PokazLupe(event->pos());
}

void TGlowna::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (FOknoLupy) FOknoLupy->hide();
}

// --- keys ---------------------------------------------------------------------------------

bool TGlowna::KlawiszDodatkow(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->matches(QKeySequence::Copy)) {
        if (!FOknoLupy || !FOknoLupy->isVisible()) return false;
        FOknoLupy->KopiujKolor();
        return true;
    }
    if (mods != Qt::NoModifier) return false;
    switch (event->key()) {
        case Qt::Key_P:
            // Without a compositor nothing would show: as its menu entries, the key does nothing.
            if (KompozytorDziala())
                Bezpiecznie([&] {
                    UstawNieprzezroczystosc(NastepnaNieprzezroczystosc(Nieprzezroczystosc()));
                });
            return true;
        case Qt::Key_L:
            if (EkranCzytelny()) Bezpiecznie([&] { UstawLupe(!Lupa()); });
            return true;
        default:
            return false;
    }
}
