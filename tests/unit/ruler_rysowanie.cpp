// The ruler's painting: the exact call sequence on a recording canvas, the loop bounds, and
// rendered pictures checked pixel by pixel against what the ruler must look like.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <climits>
#include <functional>

#include "platform/QPainterCanvas.h"
#include "platform/WysokoscCzcionki.h"
#include "ruler/core/RysowanieLinijki.h"
#include "support/DomyslnaLinijka.h"
#include "support/RecordingCanvas.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

QFont CzcionkaDomyslna() {
    return CzcionkaZWysokosci(QStringLiteral("Times New Roman"), 12);
}

// ---------------------------------------------------------------------------------------
// Call sequence

TEST(RysujLinijkeCalls, HorizontalBothEdges) {
    StanLinijki s;
    s.Linijka.Pozioma = true;
    s.Linijka.PierwszaSkala = s.Linijka.DrugaSkala = true;
    s.FOdleglosc1 = 5;
    s.FDlugosc1 = 2;
    s.FOdleglosc2 = 10;
    s.FDlugosc2 = 3;
    s.FOdlegloscLiczb = 5;
    s.Wyglad.Kolor1 = 1, s.Wyglad.Kolor2 = 2, s.Wyglad.KolorLiczb = 3, s.Wyglad.KolorTla = 0xA6FFFF,
    s.Wyglad.KolorRamki = 4;
    RecordingCanvas canvas(2, 4);
    RysujLinijke(canvas, s, 12, 8);
    const QStringList oczekiwane = {"SetWindowColor(0xA6FFFF)",
                                    "SetBrushColor(0xA6FFFF)",
                                    "SetPenColor(0x000001)",
                                    "MoveTo(0,0)",
                                    "LineTo(0,2)",
                                    "MoveTo(5,0)",
                                    "LineTo(5,2)",
                                    "MoveTo(10,0)",
                                    "LineTo(10,2)",
                                    "MoveTo(0,8)",
                                    "LineTo(0,6)",
                                    "MoveTo(5,8)",
                                    "LineTo(5,6)",
                                    "MoveTo(10,8)",
                                    "LineTo(10,6)",
                                    "SetPenColor(0x000002)",
                                    "MoveTo(0,0)",
                                    "LineTo(0,3)",
                                    "MoveTo(10,0)",
                                    "LineTo(10,3)",
                                    "MoveTo(0,8)",
                                    "LineTo(0,5)",
                                    "MoveTo(10,8)",
                                    "LineTo(10,5)",
                                    "SetFontColor(0x000003)",
                                    "TextOut(2,2,\"0\")",
                                    "TextOut(4,2,\"5\")",
                                    "TextOut(8,2,\"10\")",
                                    "SetBrushClear()",
                                    "SetPenColor(0x000004)",
                                    "Rectangle(0,0,12,8)"};
    EXPECT_EQ(canvas.calls, oczekiwane);
}

TEST(RysujLinijkeCalls, VerticalSecondEdge) {
    StanLinijki s;
    s.Linijka.Pozioma = false;
    s.Linijka.PierwszaSkala = false;
    s.Linijka.DrugaSkala = true;
    s.FOdleglosc1 = 5;
    s.FDlugosc1 = 2;
    s.FOdleglosc2 = 10;
    s.FDlugosc2 = 3;
    s.FOdlegloscLiczb = 5;
    s.Wyglad.Kolor1 = 1, s.Wyglad.Kolor2 = 2, s.Wyglad.KolorLiczb = 3, s.Wyglad.KolorTla = 0xA6FFFF,
    s.Wyglad.KolorRamki = 4;
    RecordingCanvas canvas(2, 4);
    RysujLinijke(canvas, s, 9, 12);
    const QStringList oczekiwane = {
        "SetWindowColor(0xA6FFFF)", "SetBrushColor(0xA6FFFF)", "SetPenColor(0x000001)",
        "MoveTo(9,0)", "LineTo(7,0)", "MoveTo(9,5)", "LineTo(7,5)", "MoveTo(9,10)", "LineTo(7,10)",
        "SetPenColor(0x000002)", "MoveTo(9,0)", "LineTo(6,0)", "MoveTo(9,10)", "LineTo(6,10)",
        "SetFontColor(0x000003)",
        // c = 9 div 2 = 4; "0" sits at the top, the others are centred on their y.
        "TextOut(3,0,\"0\")", "TextOut(3,3,\"5\")", "TextOut(2,8,\"10\")", "SetBrushClear()",
        "SetPenColor(0x000004)", "Rectangle(0,0,9,12)"};
    EXPECT_EQ(canvas.calls, oczekiwane);
}

