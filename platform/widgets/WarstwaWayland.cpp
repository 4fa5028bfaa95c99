#include "platform/widgets/WarstwaWayland.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/GeometriaOkna.h"
#include "platform/Warstwy.h"

#ifdef ZM_HAVE_LAYER_SHELL
#include <LayerShellQt/Window>

namespace {

// sway counts a held button's positions from the surface's place at the press, even after
// it moved; others (labwc, the protocol's own reading) from where it is now.
bool LiczyOdNacisniecia() {
    static const bool sway = !qEnvironmentVariableIsEmpty("SWAYSOCK");
    return sway;
}

// A layer window's own record of its place, kept on it, and of the pointer over it.
class StanWarstwy : public QObject {
public:
    explicit StanWarstwy(QWidget* okno) : QObject(okno) { okno->installEventFilter(this); }

    QPoint Miejsce;
    QPointer<QScreen> Wyjscie;  // the output the surface was made on
    QPoint Rog;                 // its corner, which the margins count from
    // The place the compositor has for the surface as far as the events coming now know:
    // new margins take effect with the commit after the window's next paint, and until then
    // the pointer's positions count from the old place.
    QPoint MiejsceZatwierdzone;
    // Where it was at the last press, for compositors that count a held button's
    // positions from there.
    QPoint MiejsceNacisniecia;
    // The pointer's last position the compositor told (a motion's, an entry's), in the
    // surface's and in the desktop's coordinates. A press or release tells none: Qt gives it
    // the last one, which counts from the place the surface had then.
    std::optional<std::pair<QPointF, QPoint>> Wskaznik;
    double Nieprzezroczystosc = 1.0;

    QPoint Pozycja(const QMouseEvent* e) {
        const QPointF lokalna = e->position();
        if (e->type() != QEvent::MouseMove && Wskaznik && Wskaznik->first == lokalna)
            return Wskaznik->second;
        // The press's own button is in buttons() at the press, no longer in it at the release.
        const bool trzymany =
            e->buttons() != Qt::NoButton || e->type() == QEvent::MouseButtonRelease;
        const QPoint od =
            trzymany && LiczyOdNacisniecia() ? MiejsceNacisniecia : MiejsceZatwierdzone;
        return od + lokalna.toPoint();
    }

protected:
    bool eventFilter(QObject* obiekt, QEvent* e) override {
        switch (e->type()) {
            case QEvent::Paint:
                if (obiekt == parent()) MiejsceZatwierdzone = Miejsce;
                break;
            case QEvent::Show:
                // Sent before it maps: a surface shown again is made anew, on the output
                // holding most of it.
                if (obiekt == parent() && !e->spontaneous()) {
                    auto* okno = static_cast<QWidget*>(parent());
                    UstawWarstwe(okno, QRect(Miejsce, okno->size()));
                }
                break;
            case QEvent::Enter:
                if (obiekt != parent()) {
                    const QPointF p = static_cast<QEnterEvent*>(e)->position();
                    Wskaznik = {p, MiejsceZatwierdzone + p.toPoint()};
                }
                break;
            case QEvent::Leave:
                if (obiekt != parent()) Wskaznik.reset();
                break;
            case QEvent::MouseMove:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease:
                // The window's own events: every move, also those no widget is told of.
                if (obiekt != parent()) {
                    const auto* m = static_cast<QMouseEvent*>(e);
                    if (e->type() == QEvent::MouseButtonPress ||
                        e->type() == QEvent::MouseButtonDblClick)
                        MiejsceNacisniecia = MiejsceZatwierdzone;
                    Wskaznik = {m->position(), Pozycja(m)};
                }
                break;
            default:
                break;
        }
        return false;
    }
};

StanWarstwy* Stan(const QWidget* okno) {
    if (!okno) return nullptr;
    for (QObject* dziecko : okno->children())
        if (auto* stan = dynamic_cast<StanWarstwy*>(dziecko)) return stan;
    return nullptr;
}

std::vector<QRect> Wyjscia() {
    std::vector<QRect> w;
    for (const QScreen* s : QGuiApplication::screens()) w.push_back(s->geometry());
    return w;
}

QScreen* WyjscieNajwiekszejCzesci(const QRect& r) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<Ekran> ekrany;
    for (const QScreen* s : screens) {
        const QRect g = s->geometry();
        ekrany.push_back({{g.x(), g.y()}, {g.width(), g.height()}});
    }
    const int i = EkranNajwiekszejCzesci(ekrany, {{r.x(), r.y()}, {r.width(), r.height()}});
    return i >= 0 ? screens[i] : nullptr;
}

}  // namespace

bool NaWarstwach() {
    return QGuiApplication::platformName() == QLatin1String("wayland") && KompozytorMaWarstwy();
}

