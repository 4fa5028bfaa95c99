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
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <LayerShellQt/Window>
#include <map>
#include <memory>

namespace {

// sway counts a held button's positions from the surface's place at the press, even after
// it moved; others (labwc, the protocol's own reading) from where it is now.
bool LiczyOdNacisniecia() {
    static const bool sway = !qEnvironmentVariableIsEmpty("SWAYSOCK");
    return sway;
}

class StanWarstwy;

// Where the pointer is over a layer window, exactly. The compositor tells a position on the
// surface counted from where it has the surface as it sends it, and a drag moves the surface
// with every motion: Qt's events, queued, cannot tell which place a position counts from.
// A wl_pointer of our own gets the same positions, handled as they come in the connection's
// order together with the answer to a sync sent right after each commit of new margins
// (our own commit, the only request between them): a position that comes after the answer
// counts from the new place, one before it from the old.
class WskaznikWarstw {
public:
    // The pointer where Qt's Wayland connection is at hand and the seat has a pointer.
    static WskaznikWarstw* Daj() {
        static WskaznikWarstw* wskaznik = nullptr;
        if (wskaznik) return wskaznik;
        auto* wl =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>() : nullptr;
        // A seat that never had a pointer must not be asked for one.
        if (!wl || !wl->display() || !wl->seat() || !wl->pointer()) return nullptr;
        wskaznik = new WskaznikWarstw(wl->display(), wl_seat_get_pointer(wl->seat()));
        return wskaznik;
    }

    struct Punkt {
        wl_surface* Powierzchnia = nullptr;
        QPointF Lokalna;               // on the surface, as the compositor told it
        std::optional<QPoint> Pulpit;  // in the desktop's coordinates, where known
    };
    // The last motion's (or entry's), the last press's and the last release's.
    Punkt Ostatni, Nacisniecie, Zwolnienie;

    void Dodaj(wl_surface* s, StanWarstwy* stan) { FStany[s] = stan; }
    void Usun(const StanWarstwy* stan) {
        std::erase_if(FStany, [stan](const auto& para) { return para.second == stan; });
    }

    // New margins sent for surface s (which shows): committed now, and the place they give
    // counts once the compositor answers the sync that follows.
    void Zatwierdz(wl_surface* s, StanWarstwy* stan, QPoint miejsce);

private:
    WskaznikWarstw(wl_display* display, wl_pointer* pointer) : FDisplay(display) {
        static const wl_pointer_listener sluchacz = {
            .enter = [](void* d, wl_pointer*, uint32_t, wl_surface* s, wl_fixed_t x,
                        wl_fixed_t y) { static_cast<WskaznikWarstw*>(d)->Ruch(s, x, y); },
            .leave =
                [](void* d, wl_pointer*, uint32_t, wl_surface*) {
                    auto* w = static_cast<WskaznikWarstw*>(d);
                    w->Ostatni = {};
                    w->FCosWRamce = true;
                },
            .motion =
                [](void* d, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
                    auto* w = static_cast<WskaznikWarstw*>(d);
                    w->Ruch(w->Ostatni.Powierzchnia, x, y);
                },
            .button =
                [](void* d, wl_pointer*, uint32_t, uint32_t, uint32_t przycisk, uint32_t stan) {
                    static_cast<WskaznikWarstw*>(d)->Przycisk(przycisk, stan);
                },
            .axis = [](void* d, wl_pointer*, uint32_t, uint32_t,
                       wl_fixed_t) { static_cast<WskaznikWarstw*>(d)->FCosWRamce = true; },
            .frame = [](void* d, wl_pointer*) { static_cast<WskaznikWarstw*>(d)->Ramka(); },
            .axis_source = [](void* d, wl_pointer*,
                              uint32_t) { static_cast<WskaznikWarstw*>(d)->FCosWRamce = true; },
            .axis_stop = [](void* d, wl_pointer*, uint32_t,
                            uint32_t) { static_cast<WskaznikWarstw*>(d)->FCosWRamce = true; },
            .axis_discrete = [](void* d, wl_pointer*, uint32_t,
                                int32_t) { static_cast<WskaznikWarstw*>(d)->FCosWRamce = true; },
            .axis_value120 = [](void* d, wl_pointer*, uint32_t,
                                int32_t) { static_cast<WskaznikWarstw*>(d)->FCosWRamce = true; },
            .axis_relative_direction =
                [](void* d, wl_pointer*, uint32_t, uint32_t) {
                    static_cast<WskaznikWarstw*>(d)->FCosWRamce = true;
                },
        };
        if (pointer) wl_pointer_add_listener(pointer, &sluchacz, this);
    }

