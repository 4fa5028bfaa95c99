#include "platform/widgets/KompozytorX11.h"

#include "platform/widgets/WarstwaWayland.h"
#include "platform/widgets/X11.h"

#ifdef ZM_HAVE_XCB
bool KompozytorDziala() {
    // A Wayland compositor blends every surface.
    if (NaWarstwach()) return true;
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

#else
bool KompozytorDziala() {
    return NaWarstwach();
}
#endif
