// PamiecNapisow keeps shaped texts between paints. A kept text must never answer for
// another font, device, face or thread, and the memory must stay bounded.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <functional>
#include <thread>

#include "platform/PamiecNapisow.h"
#include "platform/QPainterCanvas.h"

namespace {

using Napis = PamiecNapisow::Napis;

// Looks text up under font key and face; counts the texts laid out anew, each made
// with the width szerokosc.
struct Licznik {
    int ulozone = 0;
    int Szerokosc(const QString& klucz, const QString& twarz, const QString& text,
                  int szerokosc = 1) {
        PamiecNapisow p(klucz, twarz);
        return Szerokosc(p, text, szerokosc);
    }
    int Szerokosc(PamiecNapisow& p, const QString& text, int szerokosc = 1) {
        return p
            .Znajdz(text,
                    [&] {
                        ++ulozone;
                        Napis n;
                        n.Szerokosc = szerokosc;
                        return n;
                    })
            .Szerokosc;
    }
};

// The keys are per test: the texts of a thread outlive one test.

TEST(PamiecNapisow, KeptForEveryCanvasOfTheFont) {
    Licznik l;
    EXPECT_EQ(l.Szerokosc("kept", "twarz", "20", 11), 11);
    EXPECT_EQ(l.Szerokosc("kept", "twarz", "20", 99), 11);
    EXPECT_EQ(l.Szerokosc("kept", "twarz", "40", 12), 12);
    EXPECT_EQ(l.Szerokosc("kept", "twarz", "20", 99), 11);
    EXPECT_EQ(l.ulozone, 2);
}

// Glyph numbers belong to one face: when the same request resolves to another face (fonts
// installed), what was shaped in the old one is made again.
TEST(PamiecNapisow, AnotherFaceDropsTheTexts) {
    Licznik l;
    l.Szerokosc("face", "Stara|Regular|12", "20", 11);
    l.Szerokosc("face", "Stara|Regular|12", "40", 12);
    EXPECT_EQ(l.Szerokosc("face", "Nowa|Regular|12", "20", 21), 21);
    EXPECT_EQ(l.ulozone, 3);
    // A face not known (no raw font) keeps what is there.
    EXPECT_EQ(l.Szerokosc("face", "", "20", 99), 21);
    EXPECT_EQ(l.Szerokosc("face", "Nowa|Regular|12", "20", 99), 21);
    EXPECT_EQ(l.Szerokosc("face", "Nowa|Regular|12", "40", 22), 22);
    EXPECT_EQ(l.ulozone, 4);
    // Back to the first face: made again too.
    EXPECT_EQ(l.Szerokosc("face", "Stara|Regular|12", "20", 31), 31);
    EXPECT_EQ(l.ulozone, 5);
}

TEST(PamiecNapisow, AtMostSoManyTextsPerFont) {
    constexpr int kIle = int(PamiecNapisow::kNajwiecejNapisow);
    Licznik l;
    {
        PamiecNapisow p("bound", "twarz");
        for (int i = 0; i < kIle; ++i) l.Szerokosc(p, QString::number(i), i);
    }
    ASSERT_EQ(l.ulozone, kIle);
    // All of them still there, for a new canvas too.
    PamiecNapisow p("bound", "twarz");
    for (int i = 0; i < kIle; ++i) ASSERT_EQ(l.Szerokosc(p, QString::number(i), -1), i);
    ASSERT_EQ(l.ulozone, kIle);
    // One more: the answer is the new text even though everything else is dropped...
    EXPECT_EQ(l.Szerokosc(p, "nowy", 7), 7);
    EXPECT_EQ(l.ulozone, kIle + 1);
    // ... and only it is kept.
    PamiecNapisow q("bound", "twarz");
    EXPECT_EQ(l.Szerokosc(q, "nowy", -1), 7);
    EXPECT_EQ(l.Szerokosc(q, "0", 100), 100);
    EXPECT_EQ(l.Szerokosc(q, QString::number(kIle - 1), 101), 101);
    EXPECT_EQ(l.ulozone, kIle + 3);
}

TEST(PamiecNapisow, TheFontsUsedLastAreKept) {
    constexpr int kIle = int(PamiecNapisow::kNajwiecejCzcionek);
    const auto klucz = [](int i) { return QStringLiteral("lru%1").arg(i); };
    Licznik l;
    for (int i = 0; i < kIle; ++i) l.Szerokosc(klucz(i), "twarz", "20", i);
    l.Szerokosc(klucz(0), "twarz", "20");  // used again: now the last to go
    l.Szerokosc(klucz(kIle), "twarz", "20", kIle);
    ASSERT_EQ(l.ulozone, kIle + 1);
    EXPECT_EQ(l.Szerokosc(klucz(0), "twarz", "20", -1), 0);
    EXPECT_EQ(l.ulozone, kIle + 1);
    EXPECT_EQ(l.Szerokosc(klucz(1), "twarz", "20", -1), -1) << "the least used font's texts";
    EXPECT_EQ(l.ulozone, kIle + 2);
}

// Each thread has its own texts: no lock, and no thread reads what another is writing.
TEST(PamiecNapisow, EachThreadItsOwn) {
    Licznik l;
    l.Szerokosc("thread", "twarz", "20", 11);
    int wWatku = 0;
    std::thread([&] {
        Licznik w;
        wWatku = w.Szerokosc("thread", "twarz", "20", 22);
        w.Szerokosc("thread", "twarz", "20", 33);
        EXPECT_EQ(w.ulozone, 1);
    }).join();
    EXPECT_EQ(wWatku, 22);
    EXPECT_EQ(l.Szerokosc("thread", "twarz", "20", 99), 11);
    EXPECT_EQ(l.ulozone, 1);
}

// Through the canvas: a painter that differs only in something its font description leaves
// out still gets its own measures, whatever was measured before it in this thread.
struct Malarz {
    const char* nazwa;
    std::function<void(QFont&, QImage&)> a, b;
    QString tekst = QStringLiteral("240");
    friend void PrintTo(const Malarz& m, std::ostream* os) { *os << m.nazwa; }
};

class KluczCzcionki : public ::testing::TestWithParam<Malarz> {};

TEST_P(KluczCzcionki, ThePainterMeasuresAndDrawsAsItsFontDoes) {
    const Malarz& m = GetParam();
    int wzor[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(30);
        QImage img(200, 60, QImage::Format_RGB32);
        img.fill(Qt::white);
        (i == 0 ? m.a : m.b)(f, img);
        QImage wzorzec = img;
        int szerokosc = 0;
        {
            QPainter p(&img);
            QPainterCanvas c(p, f);
            szerokosc = c.TextWidth(m.tekst);
            c.TextOut(0, 0, m.tekst);
        }
        QPainter p(&wzorzec);
        p.setFont(f);
        p.drawText(QPoint(0, p.fontMetrics().ascent()), m.tekst);
        wzor[i] = p.fontMetrics().horizontalAdvance(m.tekst);
        EXPECT_EQ(szerokosc, wzor[i]) << "painter " << i;
        EXPECT_TRUE(img == wzorzec) << "painter " << i;
    }
    ASSERT_NE(wzor[0], wzor[1]) << "the two painters must measure differently to show anything";
}

void Dpi(QImage& img, int dpi) {
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
}

INSTANTIATE_TEST_SUITE_P(
    Painters, KluczCzcionki,
    ::testing::Values(
        // The same point size is more pixels on a denser device (the face differs too).
        Malarz{"Dpi",
               [](QFont& f, QImage& img) {
                   f.setPointSize(12);
                   Dpi(img, 72);
               },
               [](QFont& f, QImage& img) {
                   f.setPointSize(12);
                   Dpi(img, 144);
               }},
        // Hinted advances are rounded to whole pixels.
        Malarz{"Hinting",
               [](QFont& f, QImage&) {
                   f.setPixelSize(9);
                   f.setHintingPreference(QFont::PreferNoHinting);
               },
               [](QFont& f, QImage&) {
                   f.setPixelSize(9);
                   f.setHintingPreference(QFont::PreferFullHinting);
               }},
        Malarz{"Kerning", [](QFont& f, QImage&) { f.setKerning(true); },
               [](QFont& f, QImage&) { f.setKerning(false); }, QStringLiteral("AVAVAV")},
        Malarz{"LetterSpacing", [](QFont&, QImage&) {},
               [](QFont& f, QImage&) { f.setLetterSpacing(QFont::AbsoluteSpacing, 2); }}),
    [](const auto& info) { return std::string(info.param.nazwa); });

}  // namespace