void UczynWarstwa(QWidget* okno) {
    if (!okno || !NaWarstwach() || Stan(okno)) return;
    auto* stan = new StanWarstwy(okno);
    stan->Miejsce = stan->MiejsceZatwierdzone = okno->pos();
    // Its opacity is its pixels' alpha: a surface with an alpha channel from the start.
    okno->setAttribute(Qt::WA_TranslucentBackground);
    okno->winId();
    okno->windowHandle()->installEventFilter(stan);
    LayerShellQt::Window* w = LayerShellQt::Window::get(okno->windowHandle());
    if (!w) return;
    w->setLayer(LayerShellQt::Window::LayerOverlay);
    w->setAnchors(LayerShellQt::Window::Anchors(LayerShellQt::Window::AnchorTop |
                                                LayerShellQt::Window::AnchorLeft));
    // Other surfaces' reserved zones (panels) do not push it: its place is exact.
    w->setExclusiveZone(-1);
    // The keys once clicked, as an ordinary window's; never taken from other windows.
    w->setKeyboardInteractivity(LayerShellQt::Window::KeyboardInteractivityOnDemand);
    w->setScope(QStringLiteral("zmierka"));
    w->setMargins(QMargins(0, 0, 0, 0));
}

void UstawWarstwe(QWidget* okno, const QRect& geometria) {
    StanWarstwy* stan = Stan(okno);
    if (!stan) return;
    QWindow* window = okno->windowHandle();
    LayerShellQt::Window* w = window ? LayerShellQt::Window::get(window) : nullptr;
    if (!w) return;
    QRect cel = geometria;
    // Part of it on some output, or it would not be drawn nor moved again.
    bool widac = false;
    for (const QRect& g : Wyjscia()) widac = widac || g.intersects(cel);
    if (!widac) {
        const QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (s) {
            const QRect g = s->geometry();
            const int widoczne = 8;  // pixels kept on the output each way, at most the size
            const int x =
                std::clamp(cel.x(), g.left() - cel.width() + std::min(widoczne, cel.width()),
                           g.right() + 1 - std::min(widoczne, cel.width()));
            const int y =
                std::clamp(cel.y(), g.top() - cel.height() + std::min(widoczne, cel.height()),
                           g.bottom() + 1 - std::min(widoczne, cel.height()));
            cel.moveTo(x, y);
        }
    }
    // The output is chosen when the surface is made: before the first show. Its margins
    // count from that output's corner for as long as it shows, wherever they take it (Qt's
    // screen follows the place given to move() below, the surface's output does not).
    if (!window->isVisible()) {
        if (QScreen* s = WyjscieNajwiekszejCzesci(cel)) window->setScreen(s);
        stan->Wyjscie = window->screen();
    }
    if (stan->Wyjscie) stan->Rog = stan->Wyjscie->geometry().topLeft();
    stan->Miejsce = cel.topLeft();
    const QPoint margines = cel.topLeft() - stan->Rog;
    w->setMargins(QMargins(margines.x(), margines.y(), 0, 0));
    // Qt's own idea of the place, for what reads it (which screen the window is on).
    okno->move(cel.topLeft());
    if (okno->size() != cel.size()) okno->resize(cel.size());
    // The margins take effect with the surface's next commit.
    okno->update();
}

std::optional<QPoint> MiejsceWarstwy(const QWidget* okno) {
    if (const StanWarstwy* stan = Stan(okno)) return stan->Miejsce;
    return std::nullopt;
}

QPoint PozycjaZdarzenia(const QWidget* okno, const QMouseEvent* e) {
    StanWarstwy* stan = Stan(okno);
    if (!stan) return e->globalPosition().toPoint();
    return stan->Pozycja(e);
}

bool UstawObszarWejsciaWarstwy(QWidget* okno, std::optional<QRect> obszar) {
    if (!Stan(okno) || !okno->windowHandle()) return false;
    // Qt's Wayland window makes its mask the surface's input region; the picture is whole.
    okno->windowHandle()->setMask(obszar ? QRegion(*obszar) : QRegion());
    okno->update();  // the region takes effect with the next commit
    return true;
}

void UstawNieprzezroczystosc(QWidget* okno, double nieprzezroczystosc) {
    StanWarstwy* stan = Stan(okno);
    if (!stan) {
        okno->setWindowOpacity(nieprzezroczystosc);
        return;
    }
    if (stan->Nieprzezroczystosc == nieprzezroczystosc) return;
    stan->Nieprzezroczystosc = nieprzezroczystosc;
    okno->update();
}

void NalozNieprzezroczystosc(const QWidget* okno, QPainter& painter) {
    const StanWarstwy* stan = Stan(okno);
    if (!stan || stan->Nieprzezroczystosc >= 1.0) return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(
        okno->rect(),
        QColor(0, 0, 0, std::clamp(int(stan->Nieprzezroczystosc * 255 + 0.5), 0, 255)));
    painter.restore();
}

#else
bool NaWarstwach() {
    return false;
}
void UczynWarstwa(QWidget*) {}
void UstawWarstwe(QWidget*, const QRect&) {}
std::optional<QPoint> MiejsceWarstwy(const QWidget*) {
    return std::nullopt;
}
QPoint PozycjaZdarzenia(const QWidget*, const QMouseEvent* e) {
    return e->globalPosition().toPoint();
}
bool UstawObszarWejsciaWarstwy(QWidget*, std::optional<QRect>) {
    return false;
}
void UstawNieprzezroczystosc(QWidget* okno, double nieprzezroczystosc) {
    okno->setWindowOpacity(nieprzezroczystosc);
}
void NalozNieprzezroczystosc(const QWidget*, QPainter&) {}
#endif
