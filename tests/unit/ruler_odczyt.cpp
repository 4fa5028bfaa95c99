// The pointer's readout: the units' arithmetic, the Polish number text, the reading between
// two points, and where the readout is drawn on the ruler.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <cmath>
#include <limits>

#include "platform/WysokoscCzcionki.h"
#include "ruler/core/Odczyt.h"
#include "ruler/core/RysowanieLinijki.h"
#include "support/DomyslnaLinijka.h"
#include "support/RecordingCanvas.h"

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

struct Przypadek {
    const char* Nazwa;
    int Piksele;
    Jednostka J;
    MiaryOdczytu M;
    const char* Oczekiwany;
};

// clang-format off
const Przypadek kOdczyty[] = {
    {"device pixels as the scale counts", 20,   Jednostka::PikseleEkranu,   {1, 96, 250},    "20 px"},
    {"left of the first edge",            -30,  Jednostka::PikseleEkranu,   {1, 96, 250},    "-30 px"},
    {"no thousands grouping",             2999, Jednostka::PikseleEkranu,   {2, 96, 3000},   "2999 px"},
    {"logical at factor 2",               40,   Jednostka::PikseleLogiczne, {2, 96, 250},    "20 px log."},
    {"logical at factor 1.5",             41,   Jednostka::PikseleLogiczne, {1.5, 96, 250},  "27,33 px log."},
    {"logical at factor 1.25, exact",     5,    Jednostka::PikseleLogiczne, {1.25, 96, 250}, "4 px log."},
    {"an inch at 96 per inch",            96,   Jednostka::Milimetry,       {1, 96, 250},    "25,4 mm"},
    {"millimetres at 120 per inch",       100,  Jednostka::Milimetry,       {1, 120, 250},   "21,2 mm"},
    {"millimetres, negative",             -96,  Jednostka::Milimetry,       {1, 96, 250},    "-25,4 mm"},
    {"half the length",                   125,  Jednostka::Procent,         {1, 96, 250},    "50 %"},
    {"a third of the length",             100,  Jednostka::Procent,         {1, 96, 300},    "33,3 %"},
    {"the far end",                       250,  Jednostka::Procent,         {1, 96, 250},    "100 %"},
    {"a pixel of a long ruler rounds to 0", 1,  Jednostka::Procent,         {1, 96, 3000},   "0 %"},
    {"no length: nothing to divide by",   10,   Jednostka::Procent,         {1, 96, 0},      "0 %"},
    {"no factor: as device pixels",       10,   Jednostka::PikseleLogiczne, {0, 96, 250},    "10 px log."},
};
// clang-format on

TEST(Odczyt, ReadingInEachUnit) {
    for (const Przypadek& p : kOdczyty) {
        SCOPED_TRACE(p.Nazwa);
        EXPECT_EQ(TekstOdczytu(p.Piksele, p.J, p.M), QString::fromUtf8(p.Oczekiwany));
    }
}

TEST(Odczyt, PolishNumbers) {
    const struct {
        double V;
        int Miejsca;
        const char* Tekst;
    } kLiczby[] = {
        {12.5, 2, "12,5"},
        {20.0, 2, "20"},
        {0.04, 1, "0"},
        {-0.04, 1, "0"},  // no "-0"
        {1234.56, 1, "1234,6"},
        {-7.75, 2, "-7,75"},
        {100.0, 0, "100"},
        {std::numeric_limits<double>::quiet_NaN(), 1, "0"},
        {std::numeric_limits<double>::infinity(), 1, "0"},
    };
    for (const auto& l : kLiczby) {
        SCOPED_TRACE(l.Tekst);
        EXPECT_EQ(LiczbaPolska(l.V, l.Miejsca), QString::fromLatin1(l.Tekst));
    }
}

TEST(Odczyt, UnitsFromStoredNumbers) {
    EXPECT_EQ(JednostkaZLiczby(0), Jednostka::PikseleEkranu);
    EXPECT_EQ(JednostkaZLiczby(1), Jednostka::PikseleLogiczne);
    EXPECT_EQ(JednostkaZLiczby(2), Jednostka::Milimetry);
    EXPECT_EQ(JednostkaZLiczby(3), Jednostka::Procent);
    // A hand-edited number no unit has.
    EXPECT_EQ(JednostkaZLiczby(4), Jednostka::PikseleEkranu);
    EXPECT_EQ(JednostkaZLiczby(-1), Jednostka::PikseleEkranu);
}

