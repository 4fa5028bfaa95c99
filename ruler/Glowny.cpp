#include "ruler/Glowny.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>

#include <cstdio>

#include "platform/QPainterCanvas.h"
#include "platform/WysokoscCzcionki.h"
#include "platform/widgets/OknoDialogu.h"
#include "platform/widgets/RaportBledu.h"
#include "ruler/MenuLinijki.h"
#include "ruler/OknoLupy.h"
#include "ruler/core/RysowanieLinijki.h"
#include "settings/Ustawienia.h"

TGlowna* Glowna = nullptr;

static void InitZasoby() {
    Q_INIT_RESOURCE(zmierka);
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

    // The form font; the number font starts as its copy and only face and height change.
    setFont(CzcionkaZWysokosci(QStringLiteral("MS Sans Serif"), -11));
    FCanvasFontName = QStringLiteral("MS Sans Serif");
    FCanvasFontHeight = -11;

    // Designed size and place; creation and the first activation replace both.
    move(242, 152);
    resize(232, 33);
    const Rozmiar2D screen = ScreenSize();
    FWczytane = DomyslnaLinijka({screen.W, screen.H});

    Menu = ZbudujMenu(DrzewoMenu(), this);
    Pozioma1 = Pozycja(QStringLiteral("Pozioma1"));
    Pionowa1 = Pozycja(QStringLiteral("Pionowa1"));
    Pierwsza1 = Pozycja(QStringLiteral("Pierwsza1"));
    Druga1 = Pozycja(QStringLiteral("Druga1"));
    Obydwie1 = Pozycja(QStringLiteral("Obydwie1"));
    Zablokuj1 = Pozycja(QStringLiteral("Zablokuj1"));
    Odczytkursora1 = Pozycja(QStringLiteral("Odczytkursora1"));
    UtworzDodatki();
}

TGlowna::~TGlowna() {
    delete FOknoLupy;
    if (Glowna == this) Glowna = nullptr;
}

QAction* TGlowna::Pozycja(const QString& itemName) const {
    return Menu ? Menu->findChild<QAction*>(itemName) : nullptr;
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
    UstawRozmiar(UstawSzerokosc(FStan.FPozioma, ClientSize(), w));
}
void TGlowna::SetClientHeight(int h) {
    UstawRozmiar(UstawWysokosc(FStan.FPozioma, ClientSize(), h));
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
    if (FStan.FPozioma)
        setMinimumSize(MinimalnaDlugosc, Grubosc);
    else
        setMinimumSize(Grubosc, MinimalnaDlugosc);
}

void TGlowna::UstawRozmiar(Rozmiar2D size) {
    if (size == ClientSize()) {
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
    FStan.FPozioma = pozioma;
    Pozioma1->setChecked(pozioma);
    Pionowa1->setChecked(!pozioma);
    // The old minimum goes at once (Qt would otherwise resize on its own); the size that
    // follows sets the new one.
    setMinimumSize(0, 0);
}

void TGlowna::UstawKierunek(bool pozioma) {
    if (pozioma == FStan.FPozioma) return;
    ZmienKierunek(pozioma);
    // Width := old height, then height := old width, each through the size rule.
    UstawRozmiar(Obrot(pozioma, ClientSize()));
    Odswiez();
}

void TGlowna::UstawSkale(bool pierwsza, bool druga) {
    FStan.FPierwszaSkala = pierwsza;
    FStan.FDrugaSkala = druga;
    // Neither side has no entry of its own: the marks stay where they were.
    if (pierwsza || druga) {
        Pierwsza1->setChecked(pierwsza && !druga);
        Druga1->setChecked(!pierwsza && druga);
        Obydwie1->setChecked(pierwsza && druga);
    }
    Odswiez();
}

void TGlowna::UstawBlokade(bool zablokowana) {
    FZablokowana = zablokowana;
    Zablokuj1->setChecked(zablokowana);
}

void TGlowna::UstawWyglad(const WygladLinijki& wyglad, const QString& fontFace, int fontHeight) {
    static_cast<WygladLinijki&>(FStan) = wyglad;
    FCanvasFontName = fontFace;
    FCanvasFontHeight = fontHeight;
    Odswiez();
}

QFont TGlowna::CanvasFont() const {
    // A height beyond the drawn range (a hand-edited file) is drawn at its bound.
    return CzcionkaZWysokosci(
        FCanvasFontName,
        WedlugReguly(klucz::Wiersz(&UstawieniaWygladu::CzcionkaHeight), FCanvasFontHeight));
}

void TGlowna::Odswiez() {
    ++FOdswiezenia;
    update();
}

// --- creation, activation, closing --------------------------------------------------------

void TGlowna::FormCreate() {
    const Rozmiar2D screen = ScreenSize();
    UstawieniaLinijki& u = FWczytane;
    Wczytaj(FMiejsce, u, {screen.W, screen.H});
    // Neither side: the marks stay as designed, and no ticks are drawn.
    UstawSkale(u.PierwszaSkala, u.DrugaSkala);
    ZmienKierunek(u.Pozioma);
    // The designed size is below the minimum; the rule holds from creation on.
    UstawRozmiar(RegulaRozmiaru(FStan.FPozioma, ClientSize()));
    SetClientWidth(u.Szerokosc);
    SetClientHeight(u.Wysokosc);
    FStan.FX = u.X;
    FStan.FY = u.Y;
    UstawBlokade(u.Zablokuj);
    FOdczyt.PikseliNaCal = u.PikseliNaCal;
    FOdczyt.Kolor = u.KolorOdczytu;
    UstawJednostke(u.JednostkaOdczytu);
    UstawOdczyt(u.OdczytKursora);
    FPowiekszenie = u.PowiekszenieLupy;
    UstawNieprzezroczystosc(u.Nieprzezroczystosc);
    UstawPrzenikanie(u.PrzenikanieKlikniec);
    UstawLupe(u.Lupa);
    Odswiez();
}

void TGlowna::FormActivate() {
    if (FStan.FUstawiona) return;
    QList<Ekran> screens;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        screens.append(Ekran{{g.x(), g.y()}, {g.width(), g.height()}});
    }
    const Rozmiar2D primary = ScreenSize();
    const Polozenie p = PozycjaStartowa({FStan.FX, FStan.FY}, ClientSize(), screens,
                                        {DomyslneX(primary.W), DomyslneY(primary.H)});
    SetPosition(p.X, p.Y);  // top, then left: one move, as nothing is drawn between them
    FStan.FUstawiona = true;
}

