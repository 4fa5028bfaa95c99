// Size rule, turn and placement arithmetic of the ruler.
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <vector>

#include "ruler/core/Geometria.h"

namespace {

struct TurnCase {
    const char* name;
    bool pozioma;  // orientation after the turn
    Rozmiar2D before;
    Rozmiar2D after;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class Turn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Turn, SwapsSidesThroughTheRule) {
    const TurnCase& c = GetParam();
    EXPECT_EQ(Obrot(c.pozioma, c.before), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Turn,
    ::testing::Values(
        // 250x40 -> width 40 is accepted, the rule lifts the height to 250 at once.
        TurnCase{"Default", false, {250, 40}, {40, 250}},
        TurnCase{"Long", false, {800, 40}, {40, 800}},
        TurnCase{"LongBack", true, {40, 800}, {800, 40}},
        TurnCase{"ThickKeepsThickness", false, {800, 120}, {120, 800}},
        TurnCase{"Square", true, {250, 250}, {250, 250}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SizeRule, RaisesEachDimensionToItsMinimum) {
    EXPECT_EQ(RegulaRozmiaru(true, {100, 10}), (Rozmiar2D{250, 40}));
    EXPECT_EQ(RegulaRozmiaru(false, {10, 100}), (Rozmiar2D{40, 250}));
    EXPECT_EQ(RegulaRozmiaru(false, {40, 600}), (Rozmiar2D{40, 600}));
    EXPECT_EQ(RegulaRozmiaru(true, {3000, 500}), (Rozmiar2D{3000, 500}));
}

TEST(SizeRule, CreationSequenceOfAVerticalRulerWithoutSizes) {
    // Width 250 is kept, the rule lifts the height to 250; height := 40 is lifted again.
    Rozmiar2D s = RegulaRozmiaru(false, {232, 33});
    s = UstawSzerokosc(false, s, 250);
    s = UstawWysokosc(false, s, 40);
    EXPECT_EQ(s, (Rozmiar2D{250, 250}));
}

struct PlaceCase {
    const char* name;
    Komenda komenda;
    Rozmiar2D screen;
    Rozmiar2D current;
    bool pozioma;  // only checked when the command docks
    Rozmiar2D size;
    Polozenie pos;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class Placement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placement, LandsWhereTheCommandSays) {
    const PlaceCase& c = GetParam();
    const Umieszczenie u = Umiesc(c.komenda, c.screen, c.current);
    const Rozmiar2D size = u.ZmienRozmiar ? u.Rozmiar : c.current;
    EXPECT_EQ(size, c.size);
    if (u.ZmienKierunek) {
        EXPECT_EQ(u.Pozioma, c.pozioma);
    }
    // Coordinates the command does not set are reported as the sentinel -1.
    const Polozenie pos{u.ZmienX ? u.Pozycja.X : -1, u.ZmienY ? u.Pozycja.Y : -1};
    EXPECT_EQ(pos, c.pos);
}

constexpr Rozmiar2D kXga{1024, 768};

INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        PlaceCase{"DockBottom", Komenda::DokDol, kXga, {250, 40}, true, {1024, 40}, {0, 728}},
        PlaceCase{"DockRight", Komenda::DokPrawo, kXga, {250, 40}, false, {40, 768}, {984, 0}},
        PlaceCase{"DockTopFromThickVertical",
                  Komenda::DokGora,
                  kXga,
                  {120, 600},
                  true,
                  {1024, 40},
                  {0, 0}},
        PlaceCase{"DockLeft", Komenda::DokLewo, kXga, {800, 120}, false, {40, 768}, {0, 0}},
        PlaceCase{"EdgeTop", Komenda::KrawedzGorna, kXga, {300, 50}, true, {300, 50}, {-1, 0}},
        PlaceCase{"EdgeBottom", Komenda::KrawedzDolna, kXga, {300, 50}, true, {300, 50}, {-1, 718}},
        PlaceCase{"EdgeLeft", Komenda::KrawedzLewa, kXga, {300, 50}, true, {300, 50}, {0, -1}},
        PlaceCase{"EdgeRight", Komenda::KrawedzPrawa, kXga, {300, 50}, true, {300, 50}, {724, -1}},
        PlaceCase{"EdgeRightWiderThanScreen",
                  Komenda::KrawedzPrawa,
                  kXga,
                  {1500, 40},
                  true,
                  {1500, 40},
                  {-476, -1}},
        PlaceCase{
            "CentreVertically", Komenda::CentrujPion, kXga, {251, 41}, true, {251, 41}, {-1, 364}},
        PlaceCase{"CentreHorizontally",
                  Komenda::CentrujPoziom,
                  kXga,
                  {251, 40},
                  true,
                  {251, 40},
                  {387, -1}},
        PlaceCase{
            "CentreOddSize", Komenda::CentrujSrodek, kXga, {251, 40}, true, {251, 40}, {387, 364}},
        // Truncation toward zero, not flooring, for a ruler larger than the screen.
        PlaceCase{"CentreLargerThanScreen",
                  Komenda::CentrujSrodek,
                  {1025, 769},
                  {3001, 801},
                  true,
                  {3001, 801},
                  {-988, -16}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BokCase {
    const char* name;
    int bok;
    Rozmiar2D screen;
    int bounded;
};

void PrintTo(const BokCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredSide : public ::testing::TestWithParam<BokCase> {};

// A stored side is bounded by 3000 ("Ustaw długość") or the screen's longer side (docking),
// whichever is longer; below the minimum the size rule takes over.
TEST_P(StoredSide, BoundedByWhatTheProgramCanMake) {
    const BokCase& c = GetParam();
    EXPECT_EQ(OgraniczBok(c.bok, c.screen), c.bounded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredSide,
    ::testing::Values(BokCase{"Default", 250, {1024, 768}, 250},
                      BokCase{"LengthDialogsLongest", 3000, {1024, 768}, 3000},
                      BokCase{"JustOver", 3001, {1024, 768}, 3000},
                      BokCase{"Huge", 20000, {1024, 768}, 3000},
                      BokCase{"Int16Max", 32767, {1920, 1080}, 3000},
                      BokCase{"IntMax", INT_MAX, {1024, 768}, 3000},
                      BokCase{"WideScreen", 3840, {3840, 2160}, 3840},
                      BokCase{"PastWideScreen", 5000, {3840, 2160}, 3840},
                      BokCase{"TallScreen", 4000, {2160, 3840}, 3840},
                      BokCase{"NoScreen", 5000, {0, 0}, 3000},
                      BokCase{"NegativeLeftToTheRule", -5, {1024, 768}, -5},
                      BokCase{"IntMinLeftToTheRule", INT_MIN, {1024, 768}, INT_MIN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SizeRule, BoundedStoredSizeNeverPassesTheLongestSideNorFallsUnderTheMinimum) {
    const Rozmiar2D screen{1024, 768};
    for (int w : {INT_MIN, -1, 0, 100, 3000, 32767, INT_MAX})
        for (int h : {INT_MIN, 0, 39, 600, 20000, INT_MAX})
            for (bool pozioma : {true, false}) {
                // As creation applies them: width, then height, each through the rule.
                Rozmiar2D r = RegulaRozmiaru(pozioma, {232, 33});
                r = UstawSzerokosc(pozioma, r, OgraniczBok(w, screen));
                r = UstawWysokosc(pozioma, r, OgraniczBok(h, screen));
                EXPECT_LE(r.W, 3000);
                EXPECT_LE(r.H, 3000);
                EXPECT_EQ(r, RegulaRozmiaru(pozioma, r)) << w << "x" << h;
            }
}

TEST(StartPosition, StoredPositionIsKeptWhilePartOfTheRulerIsOnAScreen) {
    const Ekran screens[] = {{{0, 0}, {1024, 768}}, {{1024, 0}, {1280, 1024}}};
    const Rozmiar2D ruler{250, 40};
    const Polozenie centre{387, 364};
    // Negative, partly off-screen and second-monitor positions are used as stored.
    for (Polozenie p : {Polozenie{-200, -30}, Polozenie{1000, 700}, Polozenie{2000, 900}})
        EXPECT_EQ(PozycjaStartowa(p, ruler, screens, centre), p);
    // Wholly outside every screen (a monitor that is gone): back to the default centre.
    EXPECT_EQ(PozycjaStartowa({2304, 0}, ruler, screens, centre), centre);
    EXPECT_EQ(PozycjaStartowa({-250, 100}, ruler, screens, centre), centre);
    // Anywhere in the 32-bit range, without overflow.
    for (int v : {INT_MIN, INT_MIN + 1, -3000, INT_MAX - 3000, INT_MAX - 1, INT_MAX}) {
        EXPECT_EQ(PozycjaStartowa({v, 100}, {3000, 3000}, screens, centre), centre) << v;
        EXPECT_EQ(PozycjaStartowa({100, v}, {3000, 3000}, screens, centre), centre) << v;
    }
}

}  // namespace

// Which size changes grow the window past its screen area's right or bottom edge with its
// top-left corner kept (the request a window manager may answer with a push).
// The screen a window belongs to is the one holding most of it, not the one under its middle.
TEST(ScreenOfAWindow, TheOneHoldingMostOfIt) {
    const std::vector<Ekran> two{{{0, 0}, {1024, 768}}, {{1024, 0}, {1280, 1024}}};
    struct Przypadek {
        const char* name;
        Okno okno;
        int ekran;
    };
    for (const Przypadek& p : std::initializer_list<Przypadek>{
             {"wholly on the first", {{100, 100}, {250, 40}}, 0},
             {"wholly on the second", {{1100, 100}, {250, 40}}, 1},
             {"mostly on the first", {{850, 100}, {250, 40}}, 0},
             {"mostly on the second", {{1000, 100}, {250, 40}}, 1},
             // Its middle past the second's right edge, most of what is on a screen on it.
             {"past the second's right edge", {{2200, 100}, {400, 40}}, 1},
             // Below the first's bottom (the second is taller): only the second holds it.
             {"where only the taller holds it", {{900, 800}, {250, 40}}, 1},
             {"on neither", {{3000, 100}, {250, 40}}, -1},
             {"halves: the first of equal parts", {{899, 100}, {250, 40}}, 0},
         })
        EXPECT_EQ(EkranNajwiekszejCzesci(two, p.okno), p.ekran) << p.name;
    EXPECT_EQ(EkranNajwiekszejCzesci({}, {{0, 0}, {250, 40}}), -1);
    // Far out in the 32-bit range: no overflow.
    EXPECT_EQ(EkranNajwiekszejCzesci(two, {{2147483000, 0}, {3000, 3000}}), -1);
}

TEST(GrowsPastScreen, OnlyAGrowingSideThatCrossesTheEdge) {
    const Ekran area{{0, 0}, {1024, 768}};
    struct Case {
        const char* name;
        Polozenie at;
        Rozmiar2D before, after;
        bool expected;
    } cases[] = {
        {"turned to 800 high at y 100", {100, 100}, {800, 40}, {40, 800}, true},
        {"turned to 800 wide at x 900", {900, 100}, {40, 800}, {800, 40}, true},
        {"turned within the screen", {100, 100}, {600, 40}, {40, 600}, false},
        {"exactly to the edge", {0, 0}, {250, 40}, {1024, 40}, false},
        {"one pixel past the edge", {1, 0}, {250, 40}, {1024, 40}, true},
        {"shrinking while past the edge", {900, 100}, {800, 40}, {700, 40}, false},
        {"on a screen to the right", {1100, 100}, {250, 40}, {800, 40}, true},
        {"extreme values do not overflow", {2147483000, 2147483000}, {250, 40}, {3000, 40}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RosniePozaEkran(c.at, c.before, c.after, area), c.expected) << c.name;
}

// The guard after a change the ruler asked for: it asks again while the window is not where
// it should be, gives up when the pointer moves (the user drags) or its corrections are spent.
TEST(GeometryGuard, HoldsToTheTargetUntilTheUserTakesOver) {
    using K = StrazGeometrii::Krok;
    const Okno target{{100, 100}, {40, 800}};
    const Okno pushed{{100, 0}, {40, 800}};
    const Okno stale{{100, 100}, {800, 40}};

    StrazGeometrii s;
    EXPECT_EQ(s.Sprawdz(pushed, {0, 0}), K::Nic) << "unarmed";
    EXPECT_FALSE(s.Nieaktualny({1, 1}));

    s.Uzbroj(target, {300, 120}, 2);
    EXPECT_TRUE(s.Nieaktualny(stale.Rozmiar));
    EXPECT_FALSE(s.Nieaktualny(target.Rozmiar));
    EXPECT_EQ(s.Sprawdz(target, {300, 120}), K::Nic);
    EXPECT_EQ(s.Sprawdz(pushed, {301, 121}), K::Przywroc) << "a jitter is no drag";
    EXPECT_EQ(s.Sprawdz(stale, {300, 120}), K::Przywroc);
    EXPECT_EQ(s.Sprawdz(pushed, {300, 120}), K::Nic) << "corrections spent";
    EXPECT_FALSE(s.Uzbrojona());

    s.Uzbroj(target, {300, 120});
    EXPECT_EQ(s.Sprawdz(pushed, {310, 120}), K::Nic) << "the pointer moved: the user drags";
    EXPECT_FALSE(s.Uzbrojona());
    EXPECT_FALSE(s.Nieaktualny(stale.Rozmiar));
}
