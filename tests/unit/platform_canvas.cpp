// QPainterCanvas against the old canvas's pixel rules, on small images.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <functional>

#include "platform/QPainterCanvas.h"
#include "platform/WysokoscCzcionki.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

constexpr QRgb kTlo = 0x336699;

QFont Czcionka() {
    QFont f = CzcionkaZWysokosci("Times New Roman", 12);
    f.setStyleStrategy(QFont::NoAntialias);  // whole glyph pixels, so ink can be located
    return f;
}

// A 20x20 image of kTlo painted by `rysuj`; answers the set of pixels that changed.
struct Plotno {
    QImage img{20, 20, QImage::Format_RGB32};
    explicit Plotno(const std::function<void(QPainterCanvas&)>& rysuj,
                    const QFont& f = Czcionka()) {
        img.fill(kTlo);
        QPainter p(&img);
        QPainterCanvas c(p, f);
        rysuj(c);
    }
    QRgb At(int x, int y) const { return img.pixel(x, y) & 0xFFFFFF; }
    QSet<QPair<int, int>> Zmienione() const {
        QSet<QPair<int, int>> s;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (At(x, y) != kTlo) s.insert({x, y});
        return s;
    }
};

QSet<QPair<int, int>> Prostokat(int x1, int y1, int x2, int y2) {  // inclusive
    QSet<QPair<int, int>> s;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) s.insert({x, y});
    return s;
}

struct Linia {
    const char* nazwa;
    int x0, y0, x1, y1;
    QSet<QPair<int, int>> piksele;
    friend void PrintTo(const Linia& l, std::ostream* os) { *os << l.nazwa; }
};

class LineToPixels : public ::testing::TestWithParam<Linia> {};