void TGlowna::FormClose() {
    // What the ruler holds replaces what was loaded; a key it does not hold is saved as it
    // was loaded.
    UstawieniaLinijki u = FWczytane;
    u.PierwszaSkala = FStan.FPierwszaSkala;
    u.DrugaSkala = FStan.FDrugaSkala;
    u.Pozioma = FStan.FPozioma;
    u.Zablokuj = FZablokowana;
    // The current place is saved, not the stored one; a ruler ended before it was ever
    // placed keeps the stored one (Qt's default place is nobody's).
    if (FOkno.MaMiejsce()) {
        u.X = Left();
        u.Y = Top();
    }
    u.Szerokosc = ClientWidth();
    u.Wysokosc = ClientHeight();
    u.OdczytKursora = FOdczyt.Wlaczony;
    u.JednostkaOdczytu = FOdczyt.Jednostka;
    u.PikseliNaCal = FOdczyt.PikseliNaCal;
    u.KolorOdczytu = FOdczyt.Kolor;
    // all of them reach the file together, or none
    u.Nieprzezroczystosc = FNieprzezroczystosc;
    u.PrzenikanieKlikniec = FPrzenikanie;
    u.Lupa = FLupa;
    u.PowiekszenieLupy = FPowiekszenie;
    Zapisz(FMiejsce, u);  // all of them reach the file together, or none
}

void TGlowna::FormResize() {
    const Rozmiar2D ruled = RegulaRozmiaru(FStan.FPozioma, ClientSize());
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
        if (FPrzenikanie) ZastosujPrzenikanie();
        if (FLupa) PokazLupe();
    }
    Bezpiecznie([&] {
        QPainter painter(this);
        // The background is the ruler's colour from the very first paint.
        painter.fillRect(rect(), KolorRGB(FStan.FKolorTla));
        QPainterCanvas canvas(painter, CanvasFont(), [this](TColor color) {
            const QColor rgb = KolorRGB(color);
            if (palette().color(QPalette::Window) == rgb) return;
            QPalette pal = palette();
            pal.setColor(QPalette::Window, rgb);
            setPalette(pal);
        });
        const std::optional<OdczytRysowany> odczyt = OdczytDoRysowania();
        RysujLinijke(canvas, FStan, ClientWidth(), ClientHeight(), odczyt ? &*odczyt : nullptr);
    });
}

void TGlowna::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A late notice of an old size is no new size: the guard puts the window right.
    if (event->spontaneous() && FOkno.Nieaktualny({width(), height()})) return;
    Bezpiecznie([&] { FormResize(); });
    // The grip moved with the corner.
    if (FPrzenikanie) ZastosujPrzenikanie();
    if (FOknoLupy) PokazLupe();
}

void TGlowna::showEvent(QShowEvent* event) {
    // Sent just before the window maps: placing it here means it never shows elsewhere.
    if (!event->spontaneous()) {
        UkryjNaPaskuIUtrzymaj(this);
        Bezpiecznie([&] { FormActivate(); });
        if (FPrzenikanie) ZastosujPrzenikanie();
        FPierwszeMalowanie = true;
    }
    QWidget::showEvent(event);
    // Back from a minimise: where the ruler is is known.
    if (event->spontaneous() && FLupa) PokazLupe();
}

void TGlowna::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Bezpiecznie([&] { FormActivate(); });
        PodniesLupe();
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
    Menu->popup(globalPos);
}
