// TGlowna: moving with the left button, resizing from the corner grip, turning with a
// double click. The ruler follows the pointer itself, from the press to the release, rather
// than handing the press to the window manager as a system move or resize: on X11 the window
// manager takes over only when its message arrives, and a press released before that (a
// touchpad's tap, or any click while the program is busy) left it moving or sizing the ruler
// with no button held, until the next click, with the keyboard taken too.
#include <QAction>
#include <QMouseEvent>

#include "platform/widgets/OknoX11.h"
#include "platform/widgets/RaportBledu.h"
#include "platform/widgets/WarstwaWayland.h"
#include "ruler/Dodatki.h"
#include "ruler/Glowny.h"

QRect TGlowna::ObszarChwytu() const {
    return QRect(ClientWidth() - BokChwytu, ClientHeight() - BokChwytu, BokChwytu, BokChwytu);
}

bool TGlowna::WMNCHitTest(QPoint p) const {
    return ObszarChwytu().contains(p);
}

void TGlowna::FormMouseDown(Qt::MouseButton button, QPoint) {
    if (Zablokowana()) return;
    if (button != Qt::LeftButton) return;
    // After the first show Qt can believe the window sits at (0,0), and would take a move
    // there for no move at all. Tell Qt where it is (unless a change of the ruler's own is
    // under way: Qt knows its target then).
    if (!FOkno.Uzbrojona())
        if (const auto real = PozycjaWgSerwera(this); real && *real != pos())
            SetPosition(real->x(), real->y());
    FChwyt = Chwyt::Przesuwanie;
    FChwytStart = QCursor::pos();
    FChwytPozycja = QPoint(Left(), Top());
}

void TGlowna::mousePressEvent(QMouseEvent* event) {
    FDodatki->Zdarzenie(Dodatek::Okno::Podniesiona);
    const QPoint p = event->position().toPoint();
    const QPoint global = PozycjaZdarzenia(this, event);
    if (WMNCHitTest(p)) {
        // The grip acts as a border: the ruler's own mouse handlers never see it.
        if (event->button() != Qt::LeftButton) return;
        FOkno.Rozbroj();  // the user sizes it now
        if (const auto real = PozycjaWgSerwera(this); real && *real != pos())
            SetPosition(real->x(), real->y());
        FChwyt = Chwyt::Rozciaganie;
        FChwytStart = global;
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
    if (FChwyt == Chwyt::Przesuwanie) FChwytStart = global;
}

void TGlowna::mouseMoveEvent(QMouseEvent* event) {
    const QPoint global = PozycjaZdarzenia(this, event);
    FKursor.Zglos(global);  // over the ruler the event comes sooner than the next look
    // A release that never came (the window lost the pointer meanwhile) ends it all the same.
    if (FChwyt != Chwyt::Brak && !(event->buttons() & Qt::LeftButton) &&
        event->type() == QEvent::MouseMove)
        FChwyt = Chwyt::Brak;
    switch (FChwyt) {
        case Chwyt::Przesuwanie: {
            // Only a real move: a press and release in place (the second press of a double
            // click too) leave a turn still settling in the guard's hands.
            const QPoint target = FChwytPozycja + (global - FChwytStart);
            if (target != pos()) SetPosition(target.x(), target.y());
            return;
        }
        case Chwyt::Rozciaganie: {
            const QPoint d = global - FChwytStart;
            const Rozmiar2D target =
                RegulaRozmiaru(Pozioma(), {FChwytRozmiar.W + d.x(), FChwytRozmiar.H + d.y()});
            UstawRozmiar(target);
            return;
        }
        case Chwyt::Brak:
            break;
    }
    setCursor(WMNCHitTest(event->position().toPoint()) ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
}

void TGlowna::mouseReleaseEvent(QMouseEvent* event) {
    // Where the button came up is where the move or resize ends, whichever motions came before.
    if (FChwyt != Chwyt::Brak && event->button() == Qt::LeftButton) mouseMoveEvent(event);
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
    if (FChwyt == Chwyt::Przesuwanie) FChwytStart = PozycjaZdarzenia(this, event);
}
