#include "platform/QPainterCanvas.h"

#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Sets the painter up for exact pixels and hands back the metrics of the font it will use.
QFontMetrics Przygotuj(QPainter& painter, const QFont& font) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(font);
    return painter.fontMetrics();
}

// Text that shapes the same in a layout as in drawText: printable ASCII on one line.
bool ZwyklyTekst(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

}  // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter, const QFont& font,
                               std::function<void(TColor)> onWindowColor)
    : FMalarz(painter),
      FMetryka(Przygotuj(painter, font)),
      FWznios(FMetryka.ascent()),
      FWysokoscKomorki(FMetryka.ascent() + FMetryka.descent()),
      FPrzyKolorzeOkna(std::move(onWindowColor)),
      FTwarz(QRawFont::fromFont(FMalarz.font())),
      FPamiec(PamiecNapisow::KluczCzcionki(FMalarz),
              FTwarz.isValid() ? PamiecNapisow::OpisTwarzy(FTwarz) : QString()) {
    if (FTwarz.isValid()) FGlify.setRawFont(FTwarz);
    // Glyphs drawn by hand skip what drawText adds to them: decorations and the layout of
    // right-to-left text. Automatic direction is left to right for the plain text kept.
    const QFont& f = FMalarz.font();
    FGlifyWolno = FTwarz.isValid() && !f.underline() && !f.overline() && !f.strikeOut() &&
                  FMalarz.layoutDirection() != Qt::RightToLeft;
}

QPainterCanvas::~QPainterCanvas() {
    Flush();
    FMalarz.restore();
}

void QPainterCanvas::SetWindowColor(TColor color) {
    Flush();
    if (FPrzyKolorzeOkna) FPrzyKolorzeOkna(color);
}

void QPainterCanvas::SetPenColor(TColor color) {
    FPioro = KolorRGB(color);
    FPioroZmienione = true;
}

void QPainterCanvas::SetBrushColor(TColor color) {
    FPedzel = KolorRGB(color);
    FPedzelPelny = true;
}

void QPainterCanvas::SetBrushClear() {
    FPedzelPelny = false;
}

void QPainterCanvas::SetFontColor(TColor color) {
    FKolorTekstu = KolorRGB(color);
}

void QPainterCanvas::MoveTo(int x, int y) {
    FBiezacy = QPoint(x, y);
}

namespace {

// Coordinates far off any device are cut to a range QRect can hold; the painter clips the
// rest. False when nothing is left.
bool Przytnij(qint64 x, qint64 y, qint64 w, qint64 h, QRect& r) {
    constexpr qint64 kZasieg = qint64(1) << 28;
    const qint64 x1 = std::max(x, -kZasieg), y1 = std::max(y, -kZasieg);
    const qint64 x2 = std::min(x + w, kZasieg), y2 = std::min(y + h, kZasieg);
    if (x2 <= x1 || y2 <= y1) return false;
    r = QRect(int(x1), int(y1), int(x2 - x1), int(y2 - y1));
    return true;
}

}  // namespace

// Fills the pixels [x, x + w) x [y, y + h).
void QPainterCanvas::Piksele(qint64 x, qint64 y, qint64 w, qint64 h, const QColor& color) {
    QRect r;
    if (Przytnij(x, y, w, h, r)) FMalarz.fillRect(r, color);
}

// The same in the pen's colour, held back with the other lines. A line touching the one
// before it end to end or side by side joins it: the pixels are the same, each still
// painted once.
void QPainterCanvas::Kreska(qint64 x, qint64 y, qint64 w, qint64 h) {
    QRect r;
    if (!Przytnij(x, y, w, h, r)) return;
    // The colours are compared only after the pen was set.
    if (FPioroZmienione && !FKreski.isEmpty() && FKolorKresek != FPioro) Flush();
    FPioroZmienione = false;
    if (FKreski.isEmpty()) {
        FKolorKresek = FPioro;
        FKreski.append(r);
        return;
    }
    QRect& o = FKreski.last();
    if (o.top() == r.top() && o.height() == r.height()) {
        if (o.right() + 1 == r.left()) return o.setRight(r.right());
        if (r.right() + 1 == o.left()) return o.setLeft(r.left());
    }
    if (o.left() == r.left() && o.width() == r.width()) {
        if (o.bottom() + 1 == r.top()) return o.setBottom(r.bottom());
        if (r.bottom() + 1 == o.top()) return o.setTop(r.top());
    }
    FKreski.append(r);
}

void QPainterCanvas::Flush() {
    if (FKreski.isEmpty()) return;
    if (FKreski.size() == 1) {
        FMalarz.fillRect(FKreski.first(), FKolorKresek);
    } else {
        // One call for all: a solid brush fills each rectangle as fillRect does.
        FMalarz.setPen(Qt::NoPen);
        FMalarz.setBrush(FKolorKresek);
        FMalarz.drawRects(FKreski.constData(), int(FKreski.size()));
        FMalarz.setBrush(Qt::NoBrush);
        FPioroMalarzaZnane = false;
    }
    FKreski.clear();
}