TEST_P(LineToPixels, LeavesOutTheEndPoint) {
    const Linia& l = GetParam();
    const Plotno p([&](QPainterCanvas& c) {
        c.SetPenColor(clRed);
        c.MoveTo(l.x0, l.y0);
        c.LineTo(l.x1, l.y1);
    });
    EXPECT_EQ(p.Zmienione(), l.piksele);
    for (const auto& [x, y] : p.Zmienione()) EXPECT_EQ(p.At(x, y), 0xFF0000u);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, LineToPixels,
    ::testing::Values(Linia{"Right", 5, 5, 9, 5, Prostokat(5, 5, 8, 5)},
                      Linia{"Left", 5, 5, 1, 5, Prostokat(2, 5, 5, 5)},
                      Linia{"Down", 5, 5, 5, 9, Prostokat(5, 5, 5, 8)},
                      Linia{"Up", 5, 5, 5, 1, Prostokat(5, 2, 5, 5)},
                      Linia{"OnePixel", 5, 5, 6, 5, {{5, 5}}}, Linia{"ZeroLength", 5, 5, 5, 5, {}},
                      Linia{"Diagonal", 2, 2, 6, 6, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
                      Linia{"DiagonalBackwards", 6, 6, 2, 2, {{6, 6}, {5, 5}, {4, 4}, {3, 3}}},
                      Linia{"PastTheImage", -5, 3, 40, 3, Prostokat(0, 3, 19, 3)},
                      Linia{"FromTheEdgeOutwards", 3, 20, 3, 15, Prostokat(3, 16, 3, 19)}),
    [](const auto& info) { return std::string(info.param.nazwa); });

TEST(LineTo, SlantedOnePixelPerStep) {
    for (const QPoint koniec : {QPoint(15, 7), QPoint(7, 15), QPoint(1, 12), QPoint(13, 2)}) {
        const Plotno p([&](QPainterCanvas& c) {
            c.MoveTo(4, 4);
            c.LineTo(koniec.x(), koniec.y());
        });
        const QPoint d = koniec - QPoint(4, 4);
        const auto px = p.Zmienione();
        EXPECT_EQ(px.size(), std::max(std::abs(d.x()), std::abs(d.y())))
            << koniec.x() << "," << koniec.y();
        EXPECT_TRUE(px.contains({4, 4}));
        EXPECT_FALSE(px.contains({koniec.x(), koniec.y()}));
    }
}

TEST(LineTo, StartsAtTheCurrentPoint) {
    const Plotno p([](QPainterCanvas& c) {
        c.MoveTo(2, 2);
        c.LineTo(6, 2);
        c.LineTo(6, 6);  // continues from (6,2), which the first line left out
    });
    EXPECT_EQ(p.Zmienione(), Prostokat(2, 2, 5, 2) + Prostokat(6, 2, 6, 5));
}

TEST(Rectangle, OutlineToX2MinusOneAndFill) {
    for (const QRect r : {QRect(QPoint(2, 3), QPoint(8, 7)), QRect(QPoint(8, 7), QPoint(2, 3))}) {
        const Plotno pelny([&](QPainterCanvas& c) {
            c.SetPenColor(clBlack);
            c.SetBrushColor(clRed);
            c.Rectangle(r.left(), r.top(), r.right(), r.bottom());
        });
        EXPECT_EQ(pelny.Zmienione(), Prostokat(2, 3, 7, 6));
        EXPECT_EQ(pelny.At(2, 3), 0u);
        EXPECT_EQ(pelny.At(7, 6), 0u);
        EXPECT_EQ(pelny.At(4, 4), 0xFF0000u);
        EXPECT_EQ(pelny.At(6, 5), 0xFF0000u);
    }
    const Plotno pusty([](QPainterCanvas& c) {
        c.SetBrushColor(clRed);
        c.SetBrushClear();
        c.Rectangle(2, 3, 8, 7);
    });
    EXPECT_EQ(pusty.Zmienione(), Prostokat(2, 3, 7, 6) - Prostokat(3, 4, 6, 5));
    EXPECT_EQ(Plotno([](QPainterCanvas& c) { c.Rectangle(2, 3, 3, 7); }).Zmienione(),
              Prostokat(2, 3, 2, 6));
    EXPECT_TRUE(Plotno([](QPainterCanvas& c) { c.Rectangle(2, 3, 2, 7); }).Zmienione().isEmpty());
    // The whole image: the outermost rows and columns.
    EXPECT_EQ(Plotno([](QPainterCanvas& c) {
                  c.SetBrushClear();
                  c.Rectangle(0, 0, 20, 20);
              }).Zmienione(),
              Prostokat(0, 0, 19, 19) - Prostokat(1, 1, 18, 18));
}

TEST(Text, CellMeasures) {
    const QFont f = Czcionka();
    const QFontMetrics fm(f);
    QImage img(4, 4, QImage::Format_RGB32);
    QPainter p(&img);
    QPainterCanvas c(p, f);
    for (const QString& s : {QString(), QString("0"), QString("240"), QString("gÅ|")}) {
        EXPECT_EQ(c.TextHeight(s), 12) << s.toStdString();
        EXPECT_EQ(c.TextWidth(s), fm.horizontalAdvance(s)) << s.toStdString();
    }
    EXPECT_EQ(c.TextWidth("240"), 17);  // digits of Liberation Serif at 11 pixels: 5.5 each
}

TEST(Text, CellFilledWithTheBrush) {
    const QFont f = Czcionka();
    const QFontMetrics fm(f);
    const int w = fm.horizontalAdvance("10"), h = fm.ascent() + fm.descent();
    const Plotno p([](QPainterCanvas& c) {
        c.SetBrushColor(clWhite);
        c.SetFontColor(clBlue);
        c.TextOut(3, 4, "10");
    });
    EXPECT_EQ(p.Zmienione(), Prostokat(3, 4, 3 + w - 1, 4 + h - 1));
    int dol = -1, niebieskie = 0;
    for (const auto& [x, y] : p.Zmienione()) {
        const QRgb k = p.At(x, y);
        EXPECT_TRUE(k == 0xFFFFFFu || k == 0x0000FFu) << x << "," << y;
        if (k == 0x0000FFu) ++niebieskie, dol = std::max(dol, y);
    }
    EXPECT_GT(niebieskie, 0);
    EXPECT_EQ(dol, 4 + fm.ascent() - 1);  // the digits stand on the baseline at y + ascent
}

TEST(Text, ClearBrush) {
    const Plotno p([](QPainterCanvas& c) {
        c.SetBrushColor(clWhite);
        c.SetBrushClear();
        c.SetFontColor(clBlue);
        c.TextOut(3, 4, "10");
    });
    ASSERT_FALSE(p.Zmienione().isEmpty());
    for (const auto& [x, y] : p.Zmienione()) EXPECT_EQ(p.At(x, y), 0x0000FFu) << x << "," << y;
    // A colour set again makes the brush solid again.
    const Plotno znowu([](QPainterCanvas& c) {
        c.SetBrushClear();
        c.SetBrushColor(clWhite);
        c.TextOut(3, 4, "10");
    });
    EXPECT_EQ(znowu.At(3, 4), 0xFFFFFFu);
}

TEST(QPainterCanvas, WindowColour) {
    QImage img(4, 4, QImage::Format_RGB32);
    QPainter p(&img);
    QList<TColor> kolory;
    {
        QPainterCanvas c(p, Czcionka(), [&](TColor k) { kolory << k; });
        c.SetWindowColor(clJasnozolty);
        c.SetWindowColor(clBtnFace);
    }
    EXPECT_EQ(kolory, (QList<TColor>{clJasnozolty, clBtnFace}));
    QPainterCanvas bez(p, Czcionka());
    bez.SetWindowColor(clRed);  // no listener: nothing happens
}

TEST(QPainterCanvas, SystemColourAndPainterStateKept) {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(kTlo);
    QPainter p(&img);
    const QFont przed("DejaVu Sans", 30);
    p.setFont(przed);
    p.setPen(Qt::green);
    p.setRenderHint(QPainter::Antialiasing, true);
    {
        QPainterCanvas c(p, Czcionka());
        c.SetPenColor(clBtnFace);
        c.MoveTo(0, 0);
        c.LineTo(3, 0);
    }
    EXPECT_EQ(p.font(), przed);
    EXPECT_EQ(p.pen().color(), QColor(Qt::green));
    EXPECT_TRUE(p.testRenderHint(QPainter::Antialiasing));
    p.end();
    EXPECT_EQ(img.pixel(1, 0) & 0xFFFFFF, KolorRGB(clBtnFace).rgb() & 0xFFFFFF);
}

}  // namespace
