#include "ruler/Glowny.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>

#include "platform/QPainterCanvas.h"
#include "platform/WysokoscCzcionki.h"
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

    QFile tree(QStringLiteral(":/zmierka/Menu.json"));
    tree.open(QIODevice::ReadOnly);
    Menu = ZbudujMenu(tree.readAll(), this, [this](const QString& handler, QAction* sender) {
        Dispatch(handler, sender);
    });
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

void TGlowna::UstawDialogi(QDialog* konfig, QDialog* rozmiar, QDialog* info) {
    FKonfig = konfig;
    FRozmiar = rozmiar;
    FInfo = info;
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
    // Qt can be told a wrong position by a synthetic configure event right after the
    // first show; the X server's answer is the one that counts.
    if (isVisible())
        if (const auto real = PozycjaWgSerwera(this)) return real->x();
    return x();
}

int TGlowna::Top() const {
    if (isVisible())
        if (const auto real = PozycjaWgSerwera(this)) return real->y();
    return y();
}

void TGlowna::SetLeft(int x) {
    SetPosition(x, Top());
}
void TGlowna::SetTop(int y) {
    SetPosition(Left(), y);
}

void TGlowna::SetPosition(int x, int y) {
    FPilnujPozycji = false;  // a place chosen on purpose is not undone
    move(x, y);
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
    if (size == ClientSize()) return;
    // Lift the old minimum first: Qt would otherwise resize on its own while the
    // orientation changes.
    setMinimumSize(0, 0);
    if (isVisible()) {
        // Resize where the X server has the window (Qt may believe another place after the
        // first show), and keep it there: a window manager may push a window that now runs
        // past the screen's edge back onto the screen, but the ruler's place is the user's.
        const QPoint at(Left(), Top());
        FPilnujPozycji = true;
        FPilnowanaPozycja = at;
        FPilnujDo.setRemainingTime(1000);
        setGeometry(QRect(at, QSize(size.W, size.H)));
    } else {
        resize(size.W, size.H);
    }
    UstawMinimum();
}

void TGlowna::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!FPilnujPozycji || !event->spontaneous()) return;
    if (FPilnujDo.hasExpired()) {
        FPilnujPozycji = false;
        return;
    }
    if (pos() != FPilnowanaPozycja) {
        FPilnujPozycji = false;
        move(FPilnowanaPozycja);
    }
}

// --- font -----------------------------------------------------------------------------

void TGlowna::SetCanvasFontName(const QString& face) {
    FCanvasFontName = face;
}
void TGlowna::SetCanvasFontHeight(int height) {
    FCanvasFontHeight = height;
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
    FPierwszaSkala = CzytajBool(ini, klucz::PierwszaSkala);
    FDrugaSkala = CzytajBool(ini, klucz::DrugaSkala);
    if (FPierwszaSkala && !FDrugaSkala) {
        Pierwsza1->setChecked(true);
        Druga1->setChecked(false);
        Obydwie1->setChecked(false);
    } else if (!FPierwszaSkala && FDrugaSkala) {
        Pierwsza1->setChecked(false);
        Druga1->setChecked(true);
        Obydwie1->setChecked(false);
    } else if (FPierwszaSkala && FDrugaSkala) {
        Pierwsza1->setChecked(false);
        Druga1->setChecked(false);
        Obydwie1->setChecked(true);
    }  // neither: the marks stay as designed, and no ticks are drawn

    FPozioma = CzytajBool(ini, klucz::Pozioma);
    Pozioma1->setChecked(FPozioma);
    Pionowa1->setChecked(!FPozioma);

    // The designed size is below the minimum; the rule holds from creation on.
    UstawRozmiar(RegulaRozmiaru(FPozioma, ClientSize()));
    // No longer than the program could make it itself: a window's memory grows with its size.
    const Rozmiar2D screen = ScreenSize();
    SetClientWidth(
        OgraniczBok(CzytajLiczbe(ini, klucz::Szerokosc, klucz::Szerokosc.Liczba), screen));
    SetClientHeight(
        OgraniczBok(CzytajLiczbe(ini, klucz::Wysokosc, klucz::Wysokosc.Liczba), screen));
    UstawMinimum();

    FX = CzytajLiczbe(ini, klucz::X, DomyslneX(screen.W));
    FY = CzytajLiczbe(ini, klucz::Y, DomyslneY(screen.H));
    Zablokuj1->setChecked(CzytajBool(ini, klucz::Zablokuj));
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

bool TGlowna::FormClose() {
    TIniFile ini(FSciezka);
    TIniFile::Transakcja zapis(ini);  // the eight keys reach the file together, or none
    ini.WriteBool(kSekcja, Nazwa(klucz::PierwszaSkala), FPierwszaSkala);
    ini.WriteBool(kSekcja, Nazwa(klucz::DrugaSkala), FDrugaSkala);
    ini.WriteBool(kSekcja, Nazwa(klucz::Pozioma), FPozioma);
    ini.WriteBool(kSekcja, Nazwa(klucz::Zablokuj), Zablokuj1->isChecked());
    ini.WriteInteger(kSekcja, Nazwa(klucz::X), Left());
    ini.WriteInteger(kSekcja, Nazwa(klucz::Y), Top());
    ini.WriteInteger(kSekcja, Nazwa(klucz::Szerokosc), ClientWidth());
    ini.WriteInteger(kSekcja, Nazwa(klucz::Wysokosc), ClientHeight());
    zapis.Zatwierdz();
    return true;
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
    Bezpiecznie([&] { FormResize(); });
}

void TGlowna::showEvent(QShowEvent* event) {
    // Sent just before the window maps: placing it here means it never shows elsewhere.
    if (!event->spontaneous()) {
        UkryjNaPaskuZadan(this);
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
    bool saved = false;
    Bezpiecznie([&] { saved = FormClose(); });
    if (!saved) {
        event->ignore();  // the ruler stays open; the next close tries the whole save again
        return;
    }
    event->accept();
    emit Zamknieta();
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
