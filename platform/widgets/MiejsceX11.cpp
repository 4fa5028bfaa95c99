#include "platform/widgets/MiejsceX11.h"

#include <QWidget>
#include <algorithm>

#include "platform/widgets/X11.h"

#ifdef ZM_HAVE_XCB
std::optional<QPoint> PozycjaWgSerwera(const QWidget* window) {
    xcb_connection_t* c = Polaczenie();
    if (!c || !window || !window->testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    const xcb_screen_t* screen = PierwszyEkran(c);
    if (!screen) return std::nullopt;
    // Both asked before either answer is awaited: one round trip.
    auto stan = xcb_get_window_attributes(c, id);
    auto cookie = xcb_translate_coordinates(c, id, screen->root, 0, 0);
    xcb_get_window_attributes_reply_t* atrybuty = xcb_get_window_attributes_reply(c, stan, nullptr);
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(c, cookie, nullptr);
    std::optional<QPoint> p;
    if (reply && atrybuty && atrybuty->map_state == XCB_MAP_STATE_VIEWABLE)
        p = QPoint(reply->dst_x, reply->dst_y);
    free(atrybuty);
    free(reply);
    return p;
}

void UstawGeometrieNaSerwerze(QWidget* window, const QRect& geometria) {
    xcb_connection_t* c = Polaczenie();
    if (!c || !window || !window->testAttribute(Qt::WA_WState_Created)) return;
    // Root coordinates, as a managed window's request is read (ICCCM 4.1.5).
    const uint32_t wartosci[] = {uint32_t(int32_t(geometria.x())), uint32_t(int32_t(geometria.y())),
                                 uint32_t(std::max(1, geometria.width())),
                                 uint32_t(std::max(1, geometria.height()))};
    xcb_configure_window(c, xcb_window_t(window->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         wartosci);
    xcb_flush(c);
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
void UstawGeometrieNaSerwerze(QWidget*, const QRect&) {}
#endif
