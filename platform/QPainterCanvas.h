#pragma once
// RulerCanvas over a QPainter, pixel for pixel as the old GDI canvas drew: aliased 1-pixel
// lines without their end point, outlines through (x2 - 1, y2 - 1), text cells filled with
// the brush before the text.
//
// A ruler is thousands of one-pixel ticks, so lines are held back and drawn together, the
// touching ones merged, when anything else is drawn, the pen colour changes or the canvas
// goes. Shaped numbers are kept between paints (PamiecNapisow), so each is laid out once.
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPoint>
#include <QRawFont>
#include <QRect>
#include <QString>
#include <QVarLengthArray>
#include <functional>

#include "platform/PamiecNapisow.h"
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

    // Draws the lines held back. Call it before painting through the painter directly
    // while the canvas lives.
    void Flush();

private:
    using Napis = PamiecNapisow::Napis;

    void Piksele(qint64 x, qint64 y, qint64 w, qint64 h, const QColor& color);
    void Kreska(qint64 x, qint64 y, qint64 w, qint64 h);
    const Napis& Zmierz(const QString& text);
    Napis Uloz(const QString& text) const;
    void PiorePainera(const QColor& color);

    QPainter& FMalarz;
    QFontMetrics FMetryka;
    int FWznios;
    int FWysokoscKomorki;
    std::function<void(TColor)> FPrzyKolorzeOkna;
    // A fresh GDI device context: black pen and text, solid white brush, current point 0,0.
    QColor FPioro{Qt::black};
    QColor FPedzel{Qt::white};
    bool FPedzelPelny = true;
    QColor FKolorTekstu{Qt::black};
    QPoint FBiezacy{0, 0};
    // Lines not drawn yet, all in FKolorKresek, in the order they were drawn.
    QVarLengthArray<QRect, 64> FKreski;
    QColor FKolorKresek;
    bool FPioroZmienione = false;
    // What the painter's pen is, so the text colour is set only when it changes.
    QColor FPioroMalarza;
    bool FPioroMalarzaZnane = false;
    // The font's own face, whose glyphs draw the plain text kept; unless FGlifyWolno, all
    // text goes through drawText.
    QRawFont FTwarz;
    QGlyphRun FGlify;
    bool FGlifyWolno = false;
    // Measured and shaped text in this painter's font, kept for the canvases to come.
    PamiecNapisow FPamiec;
};
