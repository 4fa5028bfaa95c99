#include "platform/widgets/X11.h"

#ifdef ZM_HAVE_XCB
#include <QGuiApplication>

xcb_connection_t* Polaczenie() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

const xcb_screen_t* PierwszyEkran(xcb_connection_t* c) {
    if (!c) return nullptr;
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (!setup || xcb_setup_roots_length(setup) < 1) return nullptr;
    return xcb_setup_roots_iterator(setup).data;
}
#endif
