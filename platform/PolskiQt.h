#pragma once
// Qt's own texts — the colour and font dialogs, the edits' menus, the message boxes'
// buttons — in Polish like the program's own captions, whatever the system's locale.
#include <QString>
#include <QStringList>

class QCoreApplication;

// Where Qt's Polish catalogue (qtbase_pl.qm) is looked for, in order: "translations" beside
// the program (a bundled copy), then Qt's own translations folder (on Debian
// /usr/share/qt6/translations, from qt6-translations-l10n).
QStringList KatalogiTlumaczenQt();

// Installs Qt's Polish catalogue into APP and keeps Qt's own dialogs (a desktop's native
// ones speak the system's language). False, with one line on stderr, when no catalogue is
// found: Qt's texts then stay English.
bool WczytajPolskiQt(QCoreApplication& app);

// At start: Qt's own dialogs, not a desktop's native ones. The catalogue waits for the first
// window that shows Qt's texts (ZapewnijPolskiQt): a ruler that never opens one never reads it.
void UzyjDialogowQt();
// Installs the catalogue into the running application once, at the first call; call it as a
// dialog or a message box is made (Qt retranslates what exists when it arrives).
void ZapewnijPolskiQt();
