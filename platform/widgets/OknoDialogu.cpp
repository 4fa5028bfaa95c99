#include "platform/widgets/OknoDialogu.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include "platform/WysokoscCzcionki.h"
#include "platform/widgets/OknoX11.h"

void UstawRamkeDialogu(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setModal(true);
    dialog->setFont(CzcionkaZWysokosci(QStringLiteral("MS Sans Serif"), -11));
    dialog->setFixedSize(dialog->size());
    UkryjNaPaskuZadan(dialog);
}

void WysrodkujNaPulpicie(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect desktop = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(desktop.x() + (desktop.width() - size.width()) / 2,
                 desktop.y() + (desktop.height() - size.height()) / 2);
}
