// QPainterCanvas holds lines back to draw them together and keeps shaped text between
// paints. A plain canvas that draws every call at once, as the first one did, must give
// the very same pixels for any sequence of calls.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTransform>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "platform/QPainterCanvas.h"
#include "platform/WysokoscCzcionki.h"

namespace {

// Every call straight to the painter: one fill per line or pixel, drawText for text.
class Wzorzec final : public RulerCanvas {
public:
    Wzorzec(QPainter& p, const QFont& font) : p_(p) {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setBrush(Qt::NoBrush);
        p_.setFont(font);
        QFontMetrics fm = p_.fontMetrics();
        fm_ = std::make_unique<QFontMetrics>(fm);
    }
    ~Wzorzec() override { p_.restore(); }

    void SetWindowColor(TColor) override {}
    void SetPenColor(TColor c) override { pen_ = KolorRGB(c); }
    void SetBrushColor(TColor c) override { brush_ = KolorRGB(c), solid_ = true; }
    void SetBrushClear() override { solid_ = false; }
    void SetFontColor(TColor c) override { font_ = KolorRGB(c); }
    void MoveTo(int x, int y) override { cur_ = QPoint(x, y); }
    void LineTo(int x, int y) override {
        const QPoint a = cur_;
        cur_ = QPoint(x, y);
        // Bresenham for every direction, end point left out: axis-aligned lines included.
        const int dx = std::abs(x - a.x()), dy = -std::abs(y - a.y());
        const int sx = a.x() < x ? 1 : -1, sy = a.y() < y ? 1 : -1;
        int err = dx + dy, px = a.x(), py = a.y();
        while (px != x || py != y) {
            p_.fillRect(QRect(px, py, 1, 1), pen_);
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, px += sx;
            if (e2 <= dx) err += dx, py += sy;
        }
    }
    int TextWidth(const QString& t) override { return fm_->horizontalAdvance(t); }
    int TextHeight(const QString&) override { return fm_->ascent() + fm_->descent(); }
    void TextOut(int x, int y, const QString& t) override {
        if (solid_) p_.fillRect(QRect(x, y, TextWidth(t), TextHeight(t)), brush_);
        p_.setPen(font_);
        p_.drawText(QPoint(x, y + fm_->ascent()), t);
    }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        const int l = std::min(x1, x2), r = std::max(x1, x2);
        const int t = std::min(y1, y2), b = std::max(y1, y2);
        if (r - l < 1 || b - t < 1) return;
        if (solid_ && r - l > 2 && b - t > 2)
            p_.fillRect(QRect(l + 1, t + 1, r - l - 2, b - t - 2), brush_);
        for (const QRect& k : {QRect(l, t, r - l, 1), QRect(l, b - 1, r - l, 1),
                               QRect(l, t, 1, b - t), QRect(r - 1, t, 1, b - t)})
            p_.fillRect(k, pen_);
    }

private:
    QPainter& p_;
    std::unique_ptr<QFontMetrics> fm_;
    QColor pen_{Qt::black}, brush_{Qt::white}, font_{Qt::black};
    bool solid_ = true;
    QPoint cur_{0, 0};
};

constexpr int kW = 64, kH = 44;

// One call on a canvas, with a name for the failure message. Measuring calls record what
// they answered.
struct Wywolanie {
    QString opis;
    std::function<void(RulerCanvas&, QStringList&)> wykonaj;
};
using Scenariusz = std::vector<std::vector<Wywolanie>>;  // one list per canvas in a row

const QStringList kTeksty = {"0",
                             "5",
                             "20",
                             "240",
                             "1000",
                             "-35",
                             "ab c",
                             "gÅ|",
                             "",
                             " ",
                             "W.W",
                             "x\ty",
                             "\u05D0\u05D1 12",
                             "Mix 7",
                             "ffi",
                             "2\n3"};

