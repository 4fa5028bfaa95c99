#pragma once
// What Qt does not say about a top-level window on X11: keeping it off the taskbar and
// pager, and where the X server really has it.
#include <QPoint>
#include <QRect>
#include <optional>

class QWidget;

// Keeps the window off the taskbar and the pager (_NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER) at every showing, as a window manager drops the states when a
// window is hidden: at once when the window is showing (from its showEvent, before it maps),
// else from its next showing on, so a window not shown yet is not created for it.
// Does nothing off X11.
void UkryjNaPaskuZadan(QWidget* window);

// The window's top-left in root coordinates as the X server has it, when on X11.
std::optional<QPoint> PozycjaWgSerwera(const QWidget* window);

// The window's place and size as the X server has them, when on X11.
std::optional<QRect> GeometriaWgSerwera(const QWidget* window);
