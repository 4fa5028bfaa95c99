#pragma once
// What Qt does not say about a top-level window on X11: keeping it off the taskbar and
// pager, and where the X server really has it.
#include <QPoint>
#include <QRect>
#include <optional>

class QWidget;

// Adds _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER; call before show().
// Does nothing off X11.
void UkryjNaPaskuZadan(QWidget* window);

// The window's top-left in root coordinates as the X server has it, when on X11.
std::optional<QPoint> PozycjaWgSerwera(const QWidget* window);

// The window's place and size as the X server has them, when on X11.
std::optional<QRect> GeometriaWgSerwera(const QWidget* window);
