#pragma once
// The drawing surface the ruler paints on, with the semantics of the old GDI canvas
// the picture was designed for: client pixels, origin top-left, pen width 1.
#include <QString>

#include "platform/TColor.h"

class RulerCanvas {
public:
    virtual ~RulerCanvas() = default;

    // The window's background colour. A different colour asks for a repaint of the
    // whole window; the same colour again does nothing.
    virtual void SetWindowColor(TColor color) = 0;
    virtual void SetPenColor(TColor color) = 0;
    // Setting a brush colour also makes the brush solid.
    virtual void SetBrushColor(TColor color) = 0;
    virtual void SetBrushClear() = 0;
    virtual void SetFontColor(TColor color) = 0;

    virtual void MoveTo(int x, int y) = 0;
    // Draws from the current point up to, but not including, (x, y).
    virtual void LineTo(int x, int y) = 0;

    // Sum of the characters' advances; the font's full cell height (ascent + descent).
    virtual int TextWidth(const QString& text) = 0;
    virtual int TextHeight(const QString& text) = 0;
    // Top-left of the text cell at (x, y); with a solid brush the cell is filled first.
    virtual void TextOut(int x, int y, const QString& text) = 0;
    // Outline through (x1, y1) and (x2 - 1, y2 - 1), filled unless the brush is clear.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
};
