// The window icon is built into the program twice, as PNG (installed, shown in the About
// dialog) and as XPM (the window icon, read without image plugins): the same picture.
#include <gtest/gtest.h>

#include <QImage>

#include "resources/zmierka32.xpm"

TEST(Ikona, XpmToTenSamObrazCoPng) {
    Q_INIT_RESOURCE(zmierka);
    const QImage png =
        QImage(QStringLiteral(":/zmierka/zmierka32.png")).convertToFormat(QImage::Format_ARGB32);
    const QImage xpm = QImage(zmierka32_xpm).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(png.isNull());
    ASSERT_EQ(xpm.size(), png.size());
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) {
            const QRgb a = png.pixel(x, y), b = xpm.pixel(x, y);
            // Fully transparent pixels may differ in their unseen colour.
            if (qAlpha(a) == 0 && qAlpha(b) == 0) continue;
            ASSERT_EQ(a, b) << "pixel " << x << "," << y;
        }
}
