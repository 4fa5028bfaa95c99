// TGlowna: moving with the left button, resizing from the corner grip, turning with a
// double click. The window manager does the move and the resize where it can, as it did
// for a grabbed caption; where it cannot, the ruler follows the pointer itself.
#include <QAction>
#include <QMouseEvent>
#include <QWindow>

#include "platform/widgets/OknoX11.h"
#include "platform/widgets/RaportBledu.h"
#include "ruler/Glowny.h"

namespace {
constexpr int kChwyt = 10;  // side of the resize grip square, pixels
}

bool TGlowna::WMNCHitTest(QPoint p) const {
    const int W = ClientWidth();
    const int H = ClientHeight();
    return W - kChwyt <= p.x() && p.x() < W && H - kChwyt <= p.y() && p.y() < H;
}

void TGlowna::FormMouseDown(Qt::MouseButton button, QPoint) {
    if (Zablokowana()) return;
    if (button != Qt::LeftButton) return;
    // After the first show Qt can believe the window sits at (0,0); the window manager
    // would then take a wrong grab point and the ruler would jump. Tell Qt where it is
    // (unless a change of the ruler's own is under way: Qt knows its target then).
    if (!FOkno.Uzbrojona())
        if (const auto real = PozycjaWgSerwera(this); real && *real != pos())
            SetPosition(real->x(), real->y());
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    FChwyt = Chwyt::Przesuwanie;
    FChwytStart = QCursor::pos();
    FChwytPozycja = QPoint(Left(), Top());
}

void TGlowna::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (WMNCHitTest(p)) {
        // The grip acts as a border: the ruler's own mouse handlers never see it.
        if (event->button() != Qt::LeftButton) return;
        FOkno.Rozbroj();  // the user sizes it now
        if (const auto real = PozycjaWgSerwera(this); real && *real != pos())
            SetPosition(real->x(), real->y());
        if (windowHandle() && windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge))
            return;
        FChwyt = Chwyt::Rozciaganie;
        FChwytStart = event->globalPosition().toPoint();
        FChwytRozmiar = ClientSize();
        return;
    }
    if (event->button() == Qt::RightButton) {
        QWidget::mousePressEvent(event);  // the context menu follows
        return;
    }
    if (event->button() == Qt::LeftButton && !Zablokowana())
        FOkno.Rozbroj();  // the user moves it now
    Bezpiecznie([&] { FormMouseDown(event->button(), p); });
    if (FChwyt == Chwyt::Przesuwanie) FChwytStart = event->globalPosition().toPoint();
}

void TGlowna::mouseMoveEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    switch (FChwyt) {
        case Chwyt::Przesuwanie:
            SetPosition(FChwytPozycja.x() + (global - FChwytStart).x(),
                        FChwytPozycja.y() + (global - FChwytStart).y());
            return;
        case Chwyt::Rozciaganie: {
            const QPoint d = global - FChwytStart;
            const Rozmiar2D target =
                RegulaRozmiaru(FStan.FPozioma, {FChwytRozmiar.W + d.x(), FChwytRozmiar.H + d.y()});
            UstawRozmiar(target);
            return;
        }
        case Chwyt::Brak:
            break;
    }
    setCursor(WMNCHitTest(event->position().toPoint()) ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
}

void TGlowna::mouseReleaseEvent(QMouseEvent* event) {
    FChwyt = Chwyt::Brak;
    QWidget::mouseReleaseEvent(event);
}

void TGlowna::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Both presses of a double click on the grip belong to the border: no turn.
    if (WMNCHitTest(p)) {
        mousePressEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The second press turns the ruler, then acts as an ordinary press.
    Bezpiecznie([&] { FormDblClick(); });
    Bezpiecznie([&] { FormMouseDown(event->button(), p); });
    if (FChwyt == Chwyt::Przesuwanie) FChwytStart = event->globalPosition().toPoint();
}
