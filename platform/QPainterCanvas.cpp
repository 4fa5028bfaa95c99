#include "platform/QPainterCanvas.h"

#include <QRect>
#include <algorithm>
#include <cstdlib>

namespace {

// Sets the painter up for exact pixels and hands back the metrics of the font it will use.
QFontMetrics Przygotuj(QPainter& painter, const QFont& font) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(font);
    return painter.fontMetrics();
}

}  // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter, const QFont& font,
                               std::function<void(TColor)> onWindowColor)
    : painter_(painter),
      metrics_(Przygotuj(painter, font)),
      ascent_(metrics_.ascent()),
      cellHeight_(metrics_.ascent() + metrics_.descent()),
      onWindowColor_(std::move(onWindowColor)) {}

QPainterCanvas::~QPainterCanvas() {
    painter_.restore();
}

void QPainterCanvas::SetWindowColor(TColor color) {
    if (onWindowColor_) onWindowColor_(color);
}

void QPainterCanvas::SetPenColor(TColor color) {
    pen_ = KolorRGB(color);
}

void QPainterCanvas::SetBrushColor(TColor color) {
    brush_ = KolorRGB(color);
    brushSolid_ = true;
}

void QPainterCanvas::SetBrushClear() {
    brushSolid_ = false;
}

void QPainterCanvas::SetFontColor(TColor color) {
    fontColor_ = KolorRGB(color);
}

void QPainterCanvas::MoveTo(int x, int y) {
    current_ = QPoint(x, y);
}

// Fills the pixels [x, x + w) x [y, y + h). Coordinates far off any device are cut to a
// range QRect can hold; the painter clips the rest.
void QPainterCanvas::Piksele(qint64 x, qint64 y, qint64 w, qint64 h, const QColor& color) {
    constexpr qint64 kZasieg = qint64(1) << 28;
    const qint64 x1 = std::max(x, -kZasieg), y1 = std::max(y, -kZasieg);
    const qint64 x2 = std::min(x + w, kZasieg), y2 = std::min(y + h, kZasieg);
    if (x2 <= x1 || y2 <= y1) return;
    painter_.fillRect(QRect(int(x1), int(y1), int(x2 - x1), int(y2 - y1)), color);
}

void QPainterCanvas::LineTo(int x, int y) {
    const qint64 x0 = current_.x(), y0 = current_.y();
    current_ = QPoint(x, y);
    // The ruler draws only straight ticks and frames: one fill each, end point left out.
    if (y0 == y) {
        if (x > x0) Piksele(x0, y, x - x0, 1, pen_);
        if (x < x0) Piksele(qint64(x) + 1, y, x0 - x, 1, pen_);
        return;
    }
    if (x0 == x) {
        if (y > y0) Piksele(x, y0, 1, y - y0, pen_);
        if (y < y0) Piksele(x, qint64(y) + 1, 1, y0 - y, pen_);
        return;
    }
    // Any other line: Bresenham, stopping before the end point.
    const qint64 dx = std::llabs(x - x0), dy = -std::llabs(y - y0);
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    qint64 err = dx + dy;
    qint64 px = x0, py = y0;
    while (px != x || py != y) {
        Piksele(px, py, 1, 1, pen_);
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

int QPainterCanvas::TextWidth(const QString& text) {
    // A number is measured to place it and again to fill its cell: remember the last one.
    if (text != lastText_) {
        lastText_ = text;
        lastWidth_ = metrics_.horizontalAdvance(text);
    }
    return lastWidth_;
}

int QPainterCanvas::TextHeight(const QString&) {
    return cellHeight_;
}

void QPainterCanvas::TextOut(int x, int y, const QString& text) {
    if (brushSolid_) Piksele(x, y, TextWidth(text), cellHeight_, brush_);
    painter_.setPen(fontColor_);
    painter_.drawText(QPoint(x, y + ascent_), text);
}

void QPainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    // Corners in either order, as the old call took them; an empty rectangle draws nothing.
    const qint64 l = std::min(x1, x2), r = std::max(x1, x2);
    const qint64 t = std::min(y1, y2), b = std::max(y1, y2);
    if (r - l < 1 || b - t < 1) return;
    if (brushSolid_ && r - l > 2 && b - t > 2) Piksele(l + 1, t + 1, r - l - 2, b - t - 2, brush_);
    Piksele(l, t, r - l, 1, pen_);
    Piksele(l, b - 1, r - l, 1, pen_);
    Piksele(l, t, 1, b - t, pen_);
    Piksele(r - 1, t, 1, b - t, pen_);
}
