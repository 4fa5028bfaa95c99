#include "platform/widgets/PasekZadanX11.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

#include "platform/widgets/X11.h"

#ifdef ZM_HAVE_XCB
namespace {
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

#else
void UkryjNaPaskuZadan(QWidget*) {}
#endif
