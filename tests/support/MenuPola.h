#pragma once
// Opens a number edit's own context menu as a right click would, and hands back the menu and
// its paste entry (the one the program binds to the edit's limit), for a test to look at or
// trigger; the caller closes the menu. Qt Test only.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <utility>

inline std::pair<QMenu*, QAction*> OtworzMenuPola(QLineEdit* edit) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            edit->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(edit, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* paste = menu ? menu->findChild<QAction*>(QStringLiteral("edit-paste")) : nullptr;
    return {menu, paste};
}
