#pragma once
// Font heights in the old convention: a positive height is the character cell (ascent plus
// descent), a negative one the height of the characters themselves (the em size), in pixels.
#include <QFont>
#include <QString>

// The largest height drawn, in pixels, either sign: a taller one (a hand-edited Cfg.ini) is
// drawn at this height, its sign kept. Far above any ruler's numbers; Qt's glyph set-up
// crashes at 65536 pixels, and a number every pixel along a 3000x3000 ruler already takes
// seconds to paint at 1000.
inline constexpr int NajwiekszaWysokoscCzcionki = 256;

// QFont for a face and a height in the old convention, regular style. Height 0 keeps the
// default size, as the old font mapper did. A height means pixels of a desktop at factor 1:
// `skala` (the desktop's factor) multiplies it, as it grows every other window's text.
QFont CzcionkaZWysokosci(const QString& face, int height, qreal skala = 1.0);

// Height in the old convention for a point size chosen in a font dialog at a screen's dpi:
// -round(pt * dpi / 72), halves rounded away from zero.
int WysokoscZPunktow(qreal pointSize, qreal dpi);

// Inverse for showing the font dialog at the held height: point size for a height at dpi
// (a positive height is turned into its em size first).
qreal PunktyZWysokosci(const QString& face, int height, qreal dpi);

// Substitutes for faces missing here: "MS Sans Serif" (the form font) and "Times New Roman"
// (the default number font). Call once at start.
void UstawZamiennikiCzcionek();
