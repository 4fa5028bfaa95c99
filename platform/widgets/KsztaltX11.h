#pragma once
// Which part of a window takes the pointer (its input shape, X11 shape extension).
#include <QRect>
#include <optional>

class QWidget;

// Whether a window can let pointer events through part of itself (the X server has the shape
// extension, and the program was built with it).
bool ObszarWejsciaMozliwy();

// The part of the window that takes pointer events, in its own coordinates (its input
// shape); elsewhere they go to the window below. std::nullopt: the whole window again.
// Nothing off X11 or without the shape extension.
void UstawObszarWejscia(QWidget* window, std::optional<QRect> obszar);
