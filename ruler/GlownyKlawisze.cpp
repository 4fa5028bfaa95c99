// TGlowna: the keyboard. Arrows move the ruler by a pixel (Shift: ten); Ctrl with the arrows
// that point along the ruler (Right/Left when horizontal, Down/Up when vertical) make it longer
// or shorter, the other two do nothing; the Menu key and Shift+F10 open the menu. The
// additions' keys are asked first, in their table's order (Dodatki.cpp).
#include <QAction>
#include <QKeyEvent>

#include "platform/widgets/RaportBledu.h"
#include "ruler/Dodatki.h"
#include "ruler/Glowny.h"

void TGlowna::keyPressEvent(QKeyEvent* event) {
    if (FDodatki->Klawisz(event)) return;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && (mods & Qt::ShiftModifier))) {
        PokazMenu(mapToGlobal(QPoint(0, 0)));
        return;
    }
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
        case Qt::Key_Left:
            dx = -1;
            break;
        case Qt::Key_Right:
            dx = 1;
            break;
        case Qt::Key_Up:
            dy = -1;
            break;
        case Qt::Key_Down:
            dy = 1;
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    const int step = (mods & Qt::ShiftModifier) ? 10 : 1;
    Bezpiecznie([&] {
        if (mods & Qt::ControlModifier) {
            // Along the length only: right (horizontal) or down (vertical) longer, left or
            // up shorter. Across it the ruler keeps its thickness and its place.
            const int delta = (Pozioma() ? dx : dy) * step;
            if (delta == 0) return;
            if (Pozioma())
                SetClientWidth(ClientWidth() + delta);
            else
                SetClientHeight(ClientHeight() + delta);
            return;
        }
        if (Zablokowana()) return;  // the lock stops every move
        SetPosition(Left() + dx * step, Top() + dy * step);
    });
}
