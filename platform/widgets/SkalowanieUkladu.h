#pragma once
// Grows a fixed layout designed at 96 dpi by a factor, once, when the window is loaded:
// the window's size, every child's position and size, and every font set on them.
#include <QtGlobal>

class QWidget;

void SkalujUklad(QWidget* form, qreal factor);
