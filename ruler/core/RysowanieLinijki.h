#pragma once
// The ruler's picture: fine and coarse ticks along one or both long edges, numbers along
// the middle, a frame. Recomputed from the ruler's fields at every paint.
#include <QFont>
#include <QImage>
#include <QString>
#include <optional>
#include <utility>

#include "platform/RulerCanvas.h"
#include "ruler/core/StanLinijki.h"

// The pointer's readout over the ruler: a hairline across it where the pointer is along it
// (and one where point A is), and the reading beside it.
struct OdczytRysowany {
    int Kursor = 0;             // the pointer's offset along the ruler, device pixels
    std::optional<int> PunktA;  // point A's offset along the ruler, when A is marked
    QString Tekst;              // the reading as shown
    TColor Kolor = 0;           // the hairlines and the reading
    // The edges round the pointer (the first and last pixel of the thing it is in), offsets
    // along the ruler; drawn in place of the pointer's line, at the ruler's end when past it.
    std::optional<std::pair<int, int>> Krawedzie;
};

// One paint of the ruler, client size W x H, in the canvas's call order; with a readout, its
// hairlines and its label are drawn last, over the frame, and the numbers its label would
// touch are left out.
void RysujLinijke(RulerCanvas& canvas, const StanLinijki& stan, int W, int H,
                  const OdczytRysowany* odczyt = nullptr);

// For tests, the benchmark and screenshots: fills a W x H image with the background colour (as
// the window system does before a paint), then paints the ruler on it with font.
QImage RenderujLinijke(const StanLinijki& stan, const QFont& font, int W, int H,
                       const OdczytRysowany* odczyt = nullptr);