// Loop bounds: ticks from 0 to the last multiple not above the length, division truncating
// toward zero; numbers from the first multiple on, only while m >= 1.
struct Petla {
    const char* nazwa;
    int dlugosc;
    int odstep;
    QList<int> kreski;   // tick positions of the fine loop
    QStringList liczby;  // numbers after "0"
    friend void PrintTo(const Petla& p, std::ostream* os) { *os << p.nazwa; }
};

class RysujLinijkeLoops : public ::testing::TestWithParam<Petla> {};

TEST_P(RysujLinijkeLoops, TickAndNumberPositions) {
    const Petla& p = GetParam();
    for (bool pozioma : {true, false}) {
        SCOPED_TRACE(pozioma ? "pozioma" : "pionowa");
        StanLinijki s = DomyslnaLinijka(pozioma);
        s.FOdleglosc1 = p.odstep;
        s.FOdleglosc2 = 0;  // coarse loop off, so every MoveTo belongs to the fine one
        s.FOdlegloscLiczb = p.odstep;
        RecordingCanvas canvas;
        const int W = pozioma ? p.dlugosc : 40, H = pozioma ? 40 : p.dlugosc;
        RysujLinijke(canvas, s, W, H);
        QStringList kreski;
        for (int k : p.kreski)
            kreski << (pozioma ? QStringLiteral("MoveTo(%1,0)") : QStringLiteral("MoveTo(0,%1)"))
                          .arg(k);
        EXPECT_EQ(canvas.Only("MoveTo"), kreski);
        QStringList liczby;
        for (const QString& l : canvas.Only("TextOut")) liczby << l.section('"', 1, 1);
        ASSERT_FALSE(liczby.isEmpty());
        EXPECT_EQ(liczby.first(), "0");
        EXPECT_EQ(liczby.mid(1), p.liczby);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spacings, RysujLinijkeLoops,
    ::testing::Values(
        Petla{"Multiple", 60, 20, {0, 20, 40, 60}, {"20", "40", "60"}},
        Petla{"Remainder",
              255,
              20,
              {0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240},
              {"20", "40", "60", "80", "100", "120", "140", "160", "180", "200", "220", "240"}},
        Petla{"LongerThanTheLength", 250, 300, {0}, {}}, Petla{"NegativeShorter", 250, -3, {}, {}},
        Petla{"NegativeEqual", 7, -7, {}, {}}, Petla{"NegativeLonger", 7, -8, {0}, {}},
        Petla{"Zero", 250, 0, {}, {}}),
    [](const auto& info) { return std::string(info.param.nazwa); });

// Numbers that would overlap the one before: left out, the next that fits drawn.
struct Nakladanie {
    const char* nazwa;
    bool pozioma;
    int dlugosc, odstep, szerokoscZnaku;
    QStringList ostatnie;  // the last numbers drawn, in order
    int ile;               // how many numbers are drawn after "0"
    friend void PrintTo(const Nakladanie& p, std::ostream* os) { *os << p.nazwa; }
};

class RysujLinijkeOverlap : public ::testing::TestWithParam<Nakladanie> {};

TEST_P(RysujLinijkeOverlap, NoNumberCoversTheOneBefore) {
    const Nakladanie& p = GetParam();
    StanLinijki s = DomyslnaLinijka(p.pozioma);
    s.FOdlegloscLiczb = p.odstep;
    RecordingCanvas canvas(p.szerokoscZnaku, 12);
    RysujLinijke(canvas, s, p.pozioma ? p.dlugosc : 40, p.pozioma ? 40 : p.dlugosc);
    QStringList liczby;
    QList<int> poczatki;
    for (const QString& l : canvas.Only("TextOut").mid(1)) {
        liczby << l.section('"', 1, 1);
        poczatki << l.section('(', 1).section(',', p.pozioma ? 0 : 1, p.pozioma ? 0 : 1).toInt();
    }
    ASSERT_EQ(liczby.size(), p.ile);
    EXPECT_EQ(liczby.mid(liczby.size() - p.ostatnie.size()), p.ostatnie);
    // Every cell starts at or after the end of the one before, and a number left out would
    // have started inside the cell before it.
    const auto dlugoscKomorki = [&](const QString& t) {
        return p.pozioma ? p.szerokoscZnaku * int(t.size()) : 12;
    };
    for (int k = 1; k < liczby.size(); ++k)
        EXPECT_GE(poczatki[k], poczatki[k - 1] + dlugoscKomorki(liczby[k - 1]))
            << liczby[k].toStdString();
    for (int k = 1; k < liczby.size(); ++k)
        for (int v = liczby[k - 1].toInt() + p.odstep; v < liczby[k].toInt(); v += p.odstep) {
            const QString t = QString::number(v);
            EXPECT_LT(v - dlugoscKomorki(t) / 2, poczatki[k - 1] + dlugoscKomorki(liczby[k - 1]))
                << t.toStdString() << " was left out but fits";
        }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, RysujLinijkeOverlap,
    ::testing::Values(
        // Three digits fit the default spacing (18 of 20 pixels): all drawn, as always.
        Nakladanie{"ThreeDigitsFit", true, 999, 20, 6, {"940", "960", "980"}, 49},
        // Four do not (24 pixels): from 1000 on every other one.
        Nakladanie{"FourDigitsEveryOther", true, 1100, 20, 6, {"980", "1020", "1060", "1100"}, 52},
        Nakladanie{"DockedOn1920", true, 1920, 20, 6, {"1820", "1860", "1900"}, 72},
        // Spacing 1 with wide digits: only a few, each clear of the one before.
        Nakladanie{"Spacing1WideDigits",
                   true,
                   3000,
                   1,
                   128,
                   {"1", "257", "641", "1089", "1601", "2113", "2625"},
                   7},
        // Upright the cells are one font high whatever the number.
        Nakladanie{"UprightFit", false, 3000, 20, 6, {"2960", "2980", "3000"}, 150},
        Nakladanie{
            "UprightSpacing5", false, 100, 5, 6, {"5", "20", "35", "50", "65", "80", "95"}, 7}),
    [](const auto& info) { return std::string(info.param.nazwa); });

// ---------------------------------------------------------------------------------------
// Pictures

QRgb Rgb(TColor c) {
    return KolorRGB(c).rgb() & 0xFFFFFF;
}
QRgb Piksel(const QImage& img, int x, int y) {
    return img.pixel(x, y) & 0xFFFFFF;
}

int Odleglosc(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// The ruler painted over a background the window system filled with `stare`: the old
// window colour on the first paint after a change, Wyglad.KolorTla otherwise.
QImage Namaluj(const StanLinijki& s, const QFont& font, int W, int H, QRgb stare) {
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(stare);
    QPainter painter(&img);
    {
        QPainterCanvas canvas(painter, font);
        RysujLinijke(canvas, s, W, H);
    }
    return img;
}

struct Komorka {
    QRect rect;
    QString tekst;
};

// Where each number's text cell must lie: "0" 2 pixels in (horizontal) or at the top
// (vertical), the others centred on their position; all centred across the ruler.
QList<Komorka> Komorki(const StanLinijki& s, const QFont& font, int W, int H) {
    const QFontMetrics fm(font);
    const int h = fm.ascent() + fm.descent();
    const auto w = [&](const QString& t) { return fm.horizontalAdvance(t); };
    QList<Komorka> wynik;
    const int L = s.Linijka.Pozioma ? W : H;
    const int m = s.FOdlegloscLiczb == 0 ? 0 : L / s.FOdlegloscLiczb;
    if (s.Linijka.Pozioma) {
        wynik.append({QRect(2, H / 2 - h / 2, w("0"), h), "0"});
    } else {
        wynik.append({QRect(W / 2 - w("0") / 2, 0, w("0"), h), "0"});
    }
    for (int i = 1; i <= m; ++i) {
        const int p = i * s.FOdlegloscLiczb;
        const QString t = QString::number(p);
        if (s.Linijka.Pozioma)
            wynik.append({QRect(p - w(t) / 2, H / 2 - h / 2, w(t), h), t});
        else
            wynik.append({QRect(W / 2 - w(t) / 2, p - h / 2, w(t), h), t});
    }
    return wynik;
}

// Whether pixel (a along, b across) belongs to a tick drawn every `d` with length `len`
// from the first edge (pixels 0 .. len-1) or from the second edge at T (T-len+1 .. T).
bool NaKresce(const StanLinijki& s, int a, int b, int L, int T, int d, int len) {
    if (d == 0 || L / d < 0 || a % d != 0 || a / d < 0 || a / d > L / d) return false;
    if (s.Linijka.PierwszaSkala && b >= 0 && b < len) return true;
    if (s.Linijka.DrugaSkala && b > T - len && b <= T) return true;
    return false;
}

// Every pixel against what the ruler must show: frame on the outermost rows and columns;
// number cells filled with Wyglad.KolorTla (their top and bottom rows carry no glyph) with ink of
// the number colour inside and nothing of the old background; coarse ticks over fine
// ones; elsewhere the background as the window system left it.
void SprawdzObraz(const QImage& img, const StanLinijki& s, const QFont& font, QRgb stare) {
    const int W = img.width(), H = img.height();
    const QList<Komorka> komorki = Komorki(s, font, W, H);
    const QRect wnetrze(1, 1, W - 2, H - 2);
    QStringList bledy;
    const auto blad = [&](int x, int y, QRgb oczekiwany, const char* co) {
        if (bledy.size() < 20)
            bledy << QStringLiteral("(%1,%2) %3: %4 zamiast %5")
                         .arg(x)
                         .arg(y)
                         .arg(co)
                         .arg(Piksel(img, x, y), 6, 16, QLatin1Char('0'))
                         .arg(oczekiwany, 6, 16, QLatin1Char('0'));
    };
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const QRgb p = Piksel(img, x, y);
            if (!wnetrze.contains(x, y)) {
                if (p != Rgb(s.Wyglad.KolorRamki)) blad(x, y, Rgb(s.Wyglad.KolorRamki), "ramka");
                continue;
            }
            bool wKomorce = false;
            for (const Komorka& k : komorki) wKomorce = wKomorce || k.rect.contains(x, y);
            if (wKomorce) {
                if (stare != Rgb(s.Wyglad.KolorTla) && p == stare)
                    blad(x, y, Rgb(s.Wyglad.KolorTla), "komorka");
                continue;
            }
            const int a = s.Linijka.Pozioma ? x : y, b = s.Linijka.Pozioma ? y : x;
            const int L = s.Linijka.Pozioma ? W : H, T = s.Linijka.Pozioma ? H : W;
            QRgb oczekiwany = stare;
            const char* co = "tlo";
            if (NaKresce(s, a, b, L, T, s.FOdleglosc2, s.FDlugosc2)) {
                oczekiwany = Rgb(s.Wyglad.Kolor2);
                co = "gruba kreska";
            } else if (NaKresce(s, a, b, L, T, s.FOdleglosc1, s.FDlugosc1)) {
                oczekiwany = Rgb(s.Wyglad.Kolor1);
                co = "cienka kreska";
            }
            if (p != oczekiwany) blad(x, y, oczekiwany, co);
        }
    }
    for (const Komorka& k : komorki) {
        const QRect r = k.rect & wnetrze;
        if (r.isEmpty()) continue;
        bool tusz = false;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = Piksel(img, x, y);
                if ((y == k.rect.top() || y == k.rect.bottom()) && p != Rgb(s.Wyglad.KolorTla))
                    blad(x, y, Rgb(s.Wyglad.KolorTla), "brzeg komorki");
                tusz = tusz || Odleglosc(p, Rgb(s.Wyglad.KolorLiczb)) <
                                   Odleglosc(p, Rgb(s.Wyglad.KolorTla));
            }
        }
        if (!tusz) bledy << QStringLiteral("brak tekstu \"%1\"").arg(k.tekst);
    }
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join('\n').toStdString();
}

