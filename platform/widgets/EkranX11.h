#pragma once
// The screen's pixels: whether they can be read, and reading them.
#include <QImage>
#include <QRect>

// Whether the screen's pixels can be read: not in a Wayland session, whose compositor shows
// an X program only its own windows.
bool EkranCzytelny();

// The screen's pixels in a rectangle of the desktop (the X root window), read from the X
// server in one request; a null image off X11, for an empty rectangle or one not wholly on
// the desktop, and for pixel formats other than 24-bit true colour in 32-bit units.
QImage ObrazEkranu(const QRect& obszar);

// The desktop (the X root window) in its own coordinates; empty off X11.
QRect ObszarPulpitu();
