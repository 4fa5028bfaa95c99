#pragma once
// The ruler's picture: fine and coarse ticks along one or both long edges, numbers along
// the middle, a frame. Recomputed from the ruler's fields at every paint.
#include <QFont>
#include <QImage>

#include "platform/RulerCanvas.h"
#include "ruler/core/StanLinijki.h"

// One paint of the ruler, client size W x H, in the canvas's call order.
void RysujLinijke(RulerCanvas& canvas, const StanLinijki& stan, int W, int H);

// For tests, the benchmark and screenshots: fills a W x H image with FKolorTla (as the window
// system does before a paint), then paints the ruler on it with font.
QImage RenderujLinijke(const StanLinijki& stan, const QFont& font, int W, int H);
