#include "ruler/Glowny.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>

#include <cstdio>

#include "platform/QPainterCanvas.h"
#include "platform/WysokoscCzcionki.h"
#include "platform/widgets/OknoDialogu.h"
#include "platform/widgets/OknoX11.h"
#include "platform/widgets/RaportBledu.h"
#include "ruler/MenuLinijki.h"
#include "ruler/core/RysowanieLinijki.h"
#include "settings/IniFile.h"
#include "settings/Klucze.h"

TGlowna* Glowna = nullptr;

static void InitZasoby() {
    Q_INIT_RESOURCE(zmierka);
}

namespace {
const QString kSekcja = QString::fromLatin1(SekcjaCfg);

QString Nazwa(const KluczUstawien& k) {
    return QString::fromLatin1(k.Nazwa);
}
bool CzytajBool(const TIniFile& ini, const KluczUstawien& k) {
    return ini.ReadBool(kSekcja, Nazwa(k), k.Liczba != 0);
}
qint32 CzytajLiczbe(const TIniFile& ini, const KluczUstawien& k, qint32 def) {
    return ini.ReadInteger(kSekcja, Nazwa(k), def);
}
}  // namespace

TGlowna::TGlowna(QString settingsPath, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      FSciezka(std::move(settingsPath)) {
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

    FStrazZegar.setInterval(100);
    connect(&FStrazZegar, &QTimer::timeout, this, [this] { SprawdzGeometrie(); });

    Menu = ZbudujMenu(DrzewoMenu(), this);
    Pozioma1 = Pozycja(QStringLiteral("Pozioma1"));
    Pionowa1 = Pozycja(QStringLiteral("Pionowa1"));
    Pierwsza1 = Pozycja(QStringLiteral("Pierwsza1"));
    Druga1 = Pozycja(QStringLiteral("Druga1"));
    Obydwie1 = Pozycja(QStringLiteral("Obydwie1"));
    Zablokuj1 = Pozycja(QStringLiteral("Zablokuj1"));
}

TGlowna::~TGlowna() {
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
    UstawRozmiar(UstawSzerokosc(FPozioma, ClientSize(), w));
}
void TGlowna::SetClientHeight(int h) {
    UstawRozmiar(UstawWysokosc(FPozioma, ClientSize(), h));
}

int TGlowna::Left() const {
    return Miejsce().x();
}

int TGlowna::Top() const {
    return Miejsce().y();
}

QPoint TGlowna::Miejsce() const {
    // While a change the ruler asked for is under way, its place is the one asked for.
    if (FStraz.Uzbrojona()) return {FStraz.Cel().Pozycja.X, FStraz.Cel().Pozycja.Y};
    // Qt can be told a wrong position by a synthetic configure event right after the
    // first show; the X server's answer is the one that counts.
    if (isVisible())
        if (const auto real = PozycjaWgSerwera(this)) return *real;
    return pos();
}

void TGlowna::SetLeft(int x) {
    SetPosition(x, Top());
}
void TGlowna::SetTop(int y) {
    SetPosition(Left(), y);
}

void TGlowna::SetPosition(int x, int y) {
    FStraz.Rozbroj();  // a place chosen on purpose is not undone
    move(x, y);
}

Ekran TGlowna::ObszarEkranu(QPoint at) const {
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return {{0, 0}, {MinimalnaDlugosc, Grubosc}};
    const QRect g = screen->availableGeometry();
    return {{g.x(), g.y()}, {g.width(), g.height()}};
}

Rozmiar2D TGlowna::ScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {MinimalnaDlugosc, Grubosc};
    const QSize s = screen->geometry().size();
    return {s.width(), s.height()};
}

void TGlowna::UstawMinimum() {
    // The window manager's own resizing must respect the minimum too.
    if (FPozioma)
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
}

