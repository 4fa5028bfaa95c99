#include "platform/widgets/MiejsceX11.h"

#include <QWidget>

#include "platform/widgets/X11.h"

#ifdef ZM_HAVE_XCB
std::optional<QPoint> PozycjaWgSerwera(const QWidget* window) {
    xcb_connection_t* c = Polaczenie();
    if (!c || !window || !window->testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    const xcb_screen_t* screen = PierwszyEkran(c);
    if (!screen) return std::nullopt;
    auto cookie = xcb_translate_coordinates(c, id, screen->root, 0, 0);
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(c, cookie, nullptr);
    if (!reply) return std::nullopt;
    const QPoint p(reply->dst_x, reply->dst_y);
    free(reply);
    return p;
}

std::optional<QRect> GeometriaWgSerwera(const QWidget* window) {
    const std::optional<QPoint> at = PozycjaWgSerwera(window);
    if (!at) return std::nullopt;
    xcb_connection_t* c = Polaczenie();
    auto cookie = xcb_get_geometry(c, xcb_window_t(window->winId()));
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(c, cookie, nullptr);
    if (!reply) return std::nullopt;
    const QRect r(*at, QSize(reply->width, reply->height));
    free(reply);
    return r;
}

#else
std::optional<QPoint> PozycjaWgSerwera(const QWidget*) {
    return std::nullopt;
}
std::optional<QRect> GeometriaWgSerwera(const QWidget*) {
    return std::nullopt;
}
#endif
