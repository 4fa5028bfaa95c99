#include "platform/widgets/OpiekunOkna.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <vector>

#include "platform/WymiaryLinijki.h"
#include "platform/widgets/OknoX11.h"
#include "platform/widgets/WarstwaWayland.h"

OpiekunOkna::OpiekunOkna(QWidget* okno) : FOkno(okno) {
    // A layer surface must be one before it first shows.
    UczynWarstwa(okno);
    FStrazZegar.setInterval(100);
    QObject::connect(&FStrazZegar, &QTimer::timeout, &FStrazZegar, [this] { SprawdzGeometrie(); });
}

QPoint OpiekunOkna::Miejsce() const {
    // A layer surface is where it was put: nobody else knows.
    if (const std::optional<QPoint> warstwa = MiejsceWarstwy(FOkno)) return *warstwa;
    // While a change the window asked for is under way, its place is the one asked for.
    if (FStraz.Uzbrojona()) return {FStraz.Cel().Pozycja.X, FStraz.Cel().Pozycja.Y};
    // Elsewhere (offscreen) Qt's idea is the window's place.
    if (!NaX11()) return FOkno->pos();
    // A move asked for a moment ago: the server may not have made it yet, and a next move
    // counted from the server's answer would lose this one.
    if (FWlasne && !FWlasneDo.hasExpired()) return *FWlasne;
    // Qt can be told a wrong position by a synthetic configure event right after the
    // first show; the X server's answer is the one that counts.
    if (FOkno->isVisible())
        if (const auto real = PozycjaWgSerwera(FOkno)) FWlasne = *real;
    return FWlasne.value_or(FOkno->pos());
}

bool OpiekunOkna::MaMiejsce() const {
    if (MiejsceWarstwy(FOkno)) return FWlasne.has_value();
    return !NaX11() || FWlasne.has_value() || FOkno->isVisible();
}

bool OpiekunOkna::NaX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void OpiekunOkna::Zapamietaj(QPoint at) {
    FWlasne = at;
    // Long enough for a busy window manager to make the move, short enough that its own
    // correction (a window pushed back onto the screen) is soon what counts.
    FWlasneDo.setRemainingTime(500);
}

void OpiekunOkna::Przesun(QPoint at) {
    Zapamietaj(at);
    if (MiejsceWarstwy(FOkno)) {
        UstawWarstwe(FOkno, QRect(at, FOkno->size()));
        return;
    }
    if (FOkno->isVisible() && FOkno->pos() == at) {
        Zadaj(QRect(at, FOkno->size()), GeometriaWgSerwera(FOkno));
        return;
    }
    FOkno->move(at);
}

void OpiekunOkna::Zadaj(const QRect& cel, const std::optional<QRect>& serwer) {
    if (FOkno->isVisible() && FOkno->geometry() == cel && serwer && *serwer != cel)
        UstawGeometrieNaSerwerze(FOkno, cel);
    else
        FOkno->setGeometry(cel);
}

Ekran OpiekunOkna::ObszarEkranu(QPoint at) {
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return {{0, 0}, {MinimalnaDlugosc, Grubosc}};
    const QRect g = screen->availableGeometry();
    return {{g.x(), g.y()}, {g.width(), g.height()}};
}

QScreen* OpiekunOkna::EkranOkna(const QRect& okno) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<Ekran> ekrany;
    for (const QScreen* s : screens) {
        const QRect g = s->geometry();
        ekrany.push_back({{g.x(), g.y()}, {g.width(), g.height()}});
    }
    const int i =
        EkranNajwiekszejCzesci(ekrany, {{okno.x(), okno.y()}, {okno.width(), okno.height()}});
    if (i >= 0) return screens[i];
    if (QScreen* s = QGuiApplication::screenAt(okno.center())) return s;
    return QGuiApplication::primaryScreen();
}

Ekran OpiekunOkna::ObszarEkranu(const QRect& okno) {
    const QScreen* screen = EkranOkna(okno);
    if (!screen) return {{0, 0}, {MinimalnaDlugosc, Grubosc}};
    const QRect g = screen->availableGeometry();
    return {{g.x(), g.y()}, {g.width(), g.height()}};
}

void OpiekunOkna::UstawOkno(const Okno& cel) {
    Zapamietaj({cel.Pozycja.X, cel.Pozycja.Y});
    if (MiejsceWarstwy(FOkno)) {
        // No window manager to answer: the surface is where and as large as it is asked.
        UstawWarstwe(FOkno, QRect(cel.Pozycja.X, cel.Pozycja.Y, cel.Rozmiar.W, cel.Rozmiar.H));
        return;
    }
    if (FOkno->isVisible()) {
        // Where the X server has the window is where it changes (Qt may believe another
        // place after the first show), and the window holds to it: its place is the user's.
        FStraz.Uzbroj(cel, Kursor());
        FStrazDo.setRemainingTime(1000);
        FStrazZegar.start();
        UstawGeometrie(cel);
    } else {
        FOkno->setGeometry(cel.Pozycja.X, cel.Pozycja.Y, cel.Rozmiar.W, cel.Rozmiar.H);
    }
}

void OpiekunOkna::UstawGeometrie(const Okno& cel) {
    const QPoint at(cel.Pozycja.X, cel.Pozycja.Y);
    const QSize size(cel.Rozmiar.W, cel.Rozmiar.H);
    const std::optional<QRect> now = GeometriaWgSerwera(FOkno);
    const QPoint from = now ? now->topLeft() : FOkno->pos();
    const Rozmiar2D before =
        now ? Rozmiar2D{now->width(), now->height()} : Rozmiar2D{FOkno->width(), FOkno->height()};
    // Grown past the screen's edge with its corner kept, the window would be pushed back
    // onto the screen (openbox takes it for a resize from that corner). Asked for its new
    // size a pixel aside, the change is a move as well, which is granted as asked; the step
    // back is a plain move. Only along the axis that grows: a step back in both would look
    // like an old client's mistake, which openbox ignores.
    if (from == at && RosniePozaEkran(cel.Pozycja, before, cel.Rozmiar, ObszarEkranu(at))) {
        const QPoint step(cel.Rozmiar.W > before.W ? 1 : 0, cel.Rozmiar.H > before.H ? 1 : 0);
        FOkno->setGeometry(QRect(at - step, size));
        FOkno->move(at);
    } else {
        Zadaj(QRect(at, size), now);
    }
}

void OpiekunOkna::SprawdzGeometrie() {
    if (!FStraz.Uzbrojona() || FStrazDo.hasExpired()) {
        FStraz.Rozbroj();
        FStrazZegar.stop();
        return;
    }
    const std::optional<QRect> real = GeometriaWgSerwera(FOkno);
    if (!real) return;
    const Okno rzeczywiste{{real->x(), real->y()}, {real->width(), real->height()}};
    if (FStraz.Sprawdz(rzeczywiste, Kursor()) == StrazGeometrii::Krok::Przywroc)
        UstawGeometrie(FStraz.Cel());
}

Polozenie OpiekunOkna::Kursor() {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}
