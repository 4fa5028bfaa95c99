#include "platform/widgets/SkalowanieUkladu.h"

#include <QHash>
#include <QLabel>
#include <QWidget>
#include <cmath>

namespace {
int S(int v, qreal f) {
    return int(std::lround(v * f));
}

// The fonts as designed, before anything grew.
using Czcionki = QHash<const QWidget*, QFont>;

void SkalujCzcionke(QWidget* w, qreal f, const Czcionki& designed) {
    if (!w->testAttribute(Qt::WA_SetFont)) return;
    QFont font = w->font();
    // A font that changed already took its size from a parent that grew (a link label
    // only underlines its parent's font): growing it again would grow it twice.
    if (const auto it = designed.constFind(w); it != designed.constEnd() && *it != font) return;
    // Rounded down: text never grows faster than the box it was laid out in.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * f))));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * f);
    w->setFont(font);
}

void SkalujDzieci(QWidget* parent, qreal f, const Czcionki& designed) {
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        const QRect g = w->geometry();
        // Scale the edges, not the sizes, so neighbours that touched still touch.
        const int x1 = S(g.x(), f), y1 = S(g.y(), f);
        const int x2 = S(g.x() + g.width(), f), y2 = S(g.y() + g.height(), f);
        if (w->minimumSize() == w->maximumSize()) w->setFixedSize(x2 - x1, y2 - y1);
        w->setGeometry(x1, y1, x2 - x1, y2 - y1);
        SkalujCzcionke(w, f, designed);
        // Captions size themselves to their text; hinting at the new size may make it a
        // pixel or two wider than the scaled box.
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap()) {
            // A picture grows with its box, as the text beside it does.
            if (const QPixmap p = label->pixmap(); !p.isNull())
                label->setPixmap(p.scaled(S(p.width(), f), S(p.height(), f), Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation));
            const int need = label->sizeHint().width();
            if (need > label->width()) label->resize(need, label->height());
        }
        SkalujDzieci(w, f, designed);
    }
}
}  // namespace

void SkalujUklad(QWidget* form, qreal factor) {
    if (!form || std::abs(factor - 1.0) < 0.01) return;
    Czcionki designed;
    for (const QWidget* w : form->findChildren<QWidget*>()) designed.insert(w, w->font());
    SkalujCzcionke(form, factor, designed);
    SkalujDzieci(form, factor, designed);
    const QSize s(S(form->width(), factor), S(form->height(), factor));
    if (form->minimumSize() == form->maximumSize())
        form->setFixedSize(s);
    else
        form->resize(s);
}
