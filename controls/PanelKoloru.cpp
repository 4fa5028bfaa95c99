#include "controls/PanelKoloru.h"

#include <qdrawutil.h>

#include <QMouseEvent>
#include <QPainter>

TPanelKoloru::TPanelKoloru(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
}

void TPanelKoloru::setKolor(int color) {
    if (FKolor == color) return;
    FKolor = color;
    update();
}

void TPanelKoloru::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, KolorRGB(FKolor));
    // Raised outer bevel, lowered inner bevel, each one pixel wide.
    qDrawShadePanel(&p, r, palette(), false, 1);
    qDrawShadePanel(&p, r.adjusted(1, 1, -1, -1), palette(), true, 1);
    p.setPen(KolorRGB(clWindowText));
    p.setFont(font());
    p.drawText(r, Qt::AlignCenter, text());
}

void TPanelKoloru::mousePressEvent(QMouseEvent* event) {
    FWcisniety = event->button() == Qt::LeftButton;
    event->accept();
}

void TPanelKoloru::mouseReleaseEvent(QMouseEvent* event) {
    const bool klik = FWcisniety && event->button() == Qt::LeftButton &&
                      rect().contains(event->position().toPoint());
    FWcisniety = false;
    event->accept();
    if (klik) emit Klik();
}
