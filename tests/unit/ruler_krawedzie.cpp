// Edges in a line of screen pixels: the run the pointer is in, and where a point snaps.
#include <gtest/gtest.h>

#include <QRgb>

#include <optional>
#include <vector>

#include "ruler/core/Krawedzie.h"
#include "settings/Klucze.h"

namespace {

// The default, as a ruler starts with it.
const int kTolerancja = klucz::Wiersz(&UstawieniaLinijki::TolerancjaKrawedzi).Liczba;

// A line of `n` pixels of `tlo`, with [od, od + dlugosc) painted `kolor`.
std::vector<QRgb> Linia(int n, QRgb tlo, int od = 0, int dlugosc = 0, QRgb kolor = 0) {
    std::vector<QRgb> l(std::size_t(n), tlo);
    for (int i = od; i < od + dlugosc; ++i) l[std::size_t(i)] = kolor;
    return l;
}

const QRgb kTlo = qRgb(239, 239, 239);   // a window's grey
const QRgb kPole = qRgb(255, 255, 255);  // a text field's white

}  // namespace

TEST(Krawedzie, ChannelDifference) {
    EXPECT_EQ(RoznicaKolorow(qRgb(10, 20, 30), qRgb(10, 20, 30)), 0);
    EXPECT_EQ(RoznicaKolorow(qRgb(10, 20, 30), qRgb(13, 15, 30)), 5);  // the largest: green
    EXPECT_EQ(RoznicaKolorow(qRgb(0, 0, 0), qRgb(0, 0, 255)), 255);
    EXPECT_EQ(RoznicaKolorow(qRgba(5, 5, 5, 0), qRgba(5, 5, 5, 255)), 0);  // alpha is no colour
}

TEST(Krawedzie, RunOfTheThingThePointerIsIn) {
    const struct {
        const char* Nazwa;
        std::vector<QRgb> Piksele;
        int Kursor;
        Odcinek Oczekiwany;
    } kPrzypadki[] = {
        // A box 137 pixels wide reads 137, wherever in it the pointer is.
        {"box, pointer inside", Linia(400, kTlo, 100, 137, kPole), 150, {100, 236}},
        {"box, pointer on its first pixel", Linia(400, kTlo, 100, 137, kPole), 100, {100, 236}},
        {"box, pointer on its last pixel", Linia(400, kTlo, 100, 137, kPole), 236, {100, 236}},
        // Outside it, the gap between the box and the line's end.
        {"beside the box", Linia(400, kTlo, 100, 137, kPole), 300, {237, 399}},
        {"before the box", Linia(400, kTlo, 100, 137, kPole), 0, {0, 99}},
        // Nothing differs: the line's ends bound the run.
        {"plain line", Linia(50, kTlo), 20, {0, 49}},
        {"one pixel", Linia(1, kTlo), 0, {0, 0}},
        // A one-pixel line is a thing of its own.
        {"hairline", Linia(50, kTlo, 20, 1, 0), 20, {20, 20}},
    };
    for (const auto& p : kPrzypadki) {
        SCOPED_TRACE(p.Nazwa);
        const Odcinek o = OdcinekWokol(p.Piksele, p.Kursor, kTolerancja);
        EXPECT_EQ(o, p.Oczekiwany) << o.Poczatek << ".." << o.Koniec;
    }
    EXPECT_EQ(OdcinekWokol(Linia(400, kTlo, 100, 137, kPole), 150, kTolerancja).Dlugosc(), 137);
}

// A gradient, whose neighbours differ by a few levels however far it runs, holds no edge;
// a step just past the tolerance is one, a step of the tolerance itself is not.
TEST(Krawedzie, GradientsHoldNoEdgeAndTheToleranceIsTheLargestStepThatIsNone) {
    std::vector<QRgb> gradient;
    for (int i = 0; i < 600; ++i) gradient.push_back(qRgb(i * 255 / 599, 128, 255 - i * 255 / 599));
    EXPECT_EQ(OdcinekWokol(gradient, 300, kTolerancja), (Odcinek{0, 599}));
    // A steep one: 7 levels a pixel, as the colour dialog's field, still no edge.
    std::vector<QRgb> stromy;
    for (int i = 0; i < 32; ++i) stromy.push_back(qRgb(i * 7, i * 7, i * 7));
    EXPECT_EQ(OdcinekWokol(stromy, 16, kTolerancja), (Odcinek{0, 31}));
    for (const int krok : {kTolerancja, kTolerancja + 1}) {
        SCOPED_TRACE(krok);
        const std::vector<QRgb> l =
            Linia(10, qRgb(100, 100, 100), 5, 5, qRgb(100, 100 + krok, 100));
        const bool krawedz = krok > kTolerancja;
        EXPECT_EQ(OdcinekWokol(l, 2, kTolerancja), (Odcinek{0, krawedz ? 4 : 9}));
    }
    EXPECT_EQ(OdcinekWokol(Linia(10, 0, 5, 5, qRgb(255, 255, 255)), 2, 255), (Odcinek{0, 9}));
    EXPECT_EQ(OdcinekWokol(Linia(10, 0, 5, 5, qRgb(0, 0, 1)), 2, 0), (Odcinek{0, 4}));
}

