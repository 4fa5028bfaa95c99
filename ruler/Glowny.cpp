#include "ruler/Glowny.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>

#include <cstdio>

#include "platform/QPainterCanvas.h"
#include "platform/Srodowisko.h"
#include "platform/WysokoscCzcionki.h"
#include "platform/widgets/MiejsceX11.h"
#include "platform/widgets/OknoDialogu.h"
#include "platform/widgets/RaportBledu.h"
#include "platform/widgets/WarstwaWayland.h"
#include "ruler/Dodatki.h"
#include "ruler/MenuLinijki.h"
#include "ruler/core/RysowanieLinijki.h"
#include "settings/Ustawienia.h"

TGlowna* Glowna = nullptr;

static void InitZasoby() {
    Q_INIT_RESOURCE(zmierka);
}

namespace {
using L = UstawieniaLinijki;
}

TGlowna::TGlowna(MiejsceUstawien miejsce, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      FMiejsce(std::move(miejsce)) {
    InitZasoby();
    setObjectName(QStringLiteral("Glowna"));
    setWindowTitle(QStringLiteral("Glowna"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    // Until the first paint the window has the button face colour of its layout.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, KolorRGB(clBtnFace));
    setPalette(pal);
    setAutoFillBackground(true);

    // The form font; the numbers are drawn in the model's.
    setFont(CzcionkaZWysokosci(QStringLiteral("MS Sans Serif"), -11));

    // Designed size and place; creation and the first activation replace both.
    move(242, 152);
    resize(232, 33);
    const Rozmiar2D screen = ScreenSize();
    FModel = new ModelLinijki(FMiejsce, {screen.W, screen.H}, this);

    connect(FModel, &ModelLinijki::Zmieniony, this, &TGlowna::Zmieniony);
    // The one place the additions are made: they follow the model's announcements.
    FDodatki = new Dodatki(*this, *FModel);
}

QMenu* TGlowna::Menu() const {
    if (!FMenu) {
        auto* self = const_cast<TGlowna*>(this);
        FMenu = ZbudujMenu(DrzewoMenu(), self, FModel);
        if (FDodatki) FDodatki->DolaczMenu(FMenu);
    }
    return FMenu;
}

TGlowna::~TGlowna() {
    // The additions go first, while the window they undo their changes on is whole.
    delete FDodatki;
    FDodatki = nullptr;
    if (Glowna == this) Glowna = nullptr;
}

OknoLupy* TGlowna::Lupka() const {
    return FDodatki ? FDodatki->Lupka() : nullptr;
}

QString TGlowna::TekstOdczytu() const {
    return FDodatki ? FDodatki->TekstOdczytu() : QString();
}

QAction* TGlowna::Pozycja(const QString& itemName) const {
    return Menu()->findChild<QAction*>(itemName);
}

void TGlowna::UstawDialogi(Dialog konfig, Dialog rozmiar, Dialog info) {
    FKonfig = std::move(konfig);
    FRozmiar = std::move(rozmiar);
    FInfo = std::move(info);
}

// --- geometry -------------------------------------------------------------------------

int TGlowna::ClientWidth() const {
    return width();
}
int TGlowna::ClientHeight() const {
    return height();
}

void TGlowna::SetClientWidth(int w) {
    UstawRozmiar(UstawSzerokosc(Pozioma(), ClientSize(), w));
}
void TGlowna::SetClientHeight(int h) {
    UstawRozmiar(UstawWysokosc(Pozioma(), ClientSize(), h));
}

int TGlowna::Left() const {
    return FOkno.Miejsce().x();
}

int TGlowna::Top() const {
    return FOkno.Miejsce().y();
}

void TGlowna::SetLeft(int x) {
    SetPosition(x, Top());
}
void TGlowna::SetTop(int y) {
    SetPosition(Left(), y);
}

void TGlowna::SetPosition(int x, int y) {
    FOkno.Rozbroj();  // a place chosen on purpose is not undone
    FOkno.Przesun(QPoint(x, y));
}

Rozmiar2D TGlowna::ScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {MinimalnaDlugosc, Grubosc};
    const QSize s = screen->geometry().size();
    return {s.width(), s.height()};
}

void TGlowna::UstawMinimum() {
    // The window manager's own resizing must respect the minimum too.
    if (Pozioma())
        setMinimumSize(MinimalnaDlugosc, Grubosc);
    else
        setMinimumSize(Grubosc, MinimalnaDlugosc);
}

void TGlowna::UstawRozmiar(Rozmiar2D size) {
    // Qt's idea of the size can still be the one asked for before (its notice from the X
    // server not yet come): only where the server agrees is the window already that size.
    const std::optional<QRect> serwer = isVisible() ? GeometriaWgSerwera(this) : std::nullopt;
    const bool naSerwerze = !serwer || serwer->size() == QSize(size.W, size.H);
    if (size == ClientSize() && naSerwerze) {
        UstawMinimum();  // the orientation may have changed all the same
        return;
    }
    UstawOkno({{Left(), Top()}, size});
    // Asked for here, not left to the resize's notice: a hidden window gets that only when
    // it shows.
    Odswiez();
}

void TGlowna::UstawOkno(const Okno& cel) {
    // Lift the old minimum first: Qt would otherwise resize on its own while the
    // orientation changes.
    setMinimumSize(0, 0);
    FOkno.UstawOkno(cel);
    UstawMinimum();
}

// --- the ruler's state ----------------------------------------------------------------------

void TGlowna::ZmienKierunek(bool pozioma) {
    FModel->Ustaw(&L::Pozioma, pozioma);
    // The old minimum goes at once (Qt would otherwise resize on its own); the size that
    // follows sets the new one.
    setMinimumSize(0, 0);
}

void TGlowna::UstawKierunek(bool pozioma) {
    if (pozioma == Pozioma()) return;
    ZmienKierunek(pozioma);
    // Width := old height, then height := old width, each through the size rule.
    UstawRozmiar(Obrot(pozioma, ClientSize()));
    Odswiez();
}

void TGlowna::UstawSkale(bool pierwsza, bool druga) {
    FModel->Ustaw(&L::PierwszaSkala, pierwsza);
    FModel->Ustaw(&L::DrugaSkala, druga);
    Odswiez();
}

void TGlowna::UstawBlokade(bool zablokowana) {
    FModel->Ustaw(&L::Zablokuj, zablokowana);
}

StanLinijki TGlowna::Stan() const {
    StanLinijki s;
    static_cast<WygladLinijki&>(s) = FModel->WygladRysowany();
    s.Linijka = U();
    s.Wyglad = FModel->Wyglad();
    s.FUstawiona = FModel->Ustawiona();
    return s;
}

void TGlowna::Zmieniony(const KluczUstawien* k) {
    // The marks and the additions follow by themselves; the picture is the window's own. Any
    // key may be drawn but those the picture never shows: the lock, and the place and size,
    // whose change Qt repaints itself.
    const auto jest = [k](auto pole) { return k == &klucz::Wiersz(pole); };
    if (jest(&L::Zablokuj) || jest(&L::X) || jest(&L::Y) || jest(&L::Szerokosc) ||
        jest(&L::Wysokosc))
        return;
    Odswiez();
}

QFont TGlowna::CanvasFont() const {
    // A height beyond the drawn range (a hand-edited file) is drawn at its bound. The numbers
    // grow with the desktop's factor, as every other window's text does (the ticks stay on
    // the device pixels they count).
    return CzcionkaZWysokosci(
        CanvasFontName(),
        WedlugReguly(klucz::Wiersz(&UstawieniaWygladu::CzcionkaHeight), CanvasFontHeight()),
        SkalaUkladu());
}

void TGlowna::Odswiez() {
    ++FOdswiezenia;
    update();
}

// --- creation, activation, closing --------------------------------------------------------

void TGlowna::FormCreate() {
    // Every key the file changes is announced: the marks, the readout and the additions
    // follow. Neither scale side: the marks stay as designed, and no ticks are drawn.
    FModel->Wczytaj();
    setMinimumSize(0, 0);  // the orientation may have changed
    // The designed size is below the minimum; the rule holds from creation on.
    UstawRozmiar(RegulaRozmiaru(Pozioma(), ClientSize()));
    SetClientWidth(U().Szerokosc);
    SetClientHeight(U().Wysokosc);
    Odswiez();
}

void TGlowna::FormActivate() {
    if (FModel->Ustawiona()) return;
    QList<Ekran> screens;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        screens.append(Ekran{{g.x(), g.y()}, {g.width(), g.height()}});
    }
    const Rozmiar2D primary = ScreenSize();
    const Polozenie p = PozycjaStartowa({U().X, U().Y}, ClientSize(), screens,
                                        {DomyslneX(primary.W), DomyslneY(primary.H)});
    SetPosition(p.X, p.Y);  // top, then left: one move, as nothing is drawn between them
    FModel->UstawUstawiona(true);
}

void TGlowna::FormClose() {
    // The window's place and size are its own until now; the current place is saved, not
    // the stored one. A ruler ended before it was ever placed keeps the stored one (Qt's
    // default place is nobody's).
    if (FOkno.MaMiejsce()) {
        FModel->Ustaw(&L::X, Left());
        FModel->Ustaw(&L::Y, Top());
    }
    FModel->Ustaw(&L::Szerokosc, ClientWidth());
    FModel->Ustaw(&L::Wysokosc, ClientHeight());
    FModel->Zapisz();  // all of them reach the file together, or none
}

void TGlowna::FormResize() {
    const Rozmiar2D ruled = RegulaRozmiaru(Pozioma(), ClientSize());
    if (ruled != ClientSize()) UstawRozmiar(ruled);
    Odswiez();
}

// --- events ---------------------------------------------------------------------------

void TGlowna::paintEvent(QPaintEvent*) {
    // At the first paint after a showing the window manager manages the window and the X
    // server has it in its place: the input shape is given again (the window manager takes it
    // from a window it manages), and the magnifier goes beside the ruler.
    if (FPierwszeMalowanie) {
        FPierwszeMalowanie = false;
        FDodatki->Zdarzenie(Dodatek::Okno::Namalowana);
    }
    Bezpiecznie([&] {
        QPainter painter(this);
        // The background is the ruler's colour from the very first paint.
        painter.fillRect(rect(), KolorRGB(FModel->Wyglad().KolorTla));
        QPainterCanvas canvas(painter, CanvasFont(), [this](TColor color) {
            const QColor rgb = KolorRGB(color);
            if (palette().color(QPalette::Window) == rgb) return;
            QPalette pal = palette();
            pal.setColor(QPalette::Window, rgb);
            setPalette(pal);
        });
        const std::optional<OdczytRysowany> odczyt = FDodatki->Rysunek();
        RysujLinijke(canvas, Stan(), ClientWidth(), ClientHeight(), odczyt ? &*odczyt : nullptr);
        NalozNieprzezroczystosc(this, painter);
    });
}

void TGlowna::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A late notice of an old size is no new size: the guard puts the window right.
    if (event->spontaneous() && FOkno.Nieaktualny({width(), height()})) return;
    Bezpiecznie([&] { FormResize(); });
    FDodatki->Zdarzenie(Dodatek::Okno::Zmieniona);
}

