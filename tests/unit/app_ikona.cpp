// The window's icon, kept as pixels in the program, is the picture the icon themes get.
#include <gtest/gtest.h>

#include <QImage>

#include "app/IkonaZmierki.h"

TEST(Ikona, PixelsAreThoseOfTheInstalledPicture) {
    const QImage png = QImage(QStringLiteral(ZM_FIXTURES "/../../resources/zmierka32.png"), "PNG")
                           .convertToFormat(QImage::Format_RGBA8888);
    ASSERT_EQ(png.size(), QSize(BokIkony, BokIkony));
    for (int y = 0; y < BokIkony; ++y) {
        for (int x = 0; x < BokIkony; ++x) {
            const unsigned char* p = kIkona32.data() + (y * BokIkony + x) * 4;
            const QColor file = png.pixelColor(x, y);
            // A wholly transparent pixel is one, whatever colour its file gives it.
            if (file.alpha() == 0 && p[3] == 0) continue;
            EXPECT_EQ(QColor(p[0], p[1], p[2], p[3]), file) << x << "," << y;
        }
    }
}