struct Obraz {
    const char* nazwa;
    int W, H;
    std::function<void(StanLinijki&)> zmien;
    friend void PrintTo(const Obraz& o, std::ostream* os) { *os << o.nazwa; }
};

class RysujLinijkePicture : public ::testing::TestWithParam<Obraz> {};

TEST_P(RysujLinijkePicture, EveryPixelInPlace) {
    const Obraz& o = GetParam();
    StanLinijki s = DomyslnaLinijka(o.W > o.H);
    if (o.zmien) o.zmien(s);
    const QFont font = CzcionkaDomyslna();
    {
        SCOPED_TRACE("tlo w kolorze Wyglad.KolorTla");
        const QImage img = RenderujLinijke(s, font, o.W, o.H);
        ASSERT_EQ(img.size(), QSize(o.W, o.H));
        SprawdzObraz(img, s, font, Rgb(s.Wyglad.KolorTla));
    }
    {
        // The first paint after a new background: the cells show where they really are.
        SCOPED_TRACE("tlo w starym kolorze");
        const QRgb stare = 0x404040;
        SprawdzObraz(Namaluj(s, font, o.W, o.H, stare), s, font, stare);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rulers, RysujLinijkePicture,
    ::testing::Values(
        Obraz{"DefaultHorizontal", 250, 40, {}}, Obraz{"DefaultVertical", 40, 250, {}},
        Obraz{"BothEdgesHorizontal", 250, 40, [](StanLinijki& s) { s.Linijka.DrugaSkala = true; }},
        Obraz{"BothEdgesVertical", 40, 250, [](StanLinijki& s) { s.Linijka.DrugaSkala = true; }},
        Obraz{"SecondEdgeHorizontal", 300, 50,
              [](StanLinijki& s) { s.Linijka.PierwszaSkala = false, s.Linijka.DrugaSkala = true; }},
        Obraz{"SecondEdgeVertical", 50, 300,
              [](StanLinijki& s) { s.Linijka.PierwszaSkala = false, s.Linijka.DrugaSkala = true; }},
        Obraz{"NoTicks", 250, 40, [](StanLinijki& s) { s.Linijka.PierwszaSkala = false; }},
        Obraz{"NumbersSparserThanTheLength", 250, 40,
              [](StanLinijki& s) { s.FOdlegloscLiczb = 300; }},
        Obraz{"NumbersSparserThanTheLengthVertical", 40, 250,
              [](StanLinijki& s) { s.FOdlegloscLiczb = 251; }},
        Obraz{"Length255", 255, 40, {}}, Obraz{"Length255Vertical", 40, 255, {}},
        Obraz{"OwnColours", 250, 40,
              [](StanLinijki& s) {
                  s.Linijka.DrugaSkala = true;
                  s.Wyglad.Kolor1 = clRed, s.Wyglad.Kolor2 = clBlue, s.Wyglad.KolorLiczb = clMaroon;
                  s.Wyglad.KolorTla = clWhite, s.Wyglad.KolorRamki = 0x00FF00;
              }},
        Obraz{"OwnColoursVertical", 40, 250,
              [](StanLinijki& s) {
                  s.Wyglad.Kolor1 = clRed, s.Wyglad.Kolor2 = clBlue, s.Wyglad.KolorLiczb = clMaroon;
                  s.Wyglad.KolorTla = 0x303030, s.Wyglad.KolorRamki = 0x00FF00;
              }},
        Obraz{"NegativeSpacings", 250, 40,
              [](StanLinijki& s) {
                  s.Linijka.DrugaSkala = true;
                  s.FOdleglosc1 = -3, s.FOdleglosc2 = -300, s.FOdlegloscLiczb = -20;
              }},
        Obraz{"NegativeSpacingsVertical", 40, 250,
              [](StanLinijki& s) {
                  s.FOdleglosc1 = -300, s.FOdleglosc2 = -10, s.FOdlegloscLiczb = -1;
              }},
        Obraz{"ZeroSpacings", 250, 40,
              [](StanLinijki& s) { s.FOdleglosc1 = s.FOdleglosc2 = s.FOdlegloscLiczb = 0; }},
        Obraz{"LongTicks", 250, 40,
              [](StanLinijki& s) {
                  s.Linijka.DrugaSkala = true;
                  s.FDlugosc1 = 100, s.FDlugosc2 = -5;
              }}),
    [](const auto& info) { return std::string(info.param.nazwa); });

// ---------------------------------------------------------------------------------------
// Any value a hand-edited Cfg.ini can hold: painted, bounded, with frame and numbers

struct Skrajny {
    const char* nazwa;
    int W, H;              // up to the longest side a stored size can give (3840 here)
    int wysokoscCzcionki;  // CzcionkaHeight
    std::function<void(StanLinijki&)> zmien;
    friend void PrintTo(const Skrajny& s, std::ostream* os) { *os << s.nazwa; }
};

class RysujLinijkeExtreme : public ::testing::TestWithParam<Skrajny> {};

TEST_P(RysujLinijkeExtreme, PaintsAndFinishes) {
    const Skrajny& p = GetParam();
    StanLinijki s = DomyslnaLinijka(p.W >= p.H);
    s.Linijka.DrugaSkala = true;
    if (p.zmien) p.zmien(s);
    const QFont font = CzcionkaZWysokosci(QStringLiteral("Times New Roman"), p.wysokoscCzcionki);
    EXPECT_LE(font.pixelSize(), NajwiekszaWysokoscCzcionki);

    const QImage img = RenderujLinijke(s, font, p.W, p.H);
    ASSERT_EQ(img.size(), QSize(p.W, p.H));
    // The frame, drawn last, is whole at the four corners.
    for (const QPoint r :
         {QPoint(0, 0), QPoint(p.W - 1, 0), QPoint(0, p.H - 1), QPoint(p.W - 1, p.H - 1)})
        EXPECT_EQ(Piksel(img, r.x(), r.y()), Rgb(s.Wyglad.KolorRamki)) << r.x() << "," << r.y();
    // The "0" was drawn: over a stale background its cell shows where the number starts.
    const QRgb stare = 0x404040;
    const QImage st = Namaluj(s, font, p.W, p.H, stare);
    const QPoint zero = s.Linijka.Pozioma ? QPoint(3, p.H / 2) : QPoint(p.W / 2, 1);
    EXPECT_NE(Piksel(st, zero.x(), zero.y()), stare);
}

constexpr int kMin = INT_MIN, kMax = INT_MAX;

INSTANTIATE_TEST_SUITE_P(
    Extremes, RysujLinijkeExtreme,
    ::testing::Values(
        // Font heights across the whole 32-bit range; those that crashed Qt's glyph set-up.
        Skrajny{"FontIntMin", 250, 40, kMin, {}}, Skrajny{"FontMinus65536", 250, 40, -65536, {}},
        Skrajny{"FontMinus65535", 250, 40, -65535, {}}, Skrajny{"FontMinus257", 250, 40, -257, {}},
        Skrajny{"FontMinus256", 250, 40, -256, {}}, Skrajny{"Font256", 250, 40, 256, {}},
        Skrajny{"Font65535", 250, 40, 65535, {}}, Skrajny{"Font72377", 250, 40, 72377, {}},
        Skrajny{"Font100000", 250, 40, 100000, {}}, Skrajny{"FontIntMax", 250, 40, kMax, {}},
        Skrajny{"FontIntMinVertical", 40, 250, kMin, {}},
        Skrajny{"FontIntMaxVertical", 40, 250, kMax, {}},
        // Spacing 1 along the longest ruler, the largest font with it.
        Skrajny{"Spacing1Longest", 3840, 40, 12,
                [](StanLinijki& s) { s.FOdleglosc1 = s.FOdleglosc2 = s.FOdlegloscLiczb = 1; }},
        Skrajny{"Spacing1LongestVertical", 40, 3840, 12,
                [](StanLinijki& s) { s.FOdleglosc1 = s.FOdleglosc2 = s.FOdlegloscLiczb = 1; }},
        Skrajny{"Spacing1LargestFont", 3840, 40, -256,
                [](StanLinijki& s) { s.FOdleglosc1 = s.FOdleglosc2 = s.FOdlegloscLiczb = 1; }},
        Skrajny{"Spacing1Square", 3000, 3000, 12,
                [](StanLinijki& s) { s.FOdleglosc1 = s.FOdleglosc2 = s.FOdlegloscLiczb = 1; }},
        // Spacings and lengths at both ends of the range.
        Skrajny{"ExtremeLengths", 3840, 40, 12,
                [](StanLinijki& s) { s.FDlugosc1 = kMin, s.FDlugosc2 = kMax; }},
        Skrajny{"ExtremeLengthsVertical", 40, 3840, 12,
                [](StanLinijki& s) { s.FDlugosc1 = kMax, s.FDlugosc2 = kMin; }},
        Skrajny{"ExtremeLengthsSpacing1", 3000, 3000, 12,
                [](StanLinijki& s) {
                    s.FOdleglosc1 = s.FOdleglosc2 = 1;
                    s.FDlugosc1 = kMax, s.FDlugosc2 = kMin;
                }},
        Skrajny{"ExtremeSpacings", 3840, 40, 12,
                [](StanLinijki& s) {
                    s.FOdleglosc1 = kMin, s.FOdleglosc2 = kMax, s.FOdlegloscLiczb = kMin;
                }},
        Skrajny{"ExtremeSpacingsVertical", 40, 3840, 12,
                [](StanLinijki& s) {
                    s.FOdleglosc1 = kMax, s.FOdleglosc2 = kMin, s.FOdlegloscLiczb = kMax;
                }},
        Skrajny{"SpacingMinus1", 3840, 40, 12,
                [](StanLinijki& s) { s.FOdleglosc1 = s.FOdleglosc2 = s.FOdlegloscLiczb = -1; }}),
    [](const auto& info) { return std::string(info.param.nazwa); });

// With a real font: a docked ruler's numbers never cover each other, horizontal or upright.
class ZapisLiczb final : public RulerCanvas {
public:
    explicit ZapisLiczb(RulerCanvas& pod) : FPod(pod) {}
    QList<QPair<QPoint, QString>> Liczby;
    void SetWindowColor(TColor c) override { FPod.SetWindowColor(c); }
    void SetPenColor(TColor c) override { FPod.SetPenColor(c); }
    void SetBrushColor(TColor c) override { FPod.SetBrushColor(c); }
    void SetBrushClear() override { FPod.SetBrushClear(); }
    void SetFontColor(TColor c) override { FPod.SetFontColor(c); }
    void MoveTo(int x, int y) override { FPod.MoveTo(x, y); }
    void LineTo(int x, int y) override { FPod.LineTo(x, y); }
    int TextWidth(const QString& t) override { return FPod.TextWidth(t); }
    int TextHeight(const QString& t) override { return FPod.TextHeight(t); }
    void TextOut(int x, int y, const QString& t) override {
        Liczby.append({QPoint(x, y), t});
        FPod.TextOut(x, y, t);
    }
    void Rectangle(int a, int b, int c, int d) override { FPod.Rectangle(a, b, c, d); }

private:
    RulerCanvas& FPod;
};

TEST(RysujLinijkeOverlapPicture, LongRulerNumbersApart) {
    for (bool pozioma : {true, false}) {
        SCOPED_TRACE(pozioma ? "pozioma" : "pionowa");
        const StanLinijki s = DomyslnaLinijka(pozioma);
        const int W = pozioma ? 1920 : 40, H = pozioma ? 40 : 1920;
        QImage img(W, H, QImage::Format_RGB32);
        QPainter painter(&img);
        QPainterCanvas canvas(painter, CzcionkaDomyslna());
        ZapisLiczb zapis(canvas);
        RysujLinijke(zapis, s, W, H);
        ASSERT_GT(zapis.Liczby.size(), 2);
        int koniec = INT_MIN;
        for (const auto& [miejsce, tekst] : zapis.Liczby.mid(1)) {
            const int od = pozioma ? miejsce.x() : miejsce.y();
            EXPECT_GE(od, koniec) << tekst.toStdString();
            koniec = od + (pozioma ? canvas.TextWidth(tekst) : canvas.TextHeight(tekst));
        }
        // Numbers reach the end of the ruler.
        EXPECT_GE(zapis.Liczby.last().second.toInt(), 1880);
    }
}

// The default ruler in plain numbers, as a person would check it on the screen.
TEST(RysujLinijkeDefault, Horizontal) {
    const QImage img = RenderujLinijke(DomyslnaLinijka(true), CzcionkaDomyslna(), 250, 40);
    const QRgb czarny = 0, zolty = Rgb(clJasnozolty);
    EXPECT_EQ(Piksel(img, 100, 30), zolty);
    for (int x = 1; x < 249; ++x) {
        // Coarse ticks under a number ("20", "40", ...) lose their last pixel to its cell.
        const int dl = x % 20 == 0 ? 14 : x % 10 == 0 ? 15 : x % 2 == 0 ? 7 : 0;
        for (int y = 1; y <= 16; ++y)
            ASSERT_EQ(Piksel(img, x, y), y < dl ? czarny : zolty) << "x=" << x << " y=" << y;
    }
    for (int x = 0; x < 250; ++x) EXPECT_EQ(Piksel(img, x, 0) | Piksel(img, x, 39), czarny);
    for (int y = 0; y < 40; ++y) EXPECT_EQ(Piksel(img, 0, y) | Piksel(img, 249, y), czarny);

    // Over a stale background the twelve cells show, centred on x and on y = 20.
    const QRgb stare = 0x404040;
    const QImage st = Namaluj(DomyslnaLinijka(true), CzcionkaDomyslna(), 250, 40, stare);
    QList<QPair<int, int>> przebiegi;
    for (int x = 1; x < 249; ++x) {
        if (Piksel(st, x, 20) == stare) continue;
        if (przebiegi.isEmpty() || przebiegi.last().second != x - 1)
            przebiegi.append({x, x});
        else
            przebiegi.last().second = x;
    }
    ASSERT_EQ(przebiegi.size(), 13);
    EXPECT_EQ(przebiegi[0].first, 2);  // "0" starts 2 pixels in
    for (int i = 1; i <= 12; ++i) {
        const double srodek = (przebiegi[i].first + przebiegi[i].second) / 2.0;
        EXPECT_NEAR(srodek, 20 * i, 1.0) << i;
    }
    int gora = 20, dol = 20;
    while (Piksel(st, 17, gora - 1) != stare) --gora;  // through the "20" cell
    while (Piksel(st, 17, dol + 1) != stare) ++dol;
    EXPECT_NEAR((gora + dol) / 2.0, 20, 0.5);
    EXPECT_EQ(dol - gora + 1, 12);  // Times New Roman at height 12: a 12-pixel cell
}

TEST(RysujLinijkeDefault, Vertical) {
    const QImage img = RenderujLinijke(DomyslnaLinijka(false), CzcionkaDomyslna(), 40, 250);
    const QRgb czarny = 0, zolty = Rgb(clJasnozolty);
    for (int y = 1; y < 249; ++y) {
        const int dl = y % 10 == 0 ? 15 : y % 2 == 0 ? 7 : 0;
        // Three-digit numbers are wide enough to hide the ends of the coarse ticks.
        for (int x = 1; x <= 11; ++x)
            ASSERT_EQ(Piksel(img, x, y), x < dl ? czarny : zolty) << "x=" << x << " y=" << y;
    }
    const QRgb stare = 0x404040;
    const QImage st = Namaluj(DomyslnaLinijka(false), CzcionkaDomyslna(), 40, 250, stare);
    QList<QPair<int, int>> przebiegi;
    for (int y = 1; y < 249; ++y) {
        if (Piksel(st, 20, y) == stare) continue;
        if (przebiegi.isEmpty() || przebiegi.last().second != y - 1)
            przebiegi.append({y, y});
        else
            przebiegi.last().second = y;
    }
    ASSERT_EQ(przebiegi.size(), 13);
    EXPECT_EQ(przebiegi[0].first, 1);  // "0" from the top edge (row 0 is the frame)
    for (int i = 1; i <= 12; ++i)
        EXPECT_NEAR((przebiegi[i].first + przebiegi[i].second) / 2.0, 20 * i, 1.0) << i;
}

TEST(RysujLinijke, EmptyImagePaintsNothing) {
    EXPECT_TRUE(RenderujLinijke(DomyslnaLinijka(true), CzcionkaDomyslna(), 0, 40).isNull());
}

}  // namespace
