#include "platform/WysokoscCzcionki.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Ascent plus descent at a pixel size: the cell the old system measured its heights by.
int Komorka(QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    const QFontMetrics fm(font);
    return fm.ascent() + fm.descent();
}

// The largest pixel size whose cell does not exceed the one asked for (at least 1): the
// old mapper never picked a font taller than asked. Cells grow in uneven steps, so the
// size is measured rather than computed from the font's proportions alone.
int PikseleDlaKomorki(const QFont& font, int cell) {
    constexpr int kWzorzec = 256;  // big enough that rounding hardly skews the ratio
    const int wzorcowa = Komorka(font, kWzorzec);
    if (wzorcowa <= 0) return cell;
    int px =
        int(std::clamp<qint64>(std::llround(double(cell) * kWzorzec / wzorcowa), 1, INT_MAX / 2));
    // A few steps either way settle it; the bound only guards against a font whose metrics
    // do not grow with its size.
    constexpr int kKroki = 64;
    if (Komorka(font, px) > cell) {
        for (int i = 0; i < kKroki && px > 1 && Komorka(font, px) > cell; ++i) --px;
    } else {
        for (int i = 0; i < kKroki && Komorka(font, px + 1) <= cell; ++i) ++px;
    }
    return px;
}

}  // namespace

QFont CzcionkaZWysokosci(const QString& face, int height, qreal skala) {
    QFont font(face);
    font.setStyle(QFont::StyleNormal);
    font.setWeight(QFont::Normal);
    font.setUnderline(false);
    font.setStrikeOut(false);
    // The old canvas placed glyphs by their own advances, without kerning pairs.
    font.setKerning(false);
    height = std::clamp(height, -NajwiekszaWysokoscCzcionki, NajwiekszaWysokoscCzcionki);
    if (skala > 0 && skala != 1.0)
        height = int(std::clamp<double>(std::round(height * skala), -NajwiekszaWysokoscCzcionki,
                                        NajwiekszaWysokoscCzcionki));
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height > 0) {
        font.setPixelSize(PikseleDlaKomorki(font, height));
    }
    return font;
}

int WysokoscZPunktow(qreal pointSize, qreal dpi) {
    return -int(std::lround(pointSize * dpi / 72.0));
}

qreal PunktyZWysokosci(const QString& face, int height, qreal dpi) {
    const QFont font = CzcionkaZWysokosci(face, height);
    if (height == 0) return font.pointSizeF();
    if (dpi <= 0) return 0;
    return qreal(font.pixelSize()) * 72.0 / dpi;
}

void UstawZamiennikiCzcionek() {
    const struct {
        const char* face;
        const char* zamiennik;
    } zamienniki[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
    };
    for (const auto& z : zamienniki) {
        const QString face = QString::fromLatin1(z.face);
        if (QFontDatabase::hasFamily(face)) continue;
        // Where fontconfig already maps the face to its twin, the substitution names the same
        // font; asking which font it maps to would load one at start-up just to find out.
        const QString zamiennik = QString::fromLatin1(z.zamiennik);
        if (QFontDatabase::hasFamily(zamiennik)) QFont::insertSubstitution(face, zamiennik);
    }
}
