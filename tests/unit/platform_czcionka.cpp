// Font heights in the old convention mapped onto Qt pixel sizes, measured, not assumed.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

#include "platform/WysokoscCzcionki.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

int Komorka(const QFont& f) {
    const QFontMetrics fm(f);
    return fm.ascent() + fm.descent();
}

TEST(CzcionkaZWysokosci, TimesNewRomanTwelve) {
    // 12 is the cell: Liberation Serif at 11 pixels has ascent 10 + descent 2.
    const QFont dodatnia = CzcionkaZWysokosci("Times New Roman", 12);
    EXPECT_EQ(QFontInfo(dodatnia).family(), "Liberation Serif");
    EXPECT_EQ(dodatnia.pixelSize(), 11);
    EXPECT_EQ(Komorka(dodatnia), 12);
    // -12 is the em: 12 pixels, whose cell is taller (11 + 3).
    const QFont ujemna = CzcionkaZWysokosci("Times New Roman", -12);
    EXPECT_EQ(ujemna.pixelSize(), 12);
    EXPECT_EQ(Komorka(ujemna), 14);
}

class CellHeight : public ::testing::TestWithParam<const char*> {};

// A positive height picks the largest size whose cell does not exceed it; where the font
// has a size with exactly that cell, that is the one.
TEST_P(CellHeight, LargestSizeWhoseCellFits) {
    const QString face = QString::fromLatin1(GetParam());
    for (int h = 4; h <= 72; ++h) {
        const QFont f = CzcionkaZWysokosci(face, h);
        QFont wieksza = f;
        wieksza.setPixelSize(f.pixelSize() + 1);
        EXPECT_LE(Komorka(f), h) << "h=" << h;
        EXPECT_GT(Komorka(wieksza), h) << "h=" << h;
    }
}

// A negative height is the em size itself.
TEST_P(CellHeight, NegativeIsTheEmSize) {
    const QString face = QString::fromLatin1(GetParam());
    for (int h = 1; h <= 72; ++h) EXPECT_EQ(CzcionkaZWysokosci(face, -h).pixelSize(), h);
}

INSTANTIATE_TEST_SUITE_P(Faces, CellHeight,
                         ::testing::Values("Times New Roman", "Liberation Sans", "DejaVu Sans",
                                           "Liberation Mono"));

TEST(CzcionkaZWysokosci, AlwaysPlain) {
    for (int h : {12, -11, 0}) {
        const QFont f = CzcionkaZWysokosci("Times New Roman", h);
        EXPECT_EQ(f.weight(), QFont::Normal);
        EXPECT_EQ(f.style(), QFont::StyleNormal);
        EXPECT_FALSE(f.underline());
        EXPECT_FALSE(f.strikeOut());
        // Widths are sums of the characters' own advances.
        EXPECT_FALSE(f.kerning());
    }
}

TEST(CzcionkaZWysokosci, ExtremeHeights) {
    // 0 keeps the default size; the extremes of a hand-edited file neither overflow nor hang,
    // and are drawn at the largest height, their sign kept.
    EXPECT_GT(Komorka(CzcionkaZWysokosci("Times New Roman", 0)), 0);
    EXPECT_EQ(CzcionkaZWysokosci("Times New Roman", 1).pixelSize(), 1);
    constexpr int N = NajwiekszaWysokoscCzcionki;
    for (int h : {-N, -N - 1, -65536, -100000, INT_MIN})
        EXPECT_EQ(CzcionkaZWysokosci("Times New Roman", h).pixelSize(), N) << h;
    const QFont najwieksza = CzcionkaZWysokosci("Times New Roman", N);
    EXPECT_LE(Komorka(najwieksza), N);
    for (int h : {N + 1, 65536, 72377, 100000, INT_MAX})
        EXPECT_EQ(CzcionkaZWysokosci("Times New Roman", h).pixelSize(), najwieksza.pixelSize())
            << h;
}

struct Punkty {
    qreal pt, dpi;
    int wysokosc;
    friend void PrintTo(const Punkty& p, std::ostream* os) {
        *os << p.pt << "pt@" << p.dpi << "dpi";
    }
};

class PointsToHeight : public ::testing::TestWithParam<Punkty> {};

TEST_P(PointsToHeight, RoundsAwayFromZero) {
    const Punkty& p = GetParam();
    EXPECT_EQ(WysokoscZPunktow(p.pt, p.dpi), p.wysokosc) << p.pt << "pt at " << p.dpi;
}

INSTANTIATE_TEST_SUITE_P(Cases, PointsToHeight,
                         ::testing::Values(Punkty{12, 96, -16}, Punkty{9, 96, -12},
                                           Punkty{8, 96, -11},    // 10.67
                                           Punkty{10, 120, -17},  // 16.67
                                           Punkty{3, 108, -5},    // 4.5: halves go up
                                           Punkty{7.5, 96, -10}, Punkty{12, 144, -24},
                                           Punkty{0, 96, 0}));

TEST(PunktyZWysokosci, InverseOfWysokoscZPunktow) {
    EXPECT_DOUBLE_EQ(PunktyZWysokosci("Times New Roman", -16, 96), 12.0);
    EXPECT_DOUBLE_EQ(PunktyZWysokosci("Times New Roman", -11, 120), 6.6);
    // A positive height goes through its em size: cell 12 is 11 pixels, 8.25 pt at 96 dpi.
    EXPECT_DOUBLE_EQ(PunktyZWysokosci("Times New Roman", 12, 96), 8.25);
    for (int h : {-8, -11, -12, -16, -20, -37})
        for (qreal dpi : {96.0, 120.0, 144.0})
            EXPECT_EQ(WysokoscZPunktow(PunktyZWysokosci("Times New Roman", h, dpi), dpi), h);
    EXPECT_GT(PunktyZWysokosci("Times New Roman", 0, 96), 0);
}

TEST(UstawZamiennikiCzcionek, MissingFaces) {
    UstawZamiennikiCzcionek();
    UstawZamiennikiCzcionek();  // a second call changes nothing
    EXPECT_EQ(QFontInfo(CzcionkaZWysokosci("MS Sans Serif", -11)).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(CzcionkaZWysokosci("Times New Roman", 12)).family(), "Liberation Serif");
    EXPECT_EQ(QFont::substitutes("MS Sans Serif").join(',').toLower(), "liberation sans");
}

}  // namespace