TEST(Odczyt, PixelsPerInch) {
    EXPECT_DOUBLE_EQ(Cal(120, 1024, 270.9).PikseliNaCal, 120);  // the override wins
    EXPECT_NEAR(Cal(0, 1024, 270.93).PikseliNaCal, 96.0, 0.01);
    EXPECT_NEAR(Cal(0, 1920, 344.0).PikseliNaCal, 141.77, 0.01);
    // A screen that does not say its size, and a negative override (hand-edited).
    EXPECT_DOUBLE_EQ(Cal(0, 1024, 0).PikseliNaCal, 96);
    EXPECT_DOUBLE_EQ(Cal(-5, 1024, 0).PikseliNaCal, 96);
    EXPECT_DOUBLE_EQ(Cal(0, 0, 270).PikseliNaCal, 96);
}

// The millimetres' entry says what they are counted from: the file's override, the monitor's
// own size, or 96 for lack of both.
TEST(Odczyt, MillimetresSayWhatTheyCountFrom) {
    EXPECT_EQ(PodpisMilimetrow(Cal(120, 1024, 270.9)), QString("Milimetry (Cfg.ini: 120 ppi)"));
    EXPECT_EQ(PodpisMilimetrow(Cal(0, 1024, 260.096)), QString("Milimetry (monitor: 100 ppi)"));
    EXPECT_EQ(PodpisMilimetrow(Cal(0, 1920, 344.0)), QString("Milimetry (monitor: 142 ppi)"));
    EXPECT_EQ(PodpisMilimetrow(Cal(0, 1024, 0)), QString("Milimetry (96 ppi)"));
    EXPECT_EQ(PodpisMilimetrow(Cal(-5, 0, 0)), QString("Milimetry (96 ppi)"));
    EXPECT_EQ(Cal(0, 1024, 0).Zrodlo, ZrodloCalu::Domyslne);
}

TEST(Odczyt, OffsetAlongTheRuler) {
    EXPECT_EQ(PrzesuniecieWzdluz({487, 300}, {387, 364}, true), 100);
    EXPECT_EQ(PrzesuniecieWzdluz({487, 300}, {387, 364}, false), -64);
    EXPECT_EQ(PrzesuniecieWzdluz({0, 0}, {387, 364}, true), -387);
}

TEST(Odczyt, TwoPoints) {
    const struct {
        const char* Nazwa;
        QPoint A;
        QPoint P;
        bool Pozioma;
        Jednostka J;
        double Skala;
        const char* Tekst;
    } kPary[] = {
        {"3-4-5 below right",
         {100, 100},
         {130, 140},
         true,
         Jednostka::PikseleEkranu,
         1,
         "50 px (wzdłuż 30, w poprzek 40, kąt -53,1°)"},
        // Along and across swap on a vertical ruler; the angle is the screen's.
        {"vertical ruler",
         {100, 100},
         {130, 140},
         false,
         Jednostka::PikseleEkranu,
         1,
         "50 px (wzdłuż 40, w poprzek 30, kąt -53,1°)"},
        {"same point",
         {5, 5},
         {5, 5},
         true,
         Jednostka::PikseleEkranu,
         1,
         "0 px (wzdłuż 0, w poprzek 0, kąt 0°)"},
        {"left: 180, not -180",
         {50, 50},
         {40, 50},
         true,
         Jednostka::PikseleEkranu,
         1,
         "10 px (wzdłuż -10, w poprzek 0, kąt 180°)"},
        {"straight up",
         {50, 50},
         {50, 20},
         true,
         Jednostka::PikseleEkranu,
         1,
         "30 px (wzdłuż 0, w poprzek -30, kąt 90°)"},
        {"diagonal pixel",
         {0, 0},
         {1, -1},
         true,
         Jednostka::PikseleEkranu,
         1,
         "1,4 px (wzdłuż 1, w poprzek -1, kąt 45°)"},
        {"logical at factor 2",
         {0, 0},
         {30, 40},
         true,
         Jednostka::PikseleLogiczne,
         2,
         "25 px log. (wzdłuż 15, w poprzek 20, kąt -53,1°)"},
    };
    for (const auto& p : kPary) {
        SCOPED_TRACE(p.Nazwa);
        const MiaryOdczytu m{p.Skala, 96, 250};
        EXPECT_EQ(TekstDwochPunktow(p.A, p.P, p.Pozioma, p.J, m), QString::fromUtf8(p.Tekst));
    }
}

