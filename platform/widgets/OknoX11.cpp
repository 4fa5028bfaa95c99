#include "platform/widgets/OknoX11.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef ZM_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>

namespace {
xcb_connection_t* Polaczenie() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    auto cookie = xcb_intern_atom(c, 0, uint16_t(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    free(reply);
    return atom;
}
}  // namespace

void UkryjNaPaskuZadan(QWidget* window) {
    xcb_connection_t* c = Polaczenie();
    if (!c || !window) return;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    const xcb_atom_t atoms[] = {Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                Atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    // Qt merges its own states (above) with these when it maps the window.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 2, atoms);
    xcb_flush(c);
}

std::optional<QPoint> PozycjaWgSerwera(const QWidget* window) {
    xcb_connection_t* c = Polaczenie();
    if (!c || !window || !window->testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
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
void UkryjNaPaskuZadan(QWidget*) {}
std::optional<QRect> GeometriaWgSerwera(const QWidget*) { return std::nullopt; }
std::optional<QPoint> PozycjaWgSerwera(const QWidget*) { return std::nullopt; }
#endif
