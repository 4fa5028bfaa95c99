#pragma once
// What the program's dialogs share as windows.
class QDialog;
class QWidget;

// A modal tool window with a caption and no caption buttons, the dialogs' font, its
// designed size fixed, and no taskbar entry.
void UstawRamkeDialogu(QDialog* dialog);

// Centres a window on the primary display (its first showing; later ones keep the
// user's place).
void WysrodkujNaPulpicie(QWidget* window);