// --- Drawing -----------------------------------------------------------------------------

// The calls the readout adds: those after the frame. Before it the picture is the plain
// ruler's, but for the numbers the label leaves out.
QStringList CallsOfTheReadout(const StanLinijki& s, int W, int H, const OdczytRysowany& o) {
    RecordingCanvas plain;
    RysujLinijke(plain, s, W, H);
    RecordingCanvas with;
    RysujLinijke(with, s, W, H, &o);
    const qsizetype frame = plain.calls.indexOf(QStringLiteral("SetBrushClear()"));
    const QStringList frameCalls = plain.calls.mid(frame);
    const qsizetype at = with.calls.indexOf(QStringLiteral("SetBrushClear()"));
    EXPECT_EQ(with.calls.mid(at, frameCalls.size()), frameCalls);
    return with.calls.mid(at + frameCalls.size());
}

TEST(OdczytRysowanie, HairlinesAndTheLabel) {
    // The recording canvas's text cell: 6 pixels a character, 12 high; "100 px" is 36 wide,
    // its box 40 x 14 (2 pixels left and right of the text, 1 above and below).
    const QString red = QStringLiteral("SetPenColor(0x0000FF)");
    const QString box = QStringLiteral("SetBrushColor(0x0000FF)");
    const QString ink = QStringLiteral("SetFontColor(0xFFFFFF)");  // white stands out on red
    const struct {
        const char* Nazwa;
        bool Pozioma;
        int Kursor;
        std::optional<int> A;
        QStringList Wywolania;
    } kPrzypadki[] = {
        // Inside the frame the hairline leaves the frame's pixels to it.
        {"right of the line",
         true,
         100,
         {},
         {red, "MoveTo(100,1)", "LineTo(100,39)", box, "Rectangle(103,13,143,27)", ink,
          "TextOut(105,14,\"100 px\")"}},
        // 240 + 3 + 40 would run past the last pixel (249): left of the line instead.
        {"near the far end",
         true,
         240,
         {},
         {red, "MoveTo(240,1)", "LineTo(240,39)", box, "Rectangle(198,13,238,27)", ink,
          "TextOut(200,14,\"100 px\")"}},
        // At the first and the last pixel the hairline takes the frame's place.
        {"at the first pixel",
         true,
         0,
         {},
         {red, "MoveTo(0,0)", "LineTo(0,40)", box, "Rectangle(3,13,43,27)", ink,
          "TextOut(5,14,\"100 px\")"}},
        {"at the last pixel",
         true,
         249,
         {},
         {red, "MoveTo(249,0)", "LineTo(249,40)", box, "Rectangle(207,13,247,27)", ink,
          "TextOut(209,14,\"100 px\")"}},
        // Off the ruler: no line; the label stays on the ruler, at its end.
        {"past the far end",
         true,
         300,
         {},
         {red, box, "Rectangle(209,13,249,27)", ink, "TextOut(211,14,\"100 px\")"}},
        {"before the first edge",
         true,
         -20,
         {},
         {red, box, "Rectangle(1,13,41,27)", ink, "TextOut(3,14,\"100 px\")"}},
        {"point A too",
         true,
         100,
         50,
         {red, "MoveTo(50,1)", "LineTo(50,39)", "MoveTo(100,1)", "LineTo(100,39)", box,
          "Rectangle(103,13,143,27)", ink, "TextOut(105,14,\"100 px\")"}},
        // Vertical: "100 px" is wider than the 34 pixels inside the frame and the box's
        // margins, so it breaks into two lines; the box is 22 across, centred, 26 along.
        {"vertical",
         false,
         100,
         {},
         {red, "MoveTo(1,100)", "LineTo(39,100)", box, "Rectangle(9,103,31,129)", ink,
          "TextOut(11,104,\"100\")", "TextOut(11,116,\"px\")"}},
    };
    for (const auto& p : kPrzypadki) {
        SCOPED_TRACE(p.Nazwa);
        const OdczytRysowany o{p.Kursor, p.A, QStringLiteral("100 px"), clRed, {}};
        EXPECT_EQ(CallsOfTheReadout(DomyslnaLinijka(p.Pozioma), p.Pozioma ? 250 : 40,
                                    p.Pozioma ? 40 : 250, o),
                  p.Wywolania);
    }
}

