// The magnifier's sums (where its window goes, which pixels its view shows, colour text) and
// the opacity steps of the key P.
#include <gtest/gtest.h>

#include "ruler/core/Lupa.h"
#include "ruler/core/Przezroczystosc.h"

#include <vector>

namespace {

constexpr Ekran kEkran{{0, 0}, {1024, 768}};
constexpr Rozmiar2D kLupa{170, 194};

struct Miejsce {
    const char* Nazwa;
    Okno Linijka;
    bool Pozioma;
    Ekran Obszar;
    Polozenie Oczekiwane;
    std::vector<PasSkali> Skala;  // the strips of the scale across the ruler
};

class Placement : public ::testing::TestWithParam<Miejsce> {};

TEST_P(Placement, BesideTheRulerAndOnTheScreen) {
    const Miejsce& m = GetParam();
    const Polozenie p = MiejsceLupy(m.Linijka, m.Pozioma, kLupa, m.Obszar, m.Skala);
    EXPECT_EQ(p, m.Oczekiwane);
    // Never over the ruler's scale.
    for (const PasSkali& pas : m.Skala) {
        const int od = (m.Pozioma ? m.Linijka.Pozycja.Y : m.Linijka.Pozycja.X) + pas.Od;
        const int doP = (m.Pozioma ? m.Linijka.Pozycja.Y : m.Linijka.Pozycja.X) + pas.Do;
        const int a = m.Pozioma ? p.Y : p.X;
        const int b = a + (m.Pozioma ? kLupa.H : kLupa.W);
        EXPECT_TRUE(b <= od || a >= doP) << "over the scale's strip " << pas.Od << ".." << pas.Do;
    }
    // Wholly on the screen area.
    EXPECT_GE(p.X, m.Obszar.Pozycja.X);
    EXPECT_GE(p.Y, m.Obszar.Pozycja.Y);
    EXPECT_LE(p.X + kLupa.W, m.Obszar.Pozycja.X + m.Obszar.Rozmiar.W);
    EXPECT_LE(p.Y + kLupa.H, m.Obszar.Pozycja.Y + m.Obszar.Rozmiar.H);
}

// clang-format off
const Miejsce kMiejsca[] = {
    {"DefaultRulerBelow",           {{387, 364}, {250, 40}},   true,  kEkran, {387, 412}, {}},
    {"DockedAtTheBottomAbove",      {{0, 728}, {1024, 40}},    true,  kEkran, {0, 526}, {}},
    {"DockedAtTheTopBelow",         {{0, 0}, {1024, 40}},      true,  kEkran, {0, 48}, {}},
    {"NearTheRightEdgeKeptOn",      {{950, 100}, {250, 40}},   true,  kEkran, {854, 148}, {}},
    {"PartlyOffTheLeftKeptOn",      {{-100, 100}, {250, 40}},  true,  kEkran, {0, 148}, {}},
    {"VerticalToTheRight",          {{100, 50}, {40, 250}},    false, kEkran, {148, 50}, {}},
    {"VerticalDockedRightToTheLeft", {{984, 0}, {40, 768}},    false, kEkran, {806, 0}, {}},
    {"VerticalLowKeptOn",           {{100, 700}, {40, 250}},   false, kEkran, {148, 574}, {}},
    // Thick enough to leave no room above or below: beside its end.
    {"ThickRulerBesideItsEnd",      {{100, 0}, {300, 768}},    true,  kEkran, {408, 0}, {}},
    // No room anywhere: off the scale (the ticks along the edges that carry them, the
    // numbers along the middle), then as near below as the screen allows.
    {"FillsTheScreen",              {{0, 0}, {1024, 768}},     true,  kEkran, {0, 574}, {}},
    {"FillsTheScreenFirstScale",    {{0, 0}, {1024, 768}},     true,  kEkran, {0, 574}, {{0, 15}, {377, 391}}},
    {"FillsTheScreenBothScales",    {{0, 0}, {1024, 768}},     true,  kEkran, {0, 559}, {{0, 15}, {377, 391}, {753, 768}}},
    {"FillsTheScreenVertical",      {{0, 0}, {1024, 768}},     false, kEkran, {839, 0}, {{0, 15}, {505, 519}, {1009, 1024}}},
    // Numbers low on a thick ruler: above them, where the room is.
    {"FillsTheScreenNumbersLow",    {{0, 0}, {1024, 768}},     true,  kEkran, {0, 361}, {{0, 15}, {555, 569}, {753, 768}}},
    // Some room above (its scale on the second edge): there it covers the least of the ruler;
    // with the scale on the first edge too, below its numbers.
    {"AlmostFillsCoversTheLeast",   {{0, 68}, {1024, 700}},    true,  kEkran, {0, 0}, {{343, 357}, {685, 700}}},
    {"AlmostFillsOffTheFirstScale", {{0, 68}, {1024, 700}},    true,  kEkran, {0, 559}, {{0, 15}, {343, 357}, {685, 700}}},
    // A second screen to the right of the first.
    {"OnASecondScreen",             {{1100, 300}, {250, 40}},  true,  {{1024, 0}, {1280, 1024}}, {1100, 348}, {}},
    {"FillsTheSecondScreen",        {{1024, 0}, {1280, 1024}}, true,  {{1024, 0}, {1280, 1024}}, {1024, 815}, {{0, 15}, {505, 519}, {1009, 1024}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(ruler_lupa, Placement, ::testing::ValuesIn(kMiejsca),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

struct Probkowanie {
    const char* Nazwa;
    Polozenie Kursor;
    int Powiekszenie;
    Okno Zrodlo;
    Polozenie Cel;
    Okno Srodek;
};

class Sampling : public ::testing::TestWithParam<Probkowanie> {};

// The pointer's pixel is drawn as the middle square of the view, each screen pixel a
// zoom-by-zoom square, and nothing is read past the desktop's edges.
TEST_P(Sampling, PointerPixelInTheMiddleAndCutAtTheDesktop) {
    const Probkowanie& s = GetParam();
    const ProbkaLupy p = Probka(s.Kursor, s.Powiekszenie, 168, {{0, 0}, {1024, 768}});
    EXPECT_EQ(p.Zrodlo, s.Zrodlo);
    EXPECT_EQ(p.Cel, s.Cel);
    EXPECT_EQ(p.Srodek, s.Srodek);
    if (p.Zrodlo.Rozmiar.W > 0) {
        // The pointer's pixel lands on the middle square.
        const int z = s.Powiekszenie;
        EXPECT_EQ(p.Cel.X + (s.Kursor.X - p.Zrodlo.Pozycja.X) * z, p.Srodek.Pozycja.X);
        EXPECT_EQ(p.Cel.Y + (s.Kursor.Y - p.Zrodlo.Pozycja.Y) * z, p.Srodek.Pozycja.Y);
    }
}

// clang-format off
const Probkowanie kProbki[] = {
    // 168 / 8 = 21 pixels across, 10 each side: exactly the view.
    {"Zoom8",            {500, 400}, 8,  {{490, 390}, {21, 21}}, {0, 0},     {{80, 80}, {8, 8}}},
    // 84 is even: 85 across, half a square cut at each side.
    {"Zoom2",            {500, 400}, 2,  {{458, 358}, {85, 85}}, {-1, -1},   {{83, 83}, {2, 2}}},
    {"Zoom32",           {500, 400}, 32, {{498, 398}, {5, 5}},   {4, 4},     {{68, 68}, {32, 32}}},
    {"TopLeftCorner",    {0, 0},     8,  {{0, 0}, {11, 11}},     {80, 80},   {{80, 80}, {8, 8}}},
    {"BottomRightCorner", {1023, 767}, 8, {{1013, 757}, {11, 11}}, {0, 0},   {{80, 80}, {8, 8}}},
    {"OffTheDesktop",    {-50, 400}, 8,  {{0, 0}, {0, 0}},       {480, 0},   {{80, 80}, {8, 8}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(ruler_lupa, Sampling, ::testing::ValuesIn(kProbki),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

TEST(ruler_lupa, ColourTextAndCrosshairColour) {
    EXPECT_EQ(TekstKoloru(0xFFFFA6).toStdString(), "#FFFFA6");
    EXPECT_EQ(TekstKoloru(0x000000).toStdString(), "#000000");
    EXPECT_EQ(TekstKoloru(0x0a0b0c).toStdString(), "#0A0B0C");
    EXPECT_EQ(TekstKoloru(0xFF123456).toStdString(), "#123456");  // no alpha
    EXPECT_EQ(KolorKontrastowy(0xFFFFA6), 0x000000u);
    EXPECT_EQ(KolorKontrastowy(0x000000), 0xFFFFFFu);
    EXPECT_EQ(KolorKontrastowy(0x0000FF), 0xFFFFFFu);  // pure blue is dark
    EXPECT_EQ(KolorKontrastowy(0x00FF00), 0x000000u);  // pure green is light
}

TEST(ruler_lupa, KeyPStepsDownThroughTheOpacitiesAndBackToFull) {
    // clang-format off
    const std::pair<int, int> kroki[] = {
        {100, 90}, {90, 75}, {75, 50}, {50, 25}, {25, 100},
        {60, 50},  // between steps: the next one down
        {99, 90},
    };
    // clang-format on
    for (const auto& [z, na] : kroki) EXPECT_EQ(NastepnaNieprzezroczystosc(z), na) << z;
}

}  // namespace
