#include "platform/widgets/RuchX11.h"

#ifdef ZM_HAVE_XCB_XINPUT
#include <xcb/xinput.h>
#endif

#include "platform/widgets/X11.h"

#ifdef ZM_HAVE_XCB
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
    const xcb_screen_t* screen = PierwszyEkran(c);
    if (!screen) return -1;
    xcb_generic_error_t* blad = xcb_request_check(
        c, xcb_input_xi_select_events_checked(c, screen->root, 1, &maska.naglowek));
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
int ZamowRuchWskaznika(bool) {
    return -1;
}
bool JestRuchemWskaznika(const void*, int) {
    return false;
}
#endif