// Random calls as a ruler makes them and worse: runs of ticks at every spacing and in
// every direction, chains, slants, colours changing or set again, text and frames among
// the lines, coordinates off the image.
std::vector<Wywolanie> Losowe(std::mt19937& g, int ile) {
    const auto los = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    const TColor kolory[] = {clBlack, clRed, clBlue, 0x00FF00, clBtnFace, clJasnozolty};
    const auto kolor = [&] { return kolory[los(0, 5)]; };
    std::vector<Wywolanie> w;
    const auto move = [&](int x, int y) {
        w.push_back({QStringLiteral("MoveTo(%1,%2)").arg(x).arg(y),
                     [=](RulerCanvas& c, QStringList&) { c.MoveTo(x, y); }});
    };
    const auto line = [&](int x, int y) {
        w.push_back({QStringLiteral("LineTo(%1,%2)").arg(x).arg(y),
                     [=](RulerCanvas& c, QStringList&) { c.LineTo(x, y); }});
    };
    while (int(w.size()) < ile) {
        const int r = los(0, 99);
        if (r < 30) {  // a run of ticks
            const bool pionowe = los(0, 1);
            const int krok = std::vector<int>{1, 1, 1, -1, 2, 3, 0}[los(0, 6)];
            const int n = los(1, 12), a0 = los(-6, 70), b0 = los(-6, 50), b1 = los(-6, 50);
            for (int i = 0; i < n; ++i) {
                const int a = a0 + i * krok;
                if (pionowe)
                    move(a, b0), line(a, b1);
                else
                    move(b0, a), line(b1, a);
            }
        } else if (r < 45) {  // a chain from the current point
            for (int i = los(1, 4); i > 0; --i) {
                if (los(0, 1))
                    line(los(-6, 70), los(-6, 50));
                else if (los(0, 1))
                    move(los(-6, 70), los(-6, 50));
                else
                    line(los(-6, 70), los(-6, 50));
            }
        } else if (r < 52) {  // straight on along a row or column, or back over itself
            const bool pionowo = los(0, 1);
            const int a = los(-4, 60), b = los(-4, 40);
            int k = los(-6, 60);
            pionowo ? move(b, a) : move(a, b);
            for (int i = los(1, 4); i > 0; --i) {
                pionowo ? line(b, k) : line(k, b);
                k += los(-12, 12);
            }
        } else if (r < 62) {
            const TColor k = kolor();
            w.push_back({QStringLiteral("SetPenColor(%1)").arg(k, 0, 16),
                         [=](RulerCanvas& c, QStringList&) { c.SetPenColor(k); }});
        } else if (r < 67) {
            const int v = los(0, 2);
            const TColor k = kolor();
            w.push_back({QStringLiteral("Brush/Font(%1,%2)").arg(v).arg(k, 0, 16),
                         [=](RulerCanvas& c, QStringList&) {
                             if (v == 0) c.SetBrushColor(k);
                             if (v == 1) c.SetBrushClear();
                             if (v == 2) c.SetFontColor(k);
                         }});
        } else if (r < 85) {
            const int x = los(-10, 60), y = los(-10, 40);
            const QString t = kTeksty[los(0, int(kTeksty.size()) - 1)];
            w.push_back({QStringLiteral("TextOut(%1,%2,\"%3\")").arg(x).arg(y).arg(t),
                         [=](RulerCanvas& c, QStringList& m) {
                             m << QString::number(c.TextWidth(t))
                               << QString::number(c.TextHeight(t));
                             c.TextOut(x, y, t);
                         }});
        } else if (r < 92) {
            const int x1 = los(-5, 68), y1 = los(-5, 48), x2 = los(-5, 68), y2 = los(-5, 48);
            w.push_back({QStringLiteral("Rectangle(%1,%2,%3,%4)").arg(x1).arg(y1).arg(x2).arg(y2),
                         [=](RulerCanvas& c, QStringList&) { c.Rectangle(x1, y1, x2, y2); }});
        } else {
            move(los(-6, 70), los(-6, 50));
        }
    }
    return w;
}