void TGlowna::UstawOkno(const Okno& cel) {
    // Lift the old minimum first: Qt would otherwise resize on its own while the
    // orientation changes.
    setMinimumSize(0, 0);
    if (isVisible()) {
        // Where the X server has the window is where it changes (Qt may believe another
        // place after the first show), and the ruler holds to it: its place is the user's.
        FStraz.Uzbroj(cel, Kursor());
        FStrazDo.setRemainingTime(1000);
        FStrazZegar.start();
        UstawGeometrie(cel);
    } else {
        setGeometry(cel.Pozycja.X, cel.Pozycja.Y, cel.Rozmiar.W, cel.Rozmiar.H);
    }
    UstawMinimum();
}

void TGlowna::UstawGeometrie(const Okno& cel) {
    const QPoint at(cel.Pozycja.X, cel.Pozycja.Y);
    const QSize size(cel.Rozmiar.W, cel.Rozmiar.H);
    const std::optional<QRect> now = GeometriaWgSerwera(this);
    const QPoint from = now ? now->topLeft() : pos();
    const Rozmiar2D before = now ? Rozmiar2D{now->width(), now->height()} : ClientSize();
    // Grown past the screen's edge with its corner kept, the window would be pushed back
    // onto the screen (openbox takes it for a resize from that corner). Asked for its new
    // size a pixel aside, the change is a move as well, which is granted as asked; the step
    // back is a plain move. Only along the axis that grows: a step back in both would look
    // like an old client's mistake, which openbox ignores.
    if (from == at && RosniePozaEkran(cel.Pozycja, before, cel.Rozmiar, ObszarEkranu(at))) {
        const QPoint step(cel.Rozmiar.W > before.W ? 1 : 0, cel.Rozmiar.H > before.H ? 1 : 0);
        setGeometry(QRect(at - step, size));
        move(at);
    } else {
        setGeometry(QRect(at, size));
    }
}

void TGlowna::SprawdzGeometrie() {
    if (!FStraz.Uzbrojona() || FStrazDo.hasExpired()) {
        FStraz.Rozbroj();
        FStrazZegar.stop();
        return;
    }
    const std::optional<QRect> real = GeometriaWgSerwera(this);
    if (!real) return;
    const Okno rzeczywiste{{real->x(), real->y()}, {real->width(), real->height()}};
    if (FStraz.Sprawdz(rzeczywiste, Kursor()) == StrazGeometrii::Krok::Przywroc)
        UstawGeometrie(FStraz.Cel());
}

Polozenie TGlowna::Kursor() {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

// --- the ruler's state ----------------------------------------------------------------------

void TGlowna::UstawKierunek(bool pozioma) {
    FPozioma = pozioma;
    Pozioma1->setChecked(pozioma);
    Pionowa1->setChecked(!pozioma);
    // The old minimum goes at once (Qt would otherwise resize on its own); the size that
    // follows sets the new one.
    setMinimumSize(0, 0);
}

void TGlowna::UstawSkale(bool pierwsza, bool druga) {
    FPierwszaSkala = pierwsza;
    FDrugaSkala = druga;
    // Neither side has no entry of its own: the marks stay where they were.
    if (pierwsza || druga) {
        Pierwsza1->setChecked(pierwsza && !druga);
        Druga1->setChecked(!pierwsza && druga);
        Obydwie1->setChecked(pierwsza && druga);
    }
    Odswiez();
}

void TGlowna::UstawBlokade(bool zablokowana) {
    Zablokuj1->setChecked(zablokowana);
}

bool TGlowna::Zablokowana() const {
    return Zablokuj1->isChecked();
}

void TGlowna::UstawWyglad(const WygladLinijki& wyglad, const QString& fontFace, int fontHeight) {
    static_cast<WygladLinijki&>(*this) = wyglad;
    FCanvasFontName = fontFace;
    FCanvasFontHeight = fontHeight;
}

QFont TGlowna::CanvasFont() const {
    return CzcionkaZWysokosci(FCanvasFontName, FCanvasFontHeight);
}

void TGlowna::Odswiez() {
    ++FOdswiezenia;
    update();
}

// --- creation, activation, closing --------------------------------------------------------

void TGlowna::FormCreate() {
    const TIniFile ini(FSciezka);
    // Neither side: the marks stay as designed, and no ticks are drawn.
    UstawSkale(CzytajBool(ini, klucz::PierwszaSkala), CzytajBool(ini, klucz::DrugaSkala));
    UstawKierunek(CzytajBool(ini, klucz::Pozioma));

    // The designed size is below the minimum; the rule holds from creation on.
    UstawRozmiar(RegulaRozmiaru(FPozioma, ClientSize()));
    // No longer than the program could make it itself: a window's memory grows with its size.
    const Rozmiar2D screen = ScreenSize();
    SetClientWidth(
        OgraniczBok(CzytajLiczbe(ini, klucz::Szerokosc, klucz::Szerokosc.Liczba), screen));
    SetClientHeight(
        OgraniczBok(CzytajLiczbe(ini, klucz::Wysokosc, klucz::Wysokosc.Liczba), screen));

    FX = CzytajLiczbe(ini, klucz::X, DomyslneX(screen.W));
    FY = CzytajLiczbe(ini, klucz::Y, DomyslneY(screen.H));
    UstawBlokade(CzytajBool(ini, klucz::Zablokuj));
    Odswiez();
}

void TGlowna::FormActivate() {
    if (FUstawiona) return;
    QList<Ekran> screens;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        screens.append(Ekran{{g.x(), g.y()}, {g.width(), g.height()}});
    }
    const Rozmiar2D primary = ScreenSize();
    const Polozenie p = PozycjaStartowa({FX, FY}, ClientSize(), screens,
                                        {DomyslneX(primary.W), DomyslneY(primary.H)});
    SetPosition(p.X, p.Y);  // top, then left: one move, as nothing is drawn between them
    FUstawiona = true;
}

