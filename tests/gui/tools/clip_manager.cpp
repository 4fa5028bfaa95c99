// A clipboard manager for the real-window tests, owning CLIPBOARD_MANAGER on $DISPLAY:
//   clip_manager deaf      never answers anything (a manager that hangs)
//   clip_manager working   answers SAVE_TARGETS as a manager does: takes the clipboard's text
//                          (UTF8_STRING), owns CLIPBOARD from then on and serves that text
// Prints "ready" once it owns CLIPBOARD_MANAGER, "asked" at each SAVE_TARGETS request and
// "saved <text>" once it holds the text; runs until killed. Text only, no INCR transfers.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

xcb_connection_t* c = nullptr;

xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

void Powiadom(xcb_window_t requestor, xcb_atom_t selection, xcb_atom_t target, xcb_atom_t property,
              xcb_timestamp_t time) {
    xcb_selection_notify_event_t ev{};
    ev.response_type = XCB_SELECTION_NOTIFY;
    ev.time = time;
    ev.requestor = requestor;
    ev.selection = selection;
    ev.target = target;
    ev.property = property;
    xcb_send_event(c, 0, requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
    xcb_flush(c);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "deaf") != 0 && std::strcmp(argv[1], "working") != 0)) {
        std::fprintf(stderr, "usage: clip_manager deaf|working\n");
        return 2;
    }
    const bool dziala = std::strcmp(argv[1], "working") == 0;
    int ekran = 0;
    c = xcb_connect(nullptr, &ekran);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "clip_manager: no X display\n");
        return 1;
    }
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t okno = xcb_generate_id(c);
    const uint32_t maska = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, okno, s->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &maska);
    const xcb_atom_t menedzer = Atom("CLIPBOARD_MANAGER"), zapisz = Atom("SAVE_TARGETS"),
                     schowek = Atom("CLIPBOARD"), utf8 = Atom("UTF8_STRING"),
                     cele = Atom("TARGETS"), tekstA = Atom("TEXT"), wlasnosc = Atom("_ZAPIS");
    xcb_set_selection_owner(c, okno, menedzer, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* w =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, menedzer), nullptr);
    const bool mam = w && w->owner == okno;
    std::free(w);
    if (!mam) {
        std::fprintf(stderr, "clip_manager: cannot own CLIPBOARD_MANAGER\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    std::string tekst;
    bool mamTekst = false;
    // The SAVE_TARGETS request being answered.
    xcb_selection_request_event_t zadanie{};
    bool zapisuje = false;
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        const uint8_t typ = e->response_type & 0x7f;
        if (typ == XCB_SELECTION_REQUEST) {
            const auto* r = reinterpret_cast<xcb_selection_request_event_t*>(e);
            if (r->selection == menedzer) {
                std::printf("asked\n");
                std::fflush(stdout);
                if (dziala && r->target == zapisz && !zapisuje) {
                    zadanie = *r;
                    zapisuje = true;
                    xcb_convert_selection(c, okno, schowek, utf8, wlasnosc, XCB_CURRENT_TIME);
                    xcb_flush(c);
                }
            } else if (r->selection == schowek && mamTekst) {
                xcb_atom_t odpowiedz = r->property ? r->property : r->target;
                if (r->target == cele) {
                    const xcb_atom_t lista[] = {cele, utf8, XCB_ATOM_STRING, tekstA};
                    xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, odpowiedz,
                                        XCB_ATOM_ATOM, 32, 4, lista);
                } else if (r->target == utf8 || r->target == XCB_ATOM_STRING ||
                           r->target == tekstA) {
                    xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, odpowiedz,
                                        r->target == tekstA ? utf8 : r->target, 8,
                                        uint32_t(tekst.size()), tekst.data());
                } else {
                    odpowiedz = XCB_ATOM_NONE;
                }
                Powiadom(r->requestor, r->selection, r->target, odpowiedz, r->time);
            }
        } else if (typ == XCB_SELECTION_NOTIFY && zapisuje) {
            const auto* n = reinterpret_cast<xcb_selection_notify_event_t*>(e);
            if (n->property != XCB_ATOM_NONE) {
                xcb_get_property_reply_t* p = xcb_get_property_reply(
                    c, xcb_get_property(c, 1, okno, wlasnosc, XCB_GET_PROPERTY_TYPE_ANY, 0, 65536),
                    nullptr);
                if (p) {
                    tekst.assign(static_cast<const char*>(xcb_get_property_value(p)),
                                 std::size_t(xcb_get_property_value_length(p)));
                    mamTekst = true;
                    std::free(p);
                }
            }
            if (mamTekst) {
                xcb_set_selection_owner(c, okno, schowek, XCB_CURRENT_TIME);
                std::printf("saved %s\n", tekst.c_str());
                std::fflush(stdout);
            }
            // Done, as the protocol asks: the property named on success, none on failure.
            Powiadom(zadanie.requestor, zadanie.selection, zadanie.target,
                     mamTekst ? zadanie.property : xcb_atom_t(XCB_ATOM_NONE), zadanie.time);
            zapisuje = false;
        }
        std::free(e);
    }
    return 0;
}