    void Ruch(wl_surface* s, wl_fixed_t x, wl_fixed_t y);
    void Przycisk(uint32_t przycisk, uint32_t stan);
    void Ramka();

    wl_display* FDisplay;
    std::map<wl_surface*, StanWarstwy*> FStany;  // the layer windows' surfaces known
    Qt::MouseButtons FTrzymane;                  // the buttons held
    bool FCosWRamce = false;  // an event since the last frame (the end of one input event)
};

// A layer window's own record of its place, kept on it, and of the pointer over it.
class StanWarstwy : public QObject {
public:
    explicit StanWarstwy(QWidget* okno) : QObject(okno) { okno->installEventFilter(this); }
    ~StanWarstwy() override { Zapomnij(); }
    StanWarstwy(const StanWarstwy&) = delete;
    StanWarstwy& operator=(const StanWarstwy&) = delete;

    QPoint Miejsce;
    QPointer<QScreen> Wyjscie;  // the output the surface was made on
    QPoint Rog;                 // its corner, which the margins count from
    // The surface, once a press on it tells which one it is (Qt does not say); until it
    // hides. Its margins are then committed as they are set, each followed by a sync.
    wl_surface* Powierzchnia = nullptr;
    // The place the compositor has for the surface, as far as the positions coming now know:
    // as the answers to the syncs tell, where the surface is known; else new margins count
    // from the commit after the window's next paint.
    QPoint MiejsceZastosowane;
    QPoint MiejsceZatwierdzone;
    // Where the compositor had it at the last press, for compositors that count a held
    // button's positions from there.
    QPoint MiejsceNacisniecia;
    // Without the pointer of our own: the pointer's last position the compositor told (a
    // motion's, an entry's), in the surface's and in the desktop's coordinates. A press or
    // release tells none: Qt gives it the last one, which counts from the place then.
    std::optional<std::pair<QPointF, QPoint>> Wskaznik;
    double Nieprzezroczystosc = 1.0;

    // The desktop position of a position on the surface told now.
    QPoint Pulpit(QPointF lokalna, bool trzymany) const {
        return (trzymany && LiczyOdNacisniecia() ? MiejsceNacisniecia : MiejsceZastosowane) +
               lokalna.toPoint();
    }

    QPoint Pozycja(const QMouseEvent* e) {
        if (WskaznikWarstw* w = Powierzchnia ? WskaznikWarstw::Daj() : nullptr) {
            const WskaznikWarstw::Punkt& p = e->type() == QEvent::MouseButtonRelease ? w->Zwolnienie
                                             : e->type() == QEvent::MouseMove        ? w->Ostatni
                                                                              : w->Nacisniecie;
            if (p.Powierzchnia == Powierzchnia && p.Pulpit) return *p.Pulpit;
        }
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

private:
    void Zapomnij() {
        if (!Powierzchnia) return;
        Powierzchnia = nullptr;
        if (WskaznikWarstw* w = WskaznikWarstw::Daj()) w->Usun(this);
    }

    // A press on the window: the surface our pointer pressed on is the window's when it was
    // pressed at the same point.
    void Poznaj(const QMouseEvent* e) {
        WskaznikWarstw* w = Powierzchnia ? nullptr : WskaznikWarstw::Daj();
        if (!w || !w->Nacisniecie.Powierzchnia || w->Nacisniecie.Lokalna != e->position()) return;
        Powierzchnia = w->Nacisniecie.Powierzchnia;
        MiejsceZastosowane = MiejsceZatwierdzone;
        w->Dodaj(Powierzchnia, this);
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
            case QEvent::Hide:
                if (obiekt == parent()) Zapomnij();  // its surface goes
                break;
            case QEvent::Enter:
                if (obiekt != parent()) {
                    WskaznikWarstw::Daj();  // a pointer the seat did not have before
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
                        e->type() == QEvent::MouseButtonDblClick) {
                        MiejsceNacisniecia = MiejsceZatwierdzone;
                        if (e->type() == QEvent::MouseButtonPress) Poznaj(m);
                    }
                    Wskaznik = {m->position(), Pozycja(m)};
                }
                break;
            default:
                break;
        }
        return false;
    }
};