void TGlowna::FormClose() {
    TIniFile ini(FSciezka);
    TIniFile::Transakcja zapis(ini);  // the eight keys reach the file together, or none
    ini.WriteBool(kSekcja, Nazwa(klucz::PierwszaSkala), FPierwszaSkala);
    ini.WriteBool(kSekcja, Nazwa(klucz::DrugaSkala), FDrugaSkala);
    ini.WriteBool(kSekcja, Nazwa(klucz::Pozioma), FPozioma);
    ini.WriteBool(kSekcja, Nazwa(klucz::Zablokuj), Zablokowana());
    ini.WriteInteger(kSekcja, Nazwa(klucz::X), Left());
    ini.WriteInteger(kSekcja, Nazwa(klucz::Y), Top());
    ini.WriteInteger(kSekcja, Nazwa(klucz::Szerokosc), ClientWidth());
    ini.WriteInteger(kSekcja, Nazwa(klucz::Wysokosc), ClientHeight());
    zapis.Zatwierdz();
}

void TGlowna::FormResize() {
    const Rozmiar2D ruled = RegulaRozmiaru(FPozioma, ClientSize());
    if (ruled != ClientSize()) UstawRozmiar(ruled);
    Odswiez();
}

// --- events ---------------------------------------------------------------------------

void TGlowna::paintEvent(QPaintEvent*) {
    Bezpiecznie([&] {
        QPainter painter(this);
        // The background is the ruler's colour from the very first paint.
        painter.fillRect(rect(), KolorRGB(FKolorTla));
        QPainterCanvas canvas(painter, CanvasFont(), [this](TColor color) {
            const QColor rgb = KolorRGB(color);
            if (palette().color(QPalette::Window) == rgb) return;
            QPalette pal = palette();
            pal.setColor(QPalette::Window, rgb);
            setPalette(pal);
        });
        RysujLinijke(canvas, *this, ClientWidth(), ClientHeight());
    });
}

void TGlowna::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A late notice of an old size is no new size: the guard puts the window right.
    if (event->spontaneous() && FStraz.Nieaktualny({width(), height()})) return;
    Bezpiecznie([&] { FormResize(); });
}

void TGlowna::showEvent(QShowEvent* event) {
    // Sent just before the window maps: placing it here means it never shows elsewhere.
    if (!event->spontaneous()) {
        UkryjNaPaskuIUtrzymaj(this);
        Bezpiecznie([&] { FormActivate(); });
    }
    QWidget::showEvent(event);
}

void TGlowna::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Bezpiecznie([&] { FormActivate(); });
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
