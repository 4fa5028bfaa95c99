#include "platform/widgets/OknoDialogu.h"

#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVariant>

#include "platform/PolskiQt.h"
#include "platform/WysokoscCzcionki.h"
#include "platform/widgets/OknoX11.h"
#include "platform/widgets/RaportBledu.h"

namespace {

// Restores a window the window manager minimised. Queued: the state change is still being
// delivered, and the restore must come after the window manager's own unmapping.
class NieZwijaj : public QObject {
public:
    explicit NieZwijaj(QWidget* window) : QObject(window), FOkno(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == FOkno && event->type() == QEvent::WindowStateChange &&
            FOkno->isMinimized()) {
            QTimer::singleShot(0, FOkno, [w = QPointer<QWidget>(FOkno)] {
                if (w && w->isMinimized()) w->showNormal();
            });
        }
        return false;
    }

private:
    QWidget* FOkno;
};

// The dialog's own rules: its first showing, and what a window-manager close means.
class ZachowanieDialogu : public QObject {
public:
    ZachowanieDialogu(QDialog* dialog, std::function<void()> onClose)
        : QObject(dialog), FDialog(dialog), FZamknij(std::move(onClose)) {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != FDialog) return false;
        switch (event->type()) {
            case QEvent::Show:
                // Sent before the window maps: placed here it never shows elsewhere.
                if (!event->spontaneous() && !FPokazany) {
                    FPokazany = true;
                    UkryjNaPaskuZadan(FDialog);
                    WysrodkujNaPulpicie(FDialog);
                }
                return false;
            case QEvent::Close:
                // A close the program asked for is the dialog's own; one from the window
                // manager becomes the dialog's command for it, run once this close is over
                // (a dialog cannot close itself while a close of it is under way).
                if (event->spontaneous() && FZamknij) {
                    event->ignore();
                    QMetaObject::invokeMethod(
                        FDialog, [f = FZamknij] { Bezpiecznie(f); }, Qt::QueuedConnection);
                    return true;
                }
                return false;
            default:
                return false;
        }
    }

private:
    QDialog* FDialog;
    std::function<void()> FZamknij;
    bool FPokazany = false;
};

}  // namespace

void UstawRamkeDialogu(QDialog* dialog, bool stayOnTop,
                       std::function<void()> onWindowManagerClose) {
    ZapewnijPolskiQt();  // Qt's own texts in it (edit menus, Qt's dialogs it opens)
    Qt::WindowFlags flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (stayOnTop) flags |= Qt::WindowStaysOnTopHint;
    dialog->setWindowFlags(flags);
    dialog->setModal(true);
    dialog->setFont(CzcionkaZWysokosci(QStringLiteral("MS Sans Serif"), -11));
    dialog->setFixedSize(dialog->size());
    new ZachowanieDialogu(dialog, std::move(onWindowManagerClose));
    dialog->setProperty("zm_niezwijaj", true);
    new NieZwijaj(dialog);
}

void UkryjNaPaskuIUtrzymaj(QWidget* window) {
    UkryjNaPaskuZadan(window);
    if (window->property("zm_niezwijaj").toBool()) return;
    window->setProperty("zm_niezwijaj", true);
    new NieZwijaj(window);
}

void WysrodkujNaPulpicie(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect desktop = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(desktop.x() + (desktop.width() - size.width()) / 2,
                 desktop.y() + (desktop.height() - size.height()) / 2);
}
