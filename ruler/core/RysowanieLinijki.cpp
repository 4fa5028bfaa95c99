#include "ruler/core/RysowanieLinijki.h"

#include <QPainter>
#include <algorithm>
#include <climits>

#include "platform/QPainterCanvas.h"

namespace {

// a - b without overflow for lengths read from a hand-edited file.
int Roznica(int a, int b) {
    return int(std::clamp<qint64>(qint64(a) - b, INT_MIN, INT_MAX));
}

// Ticks every `odstep` pixels along a length, 0 included, from the edge at `krawedz` to
// `koniec` across the ruler. Integer division truncates toward zero, so a negative spacing
// no longer than the length draws nothing and a longer one draws the tick at 0 alone.
// A spacing of 0 draws nothing either.
template <typename Linia>
void Kreski(int dlugosc, int odstep, Linia linia) {
    if (odstep == 0) return;
    const int n = dlugosc / odstep;
    for (int k = 0; k <= n; ++k) linia(k * odstep);
}

}  // namespace

void RysujLinijke(RulerCanvas& canvas, const StanLinijki& stan, int W, int H) {
    canvas.SetWindowColor(stan.FKolorTla);
    canvas.SetBrushColor(stan.FKolorTla);

    if (stan.FPozioma) {
        const int d1 = stan.FDlugosc1, d2 = stan.FDlugosc2;
        canvas.SetPenColor(stan.FKolor1);
        if (stan.FPierwszaSkala)
            Kreski(W, stan.FOdleglosc1, [&](int x) {
                canvas.MoveTo(x, 0);
                canvas.LineTo(x, d1);
            });
        if (stan.FDrugaSkala)
            Kreski(W, stan.FOdleglosc1, [&](int x) {
                canvas.MoveTo(x, H);
                canvas.LineTo(x, Roznica(H, d1));
            });
        canvas.SetPenColor(stan.FKolor2);
        if (stan.FPierwszaSkala)
            Kreski(W, stan.FOdleglosc2, [&](int x) {
                canvas.MoveTo(x, 0);
                canvas.LineTo(x, d2);
            });
        if (stan.FDrugaSkala)
            Kreski(W, stan.FOdleglosc2, [&](int x) {
                canvas.MoveTo(x, H);
                canvas.LineTo(x, Roznica(H, d2));
            });

        canvas.SetFontColor(stan.FKolorLiczb);
        const int c = H / 2;
        // "0" starts 2 pixels in rather than centred on the edge.
        canvas.TextOut(2, c - canvas.TextHeight(QStringLiteral("0")) / 2, QStringLiteral("0"));
        const int odstep = stan.FOdlegloscLiczb;
        const int m = odstep == 0 ? 0 : W / odstep;
        for (int i = 1; i <= m; ++i) {
            const int x = i * odstep;
            const QString s = QString::number(x);
            canvas.TextOut(x - canvas.TextWidth(s) / 2, c - canvas.TextHeight(s) / 2, s);
        }
    } else {
        const int d1 = stan.FDlugosc1, d2 = stan.FDlugosc2;
        canvas.SetPenColor(stan.FKolor1);
        if (stan.FPierwszaSkala)
            Kreski(H, stan.FOdleglosc1, [&](int y) {
                canvas.MoveTo(0, y);
                canvas.LineTo(d1, y);
            });
        if (stan.FDrugaSkala)
            Kreski(H, stan.FOdleglosc1, [&](int y) {
                canvas.MoveTo(W, y);
                canvas.LineTo(Roznica(W, d1), y);
            });
        canvas.SetPenColor(stan.FKolor2);
        if (stan.FPierwszaSkala)
            Kreski(H, stan.FOdleglosc2, [&](int y) {
                canvas.MoveTo(0, y);
                canvas.LineTo(d2, y);
            });
        if (stan.FDrugaSkala)
            Kreski(H, stan.FOdleglosc2, [&](int y) {
                canvas.MoveTo(W, y);
                canvas.LineTo(Roznica(W, d2), y);
            });

        canvas.SetFontColor(stan.FKolorLiczb);
        const int c = W / 2;
        // "0" is centred across the ruler and starts at the top edge.
        canvas.TextOut(c - canvas.TextWidth(QStringLiteral("0")) / 2, 0, QStringLiteral("0"));
        const int odstep = stan.FOdlegloscLiczb;
        const int m = odstep == 0 ? 0 : H / odstep;
        for (int i = 1; i <= m; ++i) {
            const int y = i * odstep;
            const QString s = QString::number(y);
            canvas.TextOut(c - canvas.TextWidth(s) / 2, y - canvas.TextHeight(s) / 2, s);
        }
    }

    canvas.SetBrushClear();
    canvas.SetPenColor(stan.FKolorRamki);
    canvas.Rectangle(0, 0, W, H);
}

QImage RenderujLinijke(const StanLinijki& stan, const QFont& font, int W, int H) {
    if (W <= 0 || H <= 0) return {};
    QImage obraz(W, H, QImage::Format_RGB32);
    obraz.fill(KolorRGB(stan.FKolorTla));
    QPainter painter(&obraz);
    {
        QPainterCanvas canvas(painter, font);
        RysujLinijke(canvas, stan, W, H);
    }
    painter.end();
    return obraz;
}