void QPainterCanvas::LineTo(int x, int y) {
    const qint64 x0 = FBiezacy.x(), y0 = FBiezacy.y();
    FBiezacy = QPoint(x, y);
    // The ruler draws only straight ticks and frames: one fill each, end point left out.
    if (y0 == y) {
        if (x > x0) Kreska(x0, y, x - x0, 1);
        if (x < x0) Kreska(qint64(x) + 1, y, x0 - x, 1);
        return;
    }
    if (x0 == x) {
        if (y > y0) Kreska(x, y0, 1, y - y0);
        if (y < y0) Kreska(x, qint64(y) + 1, 1, y0 - y);
        return;
    }
    // Any other line: Bresenham, stopping before the end point.
    const qint64 dx = std::llabs(x - x0), dy = -std::llabs(y - y0);
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    qint64 err = dx + dy;
    qint64 px = x0, py = y0;
    while (px != x || py != y) {
        Kreska(px, py, 1, 1);
        const qint64 e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            px += sx;
        }
        if (e2 <= dx) {
            err += dx;
            py += sy;
        }
    }
}

// The text's width and, where it can be drawn from them, its glyphs; worked out once per
// font, as a ruler paints the same numbers again and again.
const QPainterCanvas::Napis& QPainterCanvas::Zmierz(const QString& text) {
    return FPamiec.Znajdz(text, [&] { return Uloz(text); });
}

QPainterCanvas::Napis QPainterCanvas::Uloz(const QString& text) const {
    Napis n;
    n.Szerokosc = FMetryka.horizontalAdvance(text);
    if (!FTwarz.isValid() || !ZwyklyTekst(text)) return n;
    QTextLayout uklad(text, FMalarz.font(), FMalarz.device());
    QTextOption opcje(Qt::AlignLeft | Qt::AlignAbsolute);
    opcje.setWrapMode(QTextOption::NoWrap);
    opcje.setTextDirection(Qt::LeftToRight);
    uklad.setTextOption(opcje);
    uklad.beginLayout();
    QTextLine linia = uklad.createLine();
    if (linia.isValid()) {
        linia.setLineWidth(0);
        linia.setPosition(QPointF(0, 0));
    }
    uklad.endLayout();
    const QList<QGlyphRun> przebiegi = uklad.glyphRuns();
    if (linia.isValid() && uklad.lineCount() == 1 && przebiegi.size() <= 1 &&
        (przebiegi.isEmpty() || przebiegi.first().rawFont() == FTwarz)) {
        n.Glify = true;
        if (!przebiegi.isEmpty()) {
            n.Indeksy = przebiegi.first().glyphIndexes();
            n.Pozycje = przebiegi.first().positions();
            for (QPointF& p : n.Pozycje) p.ry() -= linia.ascent();
        }
    }
    return n;
}

void QPainterCanvas::PiorePainera(const QColor& color) {
    if (FPioroMalarzaZnane && FPioroMalarza == color) return;
    FMalarz.setPen(color);
    FPioroMalarza = color;
    FPioroMalarzaZnane = true;
}

int QPainterCanvas::TextWidth(const QString& text) {
    return Zmierz(text).Szerokosc;
}

int QPainterCanvas::TextHeight(const QString&) {
    return FWysokoscKomorki;
}

void QPainterCanvas::TextOut(int x, int y, const QString& text) {
    Flush();
    const Napis& n = Zmierz(text);
    if (FPedzelPelny) Piksele(x, y, n.Szerokosc, FWysokoscKomorki, FPedzel);
    PiorePainera(FKolorTekstu);
    if (!FGlifyWolno || !n.Glify) {
        FMalarz.drawText(QPoint(x, y + FWznios), text);
        return;
    }
    if (n.Indeksy.isEmpty()) return;
    // One run for the canvas, pointed at the kept glyphs: nothing is copied.
    FGlify.setRawData(n.Indeksy.constData(), n.Pozycje.constData(), int(n.Indeksy.size()));
    FMalarz.drawGlyphRun(QPointF(x, qreal(y) + FWznios), FGlify);
}

void QPainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Flush();
    // Corners in either order, as the old call took them; an empty rectangle draws nothing.
    const qint64 l = std::min(x1, x2), r = std::max(x1, x2);
    const qint64 t = std::min(y1, y2), b = std::max(y1, y2);
    if (r - l < 1 || b - t < 1) return;
    if (FPedzelPelny && r - l > 2 && b - t > 2)
        Piksele(l + 1, t + 1, r - l - 2, b - t - 2, FPedzel);
    Piksele(l, t, r - l, 1, FPioro);
    Piksele(l, b - 1, r - l, 1, FPioro);
    Piksele(l, t, 1, b - t, FPioro);
    Piksele(r - 1, t, 1, b - t, FPioro);
}