// The ruler's own pattern: fine and coarse ticks from both edges, numbers over them, the
// frame last; along x or y.
std::vector<Wywolanie> Linijka(bool pozioma, int d1, int d2, int liczby) {
    std::vector<Wywolanie> w;
    w.push_back({"linijka", [=](RulerCanvas& c, QStringList& m) {
                     const int L = pozioma ? kW : kH, T = pozioma ? kH : kW;
                     const auto kreska = [&](int a, int b0, int b1) {
                         if (pozioma)
                             c.MoveTo(a, b0), c.LineTo(a, b1);
                         else
                             c.MoveTo(b0, a), c.LineTo(b1, a);
                     };
                     c.SetBrushColor(clJasnozolty);
                     c.SetPenColor(clBlack);
                     for (int a = 0; a <= L; a += d1) kreska(a, 0, 7), kreska(a, T, T - 7);
                     c.SetPenColor(clRed);
                     for (int a = 0; a <= L; a += d2) kreska(a, 0, 15), kreska(a, T, T - 15);
                     c.SetFontColor(clBlue);
                     for (int a = 0; a <= L; a += liczby) {
                         const QString s = QString::number(a);
                         m << QString::number(c.TextWidth(s));
                         if (pozioma)
                             c.TextOut(a - c.TextWidth(s) / 2, T / 2 - c.TextHeight(s) / 2, s);
                         else
                             c.TextOut(T / 2 - c.TextWidth(s) / 2, a - c.TextHeight(s) / 2, s);
                     }
                     c.SetBrushClear();
                     c.SetPenColor(clBlack);
                     c.Rectangle(0, 0, kW, kH);
                 }});
    return w;
}

struct Ustawienie {
    const char* nazwa;
    std::function<QFont()> czcionka;
    QImage::Format format = QImage::Format_RGB32;
    std::function<void(QPainter&)> malarz = {};  // the caller's painter state
    friend void PrintTo(const Ustawienie& u, std::ostream* os) { *os << u.nazwa; }
};

// Runs the scenario through a canvas of type C, one canvas after another on one painter.
template <typename C>
QImage Namaluj(const Ustawienie& u, const Scenariusz& s, QStringList& miary) {
    QImage img(kW, kH, u.format);
    img.fill(QColor(0x40, 0x50, 0x60));
    QPainter p(&img);
    if (u.malarz) u.malarz(p);
    const QFont f = u.czcionka();
    for (const auto& lista : s) {
        C c(p, f);
        for (const Wywolanie& w : lista) w.wykonaj(c, miary);
    }
    p.end();
    return img;
}

