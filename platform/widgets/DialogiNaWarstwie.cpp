#include "platform/widgets/DialogiNaWarstwie.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "platform/widgets/WarstwaWayland.h"

#ifdef ZM_HAVE_LAYER_SHELL
#include <LayerShellQt/Window>

namespace {

class Filtr : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Sent before the window maps: the surface is made a layer one before it exists.
        if (event->type() != QEvent::Show || event->spontaneous()) return false;
        auto* okno = qobject_cast<QWidget*>(watched);
        if (!okno || !okno->isWindow() || MiejsceWarstwy(okno)) return false;
        const Qt::WindowType typ = okno->windowType();
        if (typ != Qt::Window && typ != Qt::Dialog && typ != Qt::Tool && typ != Qt::Sheet)
            return false;
        if (okno->property("zm_warstwa_dialogu").toBool()) return false;
        okno->setProperty("zm_warstwa_dialogu", true);
        okno->winId();
        QWindow* window = okno->windowHandle();
        if (!window) return false;
        // On the output of the window it belongs to (the ruler's), where the ruler is.
        if (const QWidget* rodzic = okno->parentWidget() ? okno->parentWidget()->window() : nullptr)
            if (rodzic->windowHandle() && rodzic->windowHandle()->screen())
                window->setScreen(rodzic->windowHandle()->screen());
        LayerShellQt::Window* w = LayerShellQt::Window::get(window);
        if (!w) return false;
        w->setLayer(LayerShellQt::Window::LayerOverlay);
        // No edge anchored: the compositor centres it on the output.
        w->setAnchors(LayerShellQt::Window::AnchorNone);
        w->setExclusiveZone(-1);
        // The keys as it maps (sway and labwc give them to an on-demand overlay surface
        // then), never taken from other windows.
        w->setKeyboardInteractivity(LayerShellQt::Window::KeyboardInteractivityOnDemand);
        w->setScope(QStringLiteral("zmierka-dialog"));
        return false;
    }
};

}  // namespace

void DialogiNaWarstwie() {
    static bool zainstalowany = false;
    if (zainstalowany || !NaWarstwach() || !qApp) return;
    zainstalowany = true;
    qApp->installEventFilter(new Filtr(qApp));
}
#else
void DialogiNaWarstwie() {}
#endif
