#pragma once
// The monitors as the X server describes them, with the physical size each reports. Qt hands
// over the whole X screen's size as a monitor's when the monitor reports none, so millimetres
// taken from Qt can be off by half on two monitors; here a monitor without a size says so.
#include <QRect>
#include <QSizeF>
#include <vector>

struct MonitorX11 {
    QRect Obszar;  // in the desktop's device pixels (the X root window's)
    QSizeF Mm;     // its physical width and height; empty where it reports none
};

// The monitors (RandR 1.5), read once and again after the screens change. A monitor made by
// the server from an output has a size when the output reports one (a display's own, from its
// EDID); a monitor a user defined has the size given to it. A single monitor covering the
// whole X screen without a size of its own takes the screen's (the server's -dpi or
// DisplaySize). Empty off X11, or where the server has no RandR 1.5.
std::vector<MonitorX11> MonitoryX11();