QString Roznice(const QImage& a, const QImage& b) {
    QStringList r;
    for (int y = 0; y < a.height() && r.size() < 8; ++y)
        for (int x = 0; x < a.width() && r.size() < 8; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                r << QStringLiteral("(%1,%2) %3 zamiast %4")
                         .arg(x)
                         .arg(y)
                         .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'))
                         .arg(b.pixel(x, y), 8, 16, QLatin1Char('0'));
    return r.join(QStringLiteral("; "));
}

void Porownaj(const Ustawienie& u, const Scenariusz& s, const std::string& co) {
    QStringList miary, miaryWzorca;
    const QImage img = Namaluj<QPainterCanvas>(u, s, miary);
    const QImage wzor = Namaluj<Wzorzec>(u, s, miaryWzorca);
    EXPECT_EQ(miary, miaryWzorca) << co;
    if (img == wzor) return;
    QStringList wywolania;
    for (const auto& lista : s) {
        wywolania << QStringLiteral("--- canvas");
        for (const Wywolanie& w : lista) wywolania << w.opis;
    }
    ADD_FAILURE() << co << ": " << Roznice(img, wzor).toStdString() << "\n"
                  << wywolania.join('\n').toStdString();
}

class BatchedMatchesDirect : public ::testing::TestWithParam<Ustawienie> {};

TEST_P(BatchedMatchesDirect, RandomCalls) {
    for (unsigned ziarno = 1; ziarno <= 150; ++ziarno) {
        std::mt19937 g(ziarno);
        Scenariusz s;
        // Several canvases in a row: later ones find the text shaped by earlier ones.
        for (int i = 1 + int(ziarno % 3); i > 0; --i) s.push_back(Losowe(g, 40));
        Porownaj(GetParam(), s, "ziarno " + std::to_string(ziarno));
        if (HasFailure()) return;
    }
}

TEST_P(BatchedMatchesDirect, Rulers) {
    for (const bool pozioma : {true, false})
        for (const auto& [d1, d2, liczby] : {std::tuple{1, 5, 20}, std::tuple{2, 10, 20},
                                             std::tuple{1, 2, 7}, std::tuple{3, 1, 11}}) {
            const auto l = Linijka(pozioma, d1, d2, liczby);
            Porownaj(GetParam(), {l, l},
                     "linijka " + std::to_string(d1) + "/" + std::to_string(d2) + "/" +
                         std::to_string(liczby));
        }
}

QFont Czcionka(const QString& face, int height, const std::function<void(QFont&)>& zmien = {}) {
    QFont f = CzcionkaZWysokosci(face, height);
    if (zmien) zmien(f);
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Painters, BatchedMatchesDirect,
    ::testing::Values(
        Ustawienie{"Default", [] { return Czcionka("Times New Roman", 12); }},
        Ustawienie{"NoAntialiasing",
                   [] {
                       return Czcionka("Times New Roman", 12,
                                       [](QFont& f) { f.setStyleStrategy(QFont::NoAntialias); });
                   }},
        Ustawienie{"LargeBoldItalic",
                   [] {
                       return Czcionka("DejaVu Sans", 19, [](QFont& f) {
                           f.setBold(true);
                           f.setItalic(true);
                       });
                   },
                   QImage::Format_ARGB32_Premultiplied},
        Ustawienie{"Underlined",
                   [] {
                       return Czcionka("Times New Roman", 12, [](QFont& f) {
                           f.setUnderline(true);
                           f.setStrikeOut(true);
                       });
                   }},
        Ustawienie{"LetterSpaced",
                   [] {
                       return Czcionka("DejaVu Sans", -9, [](QFont& f) {
                           f.setLetterSpacing(QFont::AbsoluteSpacing, 1.3);
                           f.setKerning(false);
                       });
                   }},
        Ustawienie{"Translated", [] { return Czcionka("Times New Roman", 12); },
                   QImage::Format_RGB32, [](QPainter& p) { p.translate(3, -2); }},
        Ustawienie{"ScaleTwo", [] { return Czcionka("Times New Roman", 12); }, QImage::Format_RGB32,
                   [](QPainter& p) { p.scale(2, 2); }},
        Ustawienie{"ScaleOneAndAHalf", [] { return Czcionka("Times New Roman", 12); },
                   QImage::Format_RGB32, [](QPainter& p) { p.scale(1.5, 1.5); }},
        Ustawienie{"RightToLeft", [] { return Czcionka("Times New Roman", 12); },
                   QImage::Format_RGB32,
                   [](QPainter& p) { p.setLayoutDirection(Qt::RightToLeft); }},
        // Lines drawn twice must still blend twice, and each pixel of a line once.
        Ustawienie{"HalfTransparent", [] { return Czcionka("Times New Roman", 12); },
                   QImage::Format_ARGB32_Premultiplied, [](QPainter& p) { p.setOpacity(0.5); }},
        Ustawienie{
            "Xor", [] { return Czcionka("Times New Roman", 12); }, QImage::Format_RGB32,
            [](QPainter& p) { p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); }}),
    [](const auto& info) { return std::string(info.param.nazwa); });

// Lines still held back are drawn before the painter is handed back, and Flush draws them
// for a caller about to paint on its own.
TEST(QPainterCanvasBatches, FlushAndEnd) {
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    {
        QPainterCanvas c(p, CzcionkaZWysokosci("Times New Roman", 12));
        c.SetPenColor(clRed);
        c.MoveTo(0, 0);
        c.LineTo(4, 0);
        c.MoveTo(0, 1);
        c.LineTo(4, 1);
        c.Flush();
        p.fillRect(QRect(1, 0, 1, 2), Qt::blue);  // over the lines, not under them
        c.MoveTo(0, 2);
        c.LineTo(3, 2);
    }
    p.end();
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(1, 0), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(3, 2), qRgb(255, 255, 255));
}

}  // namespace
