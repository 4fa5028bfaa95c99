#include "platform/widgets/OknoX11.h"

#include <QEvent>
#include <QGuiApplication>
#include <QVariant>
#include <QWidget>

#ifdef ZM_HAVE_XCB
#include <xcb/xcb.h>
#ifdef ZM_HAVE_XCB_SHAPE
#include <xcb/shape.h>
#endif
#ifdef ZM_HAVE_XCB_XINPUT
#include <xcb/xinput.h>
#endif

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace {
xcb_connection_t* Polaczenie() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Interns the names with one round trip: every request goes out before the first reply is
// awaited. XCB_ATOM_NONE for a name the server did not answer.
template <size_t N>
std::array<xcb_atom_t, N> Atomy(xcb_connection_t* c, const char* const (&names)[N]) {
    std::array<xcb_intern_atom_cookie_t, N> cookies;
    for (size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(c, 0, uint16_t(strlen(names[i])), names[i]);
    std::array<xcb_atom_t, N> atoms;
    for (size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
    }
    return atoms;
}

void DodajStany(QWidget* window) {
    xcb_connection_t* c = Polaczenie();
    if (!c) return;
    const auto id = xcb_window_t(window->winId());
    const auto atoms =
        Atomy(c, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    const xcb_atom_t states[] = {atoms[1], atoms[2]};
    // Qt merges its own states (above, modal) with these when it maps the window.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, id, atoms[0], XCB_ATOM_ATOM, 32, 2, states);
    xcb_flush(c);
}

// Sees the window's showings: a show event comes just before the window maps.
class PozaPaskiem : public QObject {
public:
    explicit PozaPaskiem(QWidget* window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Show && !event->spontaneous())
            DodajStany(static_cast<QWidget*>(watched));
        return false;
    }
};
}  // namespace

void UkryjNaPaskuZadan(QWidget* window) {
    if (!window || !Polaczenie()) return;
    static constexpr char kPilnowane[] = "zm_poza_paskiem";
    if (window->property(kPilnowane).toBool()) return;
    window->setProperty(kPilnowane, true);
    new PozaPaskiem(window);
    // Inside the window's own showEvent the filter has missed this showing.
    if (window->isVisible()) DodajStany(window);
}

std::optional<QPoint> PozycjaWgSerwera(const QWidget* window) {
    xcb_connection_t* c = Polaczenie();
    if (!c || !window || !window->testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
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

bool KompozytorDziala() {
    xcb_connection_t* c = Polaczenie();
    if (!c) return false;
    const auto atom = Atomy(c, {"_NET_WM_CM_S0"})[0];
    if (atom == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom), nullptr);
    const bool owned = reply && reply->owner != XCB_NONE;
    free(reply);
    return owned;
}

bool ObszarWejsciaMozliwy() {
#ifdef ZM_HAVE_XCB_SHAPE
    xcb_connection_t* c = Polaczenie();
    if (!c) return false;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_shape_id);
    return ext && ext->present;
#else
    return false;
#endif
}

void UstawObszarWejscia(QWidget* window, std::optional<QRect> obszar) {
#ifdef ZM_HAVE_XCB_SHAPE
    if (!window || !window->testAttribute(Qt::WA_WState_Created) || !ObszarWejsciaMozliwy()) return;
    xcb_connection_t* c = Polaczenie();
    const auto id = xcb_window_t(window->winId());
    if (obszar) {
        const xcb_rectangle_t r{int16_t(obszar->x()), int16_t(obszar->y()),
                                uint16_t(std::max(0, obszar->width())),
                                uint16_t(std::max(0, obszar->height()))};
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                             id, 0, 0, 1, &r);
    } else {
        xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, id, 0, 0, XCB_NONE);
    }
    xcb_flush(c);
#else
    (void)window;
    (void)obszar;
#endif
}

QImage ObrazEkranu(const QRect& obszar) {
    xcb_connection_t* c = Polaczenie();
    if (!c || obszar.isEmpty()) return {};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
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

int ZamowRuchWskaznika(bool zamow) {
#ifdef ZM_HAVE_XCB_XINPUT
    xcb_connection_t* c = Polaczenie();
    if (!c) return -1;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_input_id);
    if (!ext || !ext->present) return -1;
    if (zamow) {
        // Qt has announced its XInput version already; asking for 2.4 never asks for less,
        // which the server would refuse.
        xcb_input_xi_query_version_reply_t* wersja =
            xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 4), nullptr);
        const bool xi2 = wersja && wersja->major_version >= 2;
        free(wersja);
        if (!xi2) return -1;
    }
    struct {
        xcb_input_event_mask_t naglowek;
        uint32_t maska;
    } maska{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
            zamow ? uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_MOTION) : 0u};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_generic_error_t* blad =
        xcb_request_check(c, xcb_input_xi_select_events_checked(c, root, 1, &maska.naglowek));
    free(blad);
    return blad ? -1 : ext->major_opcode;
#else
    (void)zamow;
    return -1;
#endif
}

bool JestRuchemWskaznika(const void* zdarzenie, int rozszerzenie) {
#ifdef ZM_HAVE_XCB_XINPUT
    const auto* e = static_cast<const xcb_generic_event_t*>(zdarzenie);
    if ((e->response_type & 0x7f) != XCB_GE_GENERIC) return false;
    const auto* ge = static_cast<const xcb_ge_generic_event_t*>(zdarzenie);
    return ge->extension == rozszerzenie && ge->event_type == XCB_INPUT_RAW_MOTION;
#else
    (void)zdarzenie;
    (void)rozszerzenie;
    return false;
#endif
}

#else
void UkryjNaPaskuZadan(QWidget*) {}
int ZamowRuchWskaznika(bool) {
    return -1;
}
bool JestRuchemWskaznika(const void*, int) {
    return false;
}
bool KompozytorDziala() {
    return false;
}
bool ObszarWejsciaMozliwy() {
    return false;
}
void UstawObszarWejscia(QWidget*, std::optional<QRect>) {}
QImage ObrazEkranu(const QRect&) {
    return {};
}
std::optional<QPoint> PozycjaWgSerwera(const QWidget*) {
    return std::nullopt;
}
std::optional<QRect> GeometriaWgSerwera(const QWidget*) {
    return std::nullopt;
}
void UstawGeometrieNaSerwerze(QWidget*, const QRect&) {}
#endif

bool EkranCzytelny() {
    return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
