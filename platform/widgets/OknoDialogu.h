#pragma once
// How the program's windows behave under a window manager, decided in one place:
// - a dialog is a modal tool window with a caption and no caption buttons, its designed
//   size fixed, no taskbar entry, centred on the desktop at its first showing (later
//   showings keep the user's place);
// - the window manager's close (its caption button, Alt+F4) does what the dialog says it
//   means (cancel or confirm), never a bare hide that would skip it;
// - no window of ours stays minimised: none has a taskbar entry to bring it back, and a
//   window manager that minimises a dialog takes the ruler under it along.
#include <functional>

class QDialog;
class QWidget;

// The dialog's frame and window rules. onWindowManagerClose runs for a close asked by the
// window manager; it must close the dialog itself (as its buttons do).
void UstawRamkeDialogu(QDialog* dialog, bool stayOnTop, std::function<void()> onWindowManagerClose);

// Keeps a top-level window off the taskbar and pager and never minimised.
void UkryjNaPaskuIUtrzymaj(QWidget* window);

// Centres a window on the primary display.
void WysrodkujNaPulpicie(QWidget* window);
