#pragma once
// The pixel model and the window system, chosen before the application object exists.
// A ruler counts device pixels: Qt's own scaling is switched off for the process, and the
// scale the desktop asked for is handed to Qt as a font resolution (96 dpi times the factor),
// which grows fonts and the style's measures, and to the fixed dialog layouts.
#include <QProcessEnvironment>
#include <QtGlobal>

// Call first thing in main(), before the QApplication is made.
void PrzygotujSrodowisko();

// The environment the program was started with, before PrzygotujSrodowisko changed it:
// a new run must meet the same desktop (its scale factor above all) as this one did.
QProcessEnvironment SrodowiskoPierwotne();

// The scale factor the desktop asked Qt for (QT_SCREEN_SCALE_FACTORS times QT_SCALE_FACTOR),
// as found by PrzygotujSrodowisko; 1 when none.
qreal SkalaPulpitu();

// How much the windows, designed at 96 dpi, grow on the primary screen: the desktop's whole
// factor, its font resolution included (Xft.dpi 144 gives 1.5).
qreal SkalaUkladu();

// Qt's own dialogs keep state (the colour dialog's custom colours) in a configuration file
// of Qt's; the program's only file is Cfg.ini. Call once at start, before any dialog.
void WylaczUstawieniaQt();