void TGlowna::showEvent(QShowEvent* event) {
    // Sent just before the window maps: placing it here means it never shows elsewhere.
    if (!event->spontaneous()) {
        UkryjNaPaskuIUtrzymaj(this);
        Bezpiecznie([&] { FormActivate(); });
        FDodatki->Zdarzenie(Dodatek::Okno::Pokazywana);
        FPierwszeMalowanie = true;
    }
    QWidget::showEvent(event);
    // Back from a minimise: where the ruler is is known.
    if (event->spontaneous()) FDodatki->Zdarzenie(Dodatek::Okno::Przywrocona);
}

void TGlowna::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A move of the program's own is told before the window manager has made it: the place
    // asked for is where the ruler goes. One the window manager reports has been made.
    FDodatki->Zdarzenie(Dodatek::Okno::Przesunieta,
                        event->spontaneous() ? std::nullopt : std::optional(event->pos()));
}

void TGlowna::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    FDodatki->Zdarzenie(Dodatek::Okno::Ukryta);
}

void TGlowna::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Bezpiecznie([&] { FormActivate(); });
        FDodatki->Zdarzenie(Dodatek::Okno::Podniesiona);
    }
    QWidget::changeEvent(event);
}

void TGlowna::closeEvent(QCloseEvent* event) {
    if (!FZakonczona) {
        try {
            FormClose();
        } catch (...) {
            // The ruler stays open and the next close tries the whole save again, unless the
            // user chose to quit without saving.
            if (!ZglosOdmoweZamkniecia(std::current_exception())) {
                event->ignore();
                return;
            }
        }
        FZakonczona = true;
    }
    event->accept();
    emit Zamknieta();
}

void TGlowna::ZapiszCicho() {
    try {
        FormClose();
    } catch (...) {
        const QByteArray text =
            TekstKomunikatu(TekstWyjatku(std::current_exception())).toLocal8Bit();
        std::fprintf(stderr, "zmierka: %s\n", text.constData());
    }
}

void TGlowna::Zakoncz() {
    if (FZakonczona) return;
    ZapiszCicho();
    FZakonczona = true;
    hide();
}

void TGlowna::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse)
        PokazMenu(event->globalPos());
    else
        PokazMenu(mapToGlobal(QPoint(0, 0)));
}

void TGlowna::PokazMenu(QPoint globalPos) {
    Menu()->popup(globalPos);
}