// Read from the picture as a person would: the reading stands on a box of its own colour, and
// no digit of the scale comes near it (the numbers drawn green here to tell them from the
// ticks), wherever the pointer is and however long the reading.
TEST(OdczytRysowanie, NoDigitOfTheScaleTouchesTheLabel) {
    const QFont font = CzcionkaZWysokosci(QStringLiteral("Liberation Sans"), 12);
    const QString dwa = QString::fromUtf8("300 px (wzdłuż 300, w poprzek 0, kąt 0°)");
    const struct {
        const char* Nazwa;
        bool Pozioma;
        int Kursor;
        QString Tekst;
    } kPrzypadki[] = {
        {"at 100", true, 100, QStringLiteral("100 px")},
        {"at 0", true, 0, QStringLiteral("0 px")},
        {"at the last pixel", true, 249, QStringLiteral("249 px")},
        {"a percentage over 120 and 140", true, 130, QStringLiteral("52 %")},
        {"two points", true, 20, dwa},
        {"vertical at 100", false, 100, QStringLiteral("100 px")},
        {"vertical, two points", false, 40, dwa},
    };
    const QRgb red = qRgb(255, 0, 0);
    const auto zielonkawy = [](QRgb c) {
        return qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40;
    };
    for (const auto& p : kPrzypadki) {
        SCOPED_TRACE(p.Nazwa);
        StanLinijki s = DomyslnaLinijka(p.Pozioma);
        s.Wyglad.KolorLiczb = 0x00C000;
        const int W = p.Pozioma ? 250 : 40, H = p.Pozioma ? 40 : 250;
        const OdczytRysowany o{p.Kursor, {}, p.Tekst, clRed, {}};
        const QImage img = RenderujLinijke(s, font, W, H, &o);
        // The box: the red pixels off the hairline.
        QRect pudelko;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (img.pixel(x, y) == red && (p.Pozioma ? x : y) != p.Kursor)
                    pudelko |= QRect(x, y, 1, 1);
        ASSERT_FALSE(pudelko.isEmpty());
        EXPECT_TRUE(QRect(1, 1, W - 2, H - 2).contains(pudelko)) << "inside the frame";
        int biale = 0;
        for (int y = pudelko.top(); y <= pudelko.bottom(); ++y)
            for (int x = pudelko.left(); x <= pudelko.right(); ++x) {
                const QRgb c = img.pixel(x, y);
                const bool brzeg = x == pudelko.left() || x == pudelko.right() ||
                                   y == pudelko.top() || y == pudelko.bottom();
                if (brzeg) {
                    EXPECT_EQ(c, red) << "the box's edge at " << x << "," << y;
                }
                if (qRed(c) > 200 && qGreen(c) > 200) ++biale;
            }
        EXPECT_GT(biale, 10) << "white text on the box";
        // Two pixels round the box: ticks and background, no digit.
        for (int y = pudelko.top() - 2; y <= pudelko.bottom() + 2; ++y)
            for (int x = pudelko.left() - 2; x <= pudelko.right() + 2; ++x)
                if (x >= 0 && y >= 0 && x < W && y < H) {
                    EXPECT_FALSE(zielonkawy(img.pixel(x, y))) << "a digit at " << x << "," << y;
                }
    }
}

// At the ruler's first and last pixel the hairline is seen, over the frame, all across.
TEST(OdczytRysowanie, HairlineAtTheEndsOverTheFrame) {
    const QFont font = CzcionkaZWysokosci(QStringLiteral("Liberation Sans"), 12);
    for (const int kursor : {0, 249}) {
        const OdczytRysowany o{kursor, {}, QStringLiteral("0 px"), clRed, {}};
        const QImage img = RenderujLinijke(DomyslnaLinijka(true), font, 250, 40, &o);
        for (int y = 0; y < 40; ++y)
            EXPECT_EQ(img.pixel(kursor, y), qRgb(255, 0, 0)) << kursor << "," << y;
    }
}

