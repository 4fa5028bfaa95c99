#pragma once
// The ruler's context menu, built from its tree in resources/Menu.json. Entries carry
// their item names as object names; the handler named in the tree is called on a click.
#include <QByteArray>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;

using WywolajObsluge = std::function<void(const QString& handler, QAction* sender)>;

// Entries marked "checked" in the tree are check-mark entries; their marks are set by
// the handlers alone (a click does not toggle them by itself).
QMenu* ZbudujMenu(const QByteArray& tree, QWidget* parent, const WywolajObsluge& dispatch);

// Gives one menu level its automatic accelerators; runs each time the level opens.
void NadajAkceleratory(QMenu* level);

// The plain caption of an entry (without the accelerator mark).
QString PodpisPozycji(const QAction* action);
