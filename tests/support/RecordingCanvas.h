#pragma once
// A RulerCanvas that draws nothing and writes down every call that changes the picture or
// the canvas state, one readable line each ("MoveTo(0,0)", "TextOut(2,14,\"0\")"), so a test
// can compare the exact sequence a paint produces. Text is measured with a fixed cell:
// charWidth per character, cellHeight high. Measuring calls are not recorded.
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "platform/RulerCanvas.h"

class RecordingCanvas final : public RulerCanvas {
public:
    explicit RecordingCanvas(int charWidth = 6, int cellHeight = 12)
        : charWidth_(charWidth), cellHeight_(cellHeight) {}

    QStringList calls;

    void SetWindowColor(TColor color) override { Zapisz("SetWindowColor", Kolor(color)); }
    void SetPenColor(TColor color) override { Zapisz("SetPenColor", Kolor(color)); }
    void SetBrushColor(TColor color) override { Zapisz("SetBrushColor", Kolor(color)); }
    void SetBrushClear() override { calls << QStringLiteral("SetBrushClear()"); }
    void SetFontColor(TColor color) override { Zapisz("SetFontColor", Kolor(color)); }

    void MoveTo(int x, int y) override { Zapisz("MoveTo", Liczby({x, y})); }
    void LineTo(int x, int y) override { Zapisz("LineTo", Liczby({x, y})); }

    int TextWidth(const QString& text) override { return charWidth_ * int(text.size()); }
    int TextHeight(const QString&) override { return cellHeight_; }
    void TextOut(int x, int y, const QString& text) override {
        Zapisz("TextOut", Liczby({x, y}) + QStringLiteral(",\"") + text + QLatin1Char('"'));
    }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        Zapisz("Rectangle", Liczby({x1, y1, x2, y2}));
    }

    // Only the calls whose name starts with prefix, e.g. "TextOut".
    QStringList Only(const QString& prefix) const {
        QStringList wynik;
        for (const QString& c : calls)
            if (c.startsWith(prefix + QLatin1Char('('))) wynik << c;
        return wynik;
    }

private:
    static QString Kolor(TColor color) {
        return QStringLiteral("0x") +
               QString::number(quint32(color), 16).toUpper().rightJustified(6, QLatin1Char('0'));
    }
    static QString Liczby(std::initializer_list<int> liczby) {
        QStringList s;
        for (int n : liczby) s << QString::number(n);
        return s.join(QLatin1Char(','));
    }
    void Zapisz(const char* name, const QString& args) {
        calls << QString::fromLatin1(name) + QLatin1Char('(') + args + QLatin1Char(')');
    }

    int charWidth_;
    int cellHeight_;
};