TEST(OdczytRysowanie, HairlineIsOnePixelUnderTheFrame) {
    const QFont font = CzcionkaZWysokosci(QStringLiteral("Times New Roman"), 12);
    const OdczytRysowany o{100, 60, QStringLiteral("40 px"), clRed, {}};
    const QImage img = RenderujLinijke(DomyslnaLinijka(true), font, 250, 40, &o);
    const QRgb red = qRgb(255, 0, 0);
    for (int y = 1; y < 39; ++y) {
        EXPECT_EQ(img.pixel(100, y), red) << "pointer line, y=" << y;
        EXPECT_EQ(img.pixel(60, y), red) << "point A line, y=" << y;
        EXPECT_NE(img.pixel(99, y), red) << "left of the line, y=" << y;
    }
    // The frame stays over it.
    EXPECT_EQ(img.pixel(100, 0), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(100, 39), qRgb(0, 0, 0));
}

}  // namespace

TEST(Odczyt, GapBetweenEdges) {
    EXPECT_EQ(TekstKrawedzi(137, 24, Jednostka::PikseleEkranu, {}),
              QStringLiteral("137 px (w poprzek 24)"));
    MiaryOdczytu m;
    m.PikseliNaCal = 96;
    EXPECT_EQ(TekstKrawedzi(137, 48, Jednostka::Milimetry, m),
              QStringLiteral("36,2 mm (w poprzek 12,7)"));
    m.Skala = 2;
    EXPECT_EQ(TekstKrawedzi(137, 48, Jednostka::PikseleLogiczne, m),
              QStringLiteral("68,5 px log. (w poprzek 24)"));
}

// The edges are drawn in place of the pointer's line; past the ruler's ends, at its ends.
TEST(OdczytRysowanie, EdgesInPlaceOfThePointersLine) {
    const auto linie = [](const QStringList& calls) {
        QStringList l;
        for (const QString& c : calls)
            if (c.startsWith(QLatin1String("MoveTo")) || c.startsWith(QLatin1String("LineTo")))
                l << c;
        return l;
    };
    OdczytRysowany o{150, {}, QStringLiteral("137 px (w poprzek 24)"), clRed, {}};
    o.Krawedzie = std::pair{100, 236};
    EXPECT_EQ(linie(CallsOfTheReadout(DomyslnaLinijka(true), 250, 40, o)),
              (QStringList{"MoveTo(100,1)", "LineTo(100,39)", "MoveTo(236,1)", "LineTo(236,39)"}));
    o.Krawedzie = std::pair{-30, 300};
    EXPECT_EQ(linie(CallsOfTheReadout(DomyslnaLinijka(true), 250, 40, o)),
              (QStringList{"MoveTo(0,0)", "LineTo(0,40)", "MoveTo(249,0)", "LineTo(249,40)"}));
    o.Krawedzie = std::pair{30, 60};
    EXPECT_EQ(linie(CallsOfTheReadout(DomyslnaLinijka(false), 40, 250, o)),
              (QStringList{"MoveTo(1,30)", "LineTo(39,30)", "MoveTo(1,60)", "LineTo(39,60)"}));
    // The label beside the pair, clear of both lines: right of the second where it fits
    // ("137 px (w poprzek 24)" is 126 wide, its box 130), else left of the first.
    const auto pudelko = [](const QStringList& calls) {
        for (const QString& c : calls)
            if (c.startsWith(QLatin1String("Rectangle"))) return c;
        return QString();
    };
    o.Kursor = 40;
    o.Krawedzie = std::pair{30, 60};
    EXPECT_EQ(pudelko(CallsOfTheReadout(DomyslnaLinijka(true), 250, 40, o)),
              QStringLiteral("Rectangle(63,13,193,27)"));
    o.Kursor = 220;
    o.Krawedzie = std::pair{200, 230};
    EXPECT_EQ(pudelko(CallsOfTheReadout(DomyslnaLinijka(true), 250, 40, o)),
              QStringLiteral("Rectangle(68,13,198,27)"));
}
