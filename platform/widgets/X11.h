#pragma once
// What the X11 requests of this folder share: Qt's connection to the X server, atoms by name
// and the first screen. Only for the X11 sources here (built with xcb).
#ifdef ZM_HAVE_XCB
#include <xcb/xcb.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>

// Qt's connection, or nullptr off X11.
xcb_connection_t* Polaczenie();

// The connection's first screen (its root window), or nullptr where the server lists none.
const xcb_screen_t* PierwszyEkran(xcb_connection_t* c);

// Interns the names with one round trip: every request goes out before the first reply is
// awaited. XCB_ATOM_NONE for a name the server did not answer.
template <std::size_t N>
std::array<xcb_atom_t, N> Atomy(xcb_connection_t* c, const char* const (&names)[N]) {
    std::array<xcb_intern_atom_cookie_t, N> cookies;
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(c, 0, uint16_t(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, N> atoms;
    for (std::size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
    }
    return atoms;
}
#endif
