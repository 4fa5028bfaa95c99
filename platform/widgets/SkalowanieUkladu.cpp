#include "platform/widgets/SkalowanieUkladu.h"

#include <QLabel>
#include <QWidget>
#include <cmath>

namespace {
int S(int v, qreal f) {
    return int(std::lround(v * f));
}

void SkalujCzcionke(QWidget* w, qreal f) {
    // Only a size the widget sets itself: one it takes from its parent (a link label that
    // only underlines its parent's font) has grown with the parent already.
    if (!w->testAttribute(Qt::WA_SetFont)) return;
    QFont font = w->font();
    if (!(font.resolveMask() & QFont::SizeResolved)) return;
    // Rounded down: text never grows faster than the box it was laid out in.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * f))));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * f);
    w->setFont(font);
}

void SkalujDzieci(QWidget* parent, qreal f) {
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        const QRect g = w->geometry();
        // Scale the edges, not the sizes, so neighbours that touched still touch.
        const int x1 = S(g.x(), f), y1 = S(g.y(), f);
        const int x2 = S(g.x() + g.width(), f), y2 = S(g.y() + g.height(), f);
        if (w->minimumSize() == w->maximumSize()) w->setFixedSize(x2 - x1, y2 - y1);
        w->setGeometry(x1, y1, x2 - x1, y2 - y1);
        SkalujCzcionke(w, f);
        // Captions size themselves to their text; hinting at the new size may make it a
        // pixel or two wider than the scaled box.
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap()) {
            const int need = label->sizeHint().width();
            if (need > label->width()) label->resize(need, label->height());
        }
        SkalujDzieci(w, f);
    }
}
}  // namespace

void SkalujUklad(QWidget* form, qreal factor) {
    if (!form || std::abs(factor - 1.0) < 0.01) return;
    SkalujCzcionke(form, factor);
    SkalujDzieci(form, factor);
    const QSize s(S(form->width(), factor), S(form->height(), factor));
    if (form->minimumSize() == form->maximumSize())
        form->setFixedSize(s);
    else
        form->resize(s);
}
