#include "platform/widgets/RuchWskaznika.h"

#include <QCoreApplication>
#include <QGuiApplication>

#ifdef ZM_HAVE_XCB_XINPUT
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>
#endif

namespace {
#ifdef ZM_HAVE_XCB_XINPUT
xcb_connection_t* Polaczenie() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Korzen(xcb_connection_t* c) {
    const xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    return it.rem ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

// Raw motion of every master pointer, or nothing.
bool Wybierz(xcb_connection_t* c, bool ruch) {
    struct {
        xcb_input_event_mask_t naglowek;
        uint32_t maska;
    } maska{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
            ruch ? uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_MOTION) : 0u};
    const xcb_void_cookie_t cookie =
        xcb_input_xi_select_events_checked(c, Korzen(c), 1, &maska.naglowek);
    xcb_generic_error_t* blad = xcb_request_check(c, cookie);
    std::free(blad);
    return !blad;
}
#endif
}  // namespace

RuchWskaznika::RuchWskaznika(std::function<void()> naRuch) : FNaRuch(std::move(naRuch)) {}

RuchWskaznika::~RuchWskaznika() {
    Wylacz();
}

bool RuchWskaznika::Wlacz() {
    if (FWlaczony) return true;
#ifdef ZM_HAVE_XCB_XINPUT
    xcb_connection_t* c = Polaczenie();
    if (!c || !QCoreApplication::instance()) return false;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_input_id);
    if (!ext || !ext->present) return false;
    // Qt has announced its XInput version already; asking for 2.4 never asks for less, which
    // the server would refuse.
    xcb_input_xi_query_version_reply_t* wersja =
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 4), nullptr);
    const bool xi2 = wersja && wersja->major_version >= 2;
    std::free(wersja);
    if (!xi2 || !Wybierz(c, true)) return false;
    FRozszerzenie = ext->major_opcode;
    QCoreApplication::instance()->installNativeEventFilter(this);
    FWlaczony = true;
    return true;
#else
    return false;
#endif
}

void RuchWskaznika::Wylacz() {
    if (!FWlaczony) return;
    FWlaczony = false;
#ifdef ZM_HAVE_XCB_XINPUT
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    if (xcb_connection_t* c = Polaczenie()) Wybierz(c, false);
#endif
}

bool RuchWskaznika::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
#ifdef ZM_HAVE_XCB_XINPUT
    if (!FWlaczony || type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    if ((e->response_type & 0x7f) != XCB_GE_GENERIC) return false;
    const auto* ge = static_cast<const xcb_ge_generic_event_t*>(message);
    if (ge->extension == FRozszerzenie && ge->event_type == XCB_INPUT_RAW_MOTION && FNaRuch)
        FNaRuch();
#else
    Q_UNUSED(type);
    Q_UNUSED(message);
#endif
    return false;  // Qt's own handling goes on
}