void WskaznikWarstw::Ruch(wl_surface* s, wl_fixed_t x, wl_fixed_t y) {
    FCosWRamce = true;
    Ostatni = {s, QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y)), std::nullopt};
    const auto i = FStany.find(s);
    if (s && i != FStany.end())
        Ostatni.Pulpit = i->second->Pulpit(Ostatni.Lokalna, FTrzymane != Qt::NoButton);
}

void WskaznikWarstw::Ramka() {
    const bool gola = !FCosWRamce;
    FCosWRamce = false;
    // A frame with nothing before it: the pointer moved, but to the position on the surface
    // it had last (a compositor tells no motion that changes no position, and a surface
    // that moved by as much as the pointer did leaves it one). Qt makes nothing of it.
    const auto i = FStany.find(Ostatni.Powierzchnia);
    if (!gola || !Ostatni.Powierzchnia || i == FStany.end()) return;
    const QPoint pulpit = i->second->Pulpit(Ostatni.Lokalna, FTrzymane != Qt::NoButton);
    if (Ostatni.Pulpit == pulpit) return;
    Ostatni.Pulpit = pulpit;
    // The window is told of the move as of any other (Qt may not have had the buttons yet).
    auto* okno = static_cast<QWidget*>(i->second->parent());
    QCoreApplication::postEvent(
        okno,
        new QMouseEvent(QEvent::MouseMove, Ostatni.Lokalna, okno->mapToGlobal(Ostatni.Lokalna),
                        Qt::NoButton, FTrzymane, QGuiApplication::keyboardModifiers()));
}

void WskaznikWarstw::Przycisk(uint32_t przycisk, uint32_t stan) {
    FCosWRamce = true;
    const Qt::MouseButton b = przycisk == BTN_LEFT     ? Qt::LeftButton
                              : przycisk == BTN_RIGHT  ? Qt::RightButton
                              : przycisk == BTN_MIDDLE ? Qt::MiddleButton
                                                       : Qt::ExtraButton1;
    if (stan == WL_POINTER_BUTTON_STATE_PRESSED) {
        if (FTrzymane == Qt::NoButton)
            if (const auto i = FStany.find(Ostatni.Powierzchnia); i != FStany.end())
                i->second->MiejsceNacisniecia = i->second->MiejsceZastosowane;
        FTrzymane |= b;
        Nacisniecie = Ostatni;
    } else {
        FTrzymane &= ~b;
        Zwolnienie = Ostatni;
    }
}

void WskaznikWarstw::Zatwierdz(wl_surface* s, StanWarstwy* stan, QPoint miejsce) {
    struct Odpowiedz {
        QPointer<StanWarstwy> Stan;
        QPoint Miejsce;
    };
    static const wl_callback_listener sluchacz = {
        .done =
            [](void* d, wl_callback* callback, uint32_t) {
                const std::unique_ptr<Odpowiedz> o(static_cast<Odpowiedz*>(d));
                if (o->Stan) o->Stan->MiejsceZastosowane = o->Miejsce;
                wl_callback_destroy(callback);
            },
    };
    wl_surface_commit(s);
    if (wl_callback* callback = wl_display_sync(FDisplay))
        wl_callback_add_listener(callback, &sluchacz, new Odpowiedz{stan, miejsce});
}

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
    WskaznikWarstw::Daj();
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
    const bool przesunieta = cel.topLeft() != stan->Miejsce;
    stan->Miejsce = cel.topLeft();
    const QPoint margines = cel.topLeft() - stan->Rog;
    w->setMargins(QMargins(margines.x(), margines.y(), 0, 0));
    if (przesunieta && stan->Powierzchnia && window->isVisible())
        if (WskaznikWarstw* wskaznik = WskaznikWarstw::Daj())
            wskaznik->Zatwierdz(stan->Powierzchnia, stan, stan->Miejsce);
    // Qt's own idea of the place, for what reads it (which screen the window is on).
    okno->move(cel.topLeft());
    if (okno->size() != cel.size()) okno->resize(cel.size());
    // The margins take effect with the surface's next commit (where not committed above).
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
