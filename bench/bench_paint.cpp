// One paint of a long ruler with dense ticks: 3000x40, a fine tick every pixel, a coarse
// one every 5, a number every 20, into an offscreen image.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "platform/QPainterCanvas.h"
#include "platform/WysokoscCzcionki.h"
#include "ruler/core/RysowanieLinijki.h"

namespace {

constexpr int kW = 3000, kH = 40;

StanLinijki Gesta() {
    StanLinijki s;
    s.Linijka.Pozioma = true;
    s.Linijka.PierwszaSkala = true;
    s.FOdleglosc1 = 1;
    s.FOdleglosc2 = 5;
    s.FDlugosc1 = 7;
    s.FDlugosc2 = 15;
    s.FOdlegloscLiczb = 20;
    s.Wyglad.KolorTla = clJasnozolty;
    return s;
}

// What a paint event costs: the background fill the window system does, then the ruler.
// Argument 1: horizontal 3000x40; 0: upright 40x3000 (the ticks are rows, the numbers stacked).
void BM_RysujLinijke(benchmark::State& state) {
    StanLinijki s = Gesta();
    s.Linijka.Pozioma = state.range(0) != 0;
    const int W = s.Linijka.Pozioma ? kW : kH;
    const int H = s.Linijka.Pozioma ? kH : kW;
    const QFont font = CzcionkaZWysokosci(QStringLiteral("Times New Roman"), 12);
    QImage obraz(W, H, QImage::Format_RGB32);
    for (auto _ : state) {
        obraz.fill(KolorRGB(s.Wyglad.KolorTla));
        QPainter painter(&obraz);
        QPainterCanvas canvas(painter, font);
        RysujLinijke(canvas, s, W, H);
    }
    benchmark::DoNotOptimize(obraz.constBits());
}
BENCHMARK(BM_RysujLinijke)->ArgName("pozioma")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same through the convenience that also allocates the image.
void BM_RenderujLinijke(benchmark::State& state) {
    const StanLinijki s = Gesta();
    const QFont font = CzcionkaZWysokosci(QStringLiteral("Times New Roman"), 12);
    for (auto _ : state) {
        QImage obraz = RenderujLinijke(s, font, kW, kH);
        benchmark::DoNotOptimize(obraz.constBits());
    }
}
BENCHMARK(BM_RenderujLinijke)->Unit(benchmark::kMicrosecond);

// The worst paint the dialog or Cfg.ini can ask for: every spacing 1 and the largest font
// that is drawn, on a 3000x3000 ruler with ticks on both edges. Argument: horizontal or not.
// Each iteration is a fresh canvas (a paint event), but the measured texts stay from one to
// the next, as they do between a ruler's paints.
void BM_NajgorszeMalowanie(benchmark::State& state) {
    StanLinijki s = Gesta();
    s.Linijka.Pozioma = state.range(0) != 0;
    s.Linijka.DrugaSkala = true;
    s.FOdleglosc1 = s.FOdleglosc2 = s.FOdlegloscLiczb = 1;
    s.FDlugosc1 = s.FDlugosc2 = 999;  // the longest a field takes
    const QFont font =
        CzcionkaZWysokosci(QStringLiteral("Times New Roman"), -NajwiekszaWysokoscCzcionki);
    constexpr int kBok = 3000;
    QImage obraz(kBok, kBok, QImage::Format_RGB32);
    for (auto _ : state) {
        obraz.fill(KolorRGB(s.Wyglad.KolorTla));
        QPainter painter(&obraz);
        QPainterCanvas canvas(painter, font);
        RysujLinijke(canvas, s, kBok, kBok);
    }
    benchmark::DoNotOptimize(obraz.constBits());
}
BENCHMARK(BM_NajgorszeMalowanie)->ArgName("pozioma")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
