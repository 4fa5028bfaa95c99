#pragma once
// Where the X server really has a top-level window (Qt's own idea of it can lag).
#include <QPoint>
#include <QRect>
#include <optional>

class QWidget;

// The window's top-left in root coordinates as the X server has it, when on X11.
std::optional<QPoint> PozycjaWgSerwera(const QWidget* window);

// The window's place and size as the X server has them, when on X11.
std::optional<QRect> GeometriaWgSerwera(const QWidget* window);
