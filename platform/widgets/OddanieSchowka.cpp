#include "platform/widgets/OddanieSchowka.h"

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#ifdef ZM_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* nazwa) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(std::strlen(nazwa)), nazwa), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

xcb_window_t Wlasciciel(xcb_connection_t* c, xcb_atom_t selekcja) {
    xcb_get_selection_owner_reply_t* r =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selekcja), nullptr);
    const xcb_window_t w = r ? r->owner : xcb_window_t(XCB_NONE);
    std::free(r);
    return w;
}

// Ends the loop when the manager's answer to our window comes.
class Odpowiedz : public QAbstractNativeEventFilter {
public:
    Odpowiedz(xcb_window_t okno, QEventLoop& petla) : FOkno(okno), FPetla(petla) {}
    bool nativeEventFilter(const QByteArray& typ, void* wiadomosc, qintptr*) override {
        if (typ != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(wiadomosc);
        if ((e->response_type & 0x7f) != XCB_SELECTION_NOTIFY) return false;
        if (reinterpret_cast<const xcb_selection_notify_event_t*>(e)->requestor != FOkno)
            return false;
        FPetla.quit();
        return true;
    }

private:
    xcb_window_t FOkno;
    QEventLoop& FPetla;
};

// ICCCM's hand-over: the manager is asked to convert CLIPBOARD_MANAGER to SAVE_TARGETS; it
// then asks this program for the clipboard's contents (Qt answers in the event loop) and
// says it is done by a SelectionNotify to the asking window.
void PrzekazMenedzerowi(xcb_connection_t* c, std::chrono::milliseconds limit) {
    const xcb_atom_t menedzer = Atom(c, "CLIPBOARD_MANAGER");
    if (menedzer == XCB_ATOM_NONE || Wlasciciel(c, menedzer) == XCB_NONE) return;
    const xcb_atom_t zapisz = Atom(c, "SAVE_TARGETS");
    const xcb_atom_t wlasnosc = Atom(c, "_ZMIERKA_SCHOWEK");
    const xcb_screen_t* ekran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!ekran || zapisz == XCB_ATOM_NONE || wlasnosc == XCB_ATOM_NONE) return;
    // A window of its own to ask from, so the answer is told apart from Qt's traffic.
    const xcb_window_t okno = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, okno, ekran->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    QEventLoop petla;
    Odpowiedz odpowiedz(okno, petla);
    QCoreApplication::instance()->installNativeEventFilter(&odpowiedz);
    xcb_convert_selection(c, okno, menedzer, zapisz, wlasnosc, XCB_CURRENT_TIME);
    xcb_flush(c);
    QTimer::singleShot(limit, &petla, &QEventLoop::quit);
    // QCoreApplication::exit (a second request to end) also ends this loop.
    petla.exec();
    QCoreApplication::instance()->removeNativeEventFilter(&odpowiedz);
    xcb_destroy_window(c, okno);
    xcb_flush(c);
    // A manager that took the text owns the clipboard now: Qt hears so here.
    QCoreApplication::processEvents();
}

}  // namespace

void OddajSchowek(std::chrono::milliseconds limit) {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    QClipboard* schowek = QGuiApplication::clipboard();
    if (!c || !schowek) return;
    if (schowek->ownsClipboard() && limit.count() > 0) PrzekazMenedzerowi(c, limit);
    // What is still this program's is given up: only the owner would wait for the manager.
    // The server is asked first, so a selection another program has just taken (the manager
    // taking the text) is not cleared by mistake.
    const xcb_setup_t* setup = xcb_get_setup(c);
    const auto nasze = [setup](xcb_window_t w) {
        return w != XCB_NONE && (w & ~setup->resource_id_mask) == setup->resource_id_base;
    };
    if (schowek->ownsClipboard() && nasze(Wlasciciel(c, Atom(c, "CLIPBOARD"))))
        schowek->clear(QClipboard::Clipboard);
    if (schowek->ownsSelection() && nasze(Wlasciciel(c, XCB_ATOM_PRIMARY)))
        schowek->clear(QClipboard::Selection);
}

#else

void OddajSchowek(std::chrono::milliseconds) {}

#endif
