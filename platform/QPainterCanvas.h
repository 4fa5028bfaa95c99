#pragma once
// RulerCanvas over a QPainter, pixel for pixel as the old GDI canvas drew: aliased 1-pixel
// lines without their end point, outlines through (x2 - 1, y2 - 1), text cells filled with
// the brush before the text.
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <functional>
#include <utility>

#include "platform/RulerCanvas.h"

class QPainterCanvas final : public RulerCanvas {
public:
    // Paints through painter with font; SetWindowColor calls onWindowColor (may be empty).
    // The painter's state is restored when the canvas goes.
    QPainterCanvas(QPainter& painter, const QFont& font,
                   std::function<void(TColor)> onWindowColor = {});
    ~QPainterCanvas() override;
    QPainterCanvas(const QPainterCanvas&) = delete;
    QPainterCanvas& operator=(const QPainterCanvas&) = delete;

    void SetWindowColor(TColor color) override;
    void SetPenColor(TColor color) override;
    void SetBrushColor(TColor color) override;
    void SetBrushClear() override;
    void SetFontColor(TColor color) override;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;

    int TextWidth(const QString& text) override;
    int TextHeight(const QString& text) override;
    void TextOut(int x, int y, const QString& text) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;

private:
    void Piksele(qint64 x, qint64 y, qint64 w, qint64 h, const QColor& color);

    QPainter& painter_;
    QFontMetrics metrics_;
    int ascent_;
    int cellHeight_;
    std::function<void(TColor)> onWindowColor_;
    // A fresh GDI device context: black pen and text, solid white brush, current point 0,0.
    QColor pen_{Qt::black};
    QColor brush_{Qt::white};
    bool brushSolid_ = true;
    QColor fontColor_{Qt::black};
    QPoint current_{0, 0};
    QString lastText_;
    int lastWidth_ = 0;
};
