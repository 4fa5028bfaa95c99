// The pointer's readout: the units' arithmetic, the Polish number text, the reading between
// two points, and where the readout is drawn on the ruler.
#include <gtest/gtest.h>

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
    EXPECT_DOUBLE_EQ(PikseliNaCal(120, 1024, 270.9), 120);  // the override wins
    EXPECT_NEAR(PikseliNaCal(0, 1024, 270.93), 96.0, 0.01);
    EXPECT_NEAR(PikseliNaCal(0, 1920, 344.0), 141.77, 0.01);
    // A screen that does not say its size, and a negative override (hand-edited).
    EXPECT_DOUBLE_EQ(PikseliNaCal(0, 1024, 0), 96);
    EXPECT_DOUBLE_EQ(PikseliNaCal(-5, 1024, 0), 96);
    EXPECT_DOUBLE_EQ(PikseliNaCal(0, 0, 270), 96);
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

// The calls the readout adds: those between the numbers and the frame.
QStringList CallsOfTheReadout(const StanLinijki& s, int W, int H, const OdczytRysowany& o) {
    RecordingCanvas plain;
    RysujLinijke(plain, s, W, H);
    RecordingCanvas with;
    RysujLinijke(with, s, W, H, &o);
    const qsizetype frame = plain.calls.indexOf(QStringLiteral("SetBrushClear()"));
    // Everything else is the same, in the same order.
    EXPECT_EQ(with.calls.mid(0, frame), plain.calls.mid(0, frame));
    EXPECT_EQ(with.calls.mid(with.calls.size() - (plain.calls.size() - frame)),
              plain.calls.mid(frame));
    return with.calls.mid(frame, with.calls.size() - plain.calls.size());
}

TEST(OdczytRysowanie, HairlinesAndTheReadingsCell) {
    // The recording canvas's text cell: 6 pixels a character, 12 high; "100 px" is 36 wide.
    const QString red = QStringLiteral("SetPenColor(0x0000FF)");
    const QString cell = QStringLiteral("SetBrushColor(0xA6FFFF)");
    const QString ink = QStringLiteral("SetFontColor(0x0000FF)");
    const struct {
        const char* Nazwa;
        bool Pozioma;
        int Kursor;
        std::optional<int> A;
        QStringList Wywolania;
    } kPrzypadki[] = {
        {"right of the line",
         true,
         100,
         {},
         {red, "MoveTo(100,0)", "LineTo(100,40)", cell, ink, "TextOut(103,14,\"100 px\")"}},
        // 240 + 3 + 36 would run past the last pixel (249): left of the line instead.
        {"near the far end",
         true,
         240,
         {},
         {red, "MoveTo(240,0)", "LineTo(240,40)", cell, ink, "TextOut(202,14,\"100 px\")"}},
        // Off the ruler: no line; the reading stays on the ruler, at its end.
        {"past the far end", true, 300, {}, {red, cell, ink, "TextOut(213,14,\"100 px\")"}},
        {"before the first edge", true, -20, {}, {red, cell, ink, "TextOut(1,14,\"100 px\")"}},
        {"point A too",
         true,
         100,
         50,
         {red, "MoveTo(50,0)", "LineTo(50,40)", "MoveTo(100,0)", "LineTo(100,40)", cell, ink,
          "TextOut(103,14,\"100 px\")"}},
        // Vertical: the cell is 12 along and 36 across, centred across the 40-pixel ruler.
        {"vertical",
         false,
         100,
         {},
         {red, "MoveTo(0,100)", "LineTo(40,100)", cell, ink, "TextOut(2,103,\"100 px\")"}},
    };
    for (const auto& p : kPrzypadki) {
        SCOPED_TRACE(p.Nazwa);
        const OdczytRysowany o{p.Kursor, p.A, QStringLiteral("100 px"), clRed};
        EXPECT_EQ(CallsOfTheReadout(DomyslnaLinijka(p.Pozioma), p.Pozioma ? 250 : 40,
                                    p.Pozioma ? 40 : 250, o),
                  p.Wywolania);
    }
}

TEST(OdczytRysowanie, HairlineIsOnePixelUnderTheFrame) {
    const QFont font = CzcionkaZWysokosci(QStringLiteral("Times New Roman"), 12);
    const OdczytRysowany o{100, 60, QStringLiteral("40 px"), clRed};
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
