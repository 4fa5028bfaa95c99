#pragma once
// Where the X server really has a top-level window (Qt's own idea of it can lag).
#include <QPoint>
#include <QRect>
#include <optional>

class QWidget;

// The window's top-left in root coordinates as the X server has it, when on X11 and the
// window is on the screen (viewable: while a window manager takes it into its frame, or
// gives it back, the answer is a passing one).
std::optional<QPoint> PozycjaWgSerwera(const QWidget* window);

// The window's place and size as the X server has them, when on X11.
std::optional<QRect> GeometriaWgSerwera(const QWidget* window);

// Asks the X server (the window manager) for the window's place and size in root
// coordinates, past Qt: Qt sends nothing for a geometry it believes the window has already,
// and right after the first show it can believe a wrong one. Nothing off X11.
void UstawGeometrieNaSerwerze(QWidget* window, const QRect& geometria);
