#include "platform/widgets/EkranX11.h"

#include "platform/widgets/X11.h"

#ifdef ZM_HAVE_XCB
QImage ObrazEkranu(const QRect& obszar) {
    xcb_connection_t* c = Polaczenie();
    if (!c || obszar.isEmpty()) return {};
    const xcb_screen_t* screen = PierwszyEkran(c);
    if (!screen || !QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels).contains(obszar))
        return {};
    auto cookie = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, int16_t(obszar.x()),
                                int16_t(obszar.y()), uint16_t(obszar.width()),
                                uint16_t(obszar.height()), ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(c, cookie, nullptr);
    if (!reply) return {};
    QImage image;
    const int length = xcb_get_image_data_length(reply);
    const qsizetype needed = qsizetype(obszar.width()) * obszar.height() * 4;
    // 24-bit colour in 32-bit little-endian units is Qt's RGB32 byte for byte.
    if ((reply->depth == 24 || reply->depth == 32) && length >= needed &&
        xcb_get_setup(c)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) {
        image = QImage(xcb_get_image_data(reply), obszar.width(), obszar.height(),
                       obszar.width() * 4, QImage::Format_RGB32)
                    .copy();
    }
    free(reply);
    return image;
}

QRect ObszarPulpitu() {
    xcb_connection_t* c = Polaczenie();
    const xcb_screen_t* screen = c ? PierwszyEkran(c) : nullptr;
    if (!screen) return {};
    return {0, 0, screen->width_in_pixels, screen->height_in_pixels};
}

#else
QImage ObrazEkranu(const QRect&) {
    return {};
}
QRect ObszarPulpitu() {
    return {};
}
#endif

bool EkranCzytelny() {
    return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