// An anti-aliased side: a pixel half-way between the box and the ground is an edge on each
// side of it; the pointer inside the box reads the box without it.
TEST(Krawedzie, AntiAliasedSide) {
    std::vector<QRgb> l = Linia(100, kPole, 20, 40, qRgb(0, 0, 0));
    l[19] = qRgb(128, 128, 128);
    l[60] = qRgb(128, 128, 128);
    EXPECT_EQ(OdcinekWokol(l, 40, kTolerancja), (Odcinek{20, 59}));
    EXPECT_EQ(OdcinekWokol(l, 80, kTolerancja), (Odcinek{61, 99}));
}

// A point snaps to the pixel just before the nearest edge within reach, so two points snapped
// to the two sides of a box are as far apart as the box is wide.
TEST(Krawedzie, Snapping) {
    const std::vector<QRgb> l = Linia(400, kTlo, 100, 137, kPole);  // edges 99|100, 236|237
    const struct {
        const char* Nazwa;
        int Kursor;
        std::optional<int> Oczekiwany;
    } kPrzypadki[] = {
        {"just inside the left side", 101, 99}, {"just outside it", 97, 99},
        {"on the pixel before it", 99, 99},     {"on the box's first pixel", 100, 99},
        {"inside the right side", 234, 236},    {"outside it", 239, 236},
        {"out of reach", 150, std::nullopt},    {"at the line's start", 0, std::nullopt},
    };
    for (const auto& p : kPrzypadki) {
        SCOPED_TRACE(p.Nazwa);
        EXPECT_EQ(PrzyciagnijDoKrawedzi(l, p.Kursor, 4, kTolerancja), p.Oczekiwany);
    }
    // A, snapped just outside the left side, and the end just inside the right: 137 apart.
    const int a = *PrzyciagnijDoKrawedzi(l, 98, 4, kTolerancja);
    const int b = *PrzyciagnijDoKrawedzi(l, 235, 4, kTolerancja);
    EXPECT_EQ(b - a, 137);
    // Two edges at the same distance: the one after the pointer.
    const std::vector<QRgb> dwie = Linia(20, kTlo, 10, 1, 0);  // edges 9|10, 10|11
    EXPECT_EQ(PrzyciagnijDoKrawedzi(dwie, 10, 4, kTolerancja), 10);
    // No reach: only an edge at a side of the pointer's own pixel.
    EXPECT_EQ(PrzyciagnijDoKrawedzi(l, 99, 0, kTolerancja), 99);
    EXPECT_EQ(PrzyciagnijDoKrawedzi(l, 100, 0, kTolerancja), 99);
    EXPECT_EQ(PrzyciagnijDoKrawedzi(l, 101, 0, kTolerancja), std::nullopt);
}

// Read piece by piece, the run is the one the whole line holds, and only a thing as long as
// the screen costs a read as long as the screen.
TEST(Krawedzie, RunReadPieceByPiece) {
    // A 3840-pixel line: a 137-pixel box at 2000, a 1000-pixel field at 400, grey between.
    std::vector<QRgb> l = Linia(3840, kTlo, 2000, 137, kPole);
    for (int i = 400; i < 1400; ++i) l[std::size_t(i)] = qRgb(200, 220, 255);
    const struct {
        const char* Nazwa;
        int Kursor;
        int NajwyzejPikseli;  // read at most, all pieces together
    } kPrzypadki[] = {
        {"in the box", 2050, 257},
        // Its far side is more than a first piece away: one wider read.
        {"on the box's first pixel", 2000, 257 + 1025},
        {"in the long field", 900, 257 + 1025 + 3840},
        {"in the grey past the box", 3000, 257 + 1025 + 3840},
        {"at the line's start", 0, 257 + 1025},
        {"at its end", 3839, 257 + 1025 + 3840},
    };
    for (const auto& p : kPrzypadki) {
        SCOPED_TRACE(p.Nazwa);
        int przeczytane = 0;
        const CzytajPiksele czytaj = [&](int od, int doo) {
            EXPECT_LE(0, od);
            EXPECT_LE(od, doo);
            EXPECT_LT(doo, int(l.size()));
            przeczytane += doo - od + 1;
            return std::vector<QRgb>(l.begin() + od, l.begin() + doo + 1);
        };
        const std::optional<Odcinek> o = OdcinekWokol(czytaj, int(l.size()), p.Kursor, kTolerancja);
        ASSERT_TRUE(o);
        EXPECT_EQ(*o, OdcinekWokol(l, p.Kursor, kTolerancja));
        EXPECT_LE(przeczytane, p.NajwyzejPikseli);
    }
    EXPECT_EQ(
        OdcinekWokol(
            [&](int od, int doo) { return std::vector<QRgb>(l.begin() + od, l.begin() + doo + 1); },
            int(l.size()), 2050, kTolerancja)
            ->Dlugosc(),
        137);
    // A read that fails, or gives fewer pixels than asked (the screen changed size): nothing.
    EXPECT_FALSE(OdcinekWokol([](int, int) { return std::vector<QRgb>(); }, 100, 50, kTolerancja));
    EXPECT_FALSE(
        OdcinekWokol([](int, int) { return std::vector<QRgb>(3, kTlo); }, 100, 50, kTolerancja));
    EXPECT_FALSE(OdcinekWokol([](int, int) { return std::vector<QRgb>(); }, 0, 0, kTolerancja));
}
