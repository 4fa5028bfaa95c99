#pragma once
// The ruler's fixed sizes, in one place for the rules that keep its size and for the
// defaults of Cfg.ini, which start a ruler at the smallest size and centre it by it.
#include <algorithm>

inline constexpr int MinimalnaDlugosc = 250;  // shortest ruler; default width
inline constexpr int Grubosc = 40;            // thinnest ruler; default height; docked thickness
// The side of the resize grip, the square in the bottom-right corner: where a press resizes,
// and what still takes the pointer while clicks pass through the rest.
inline constexpr int BokChwytu = 10;
// The longest ruler "Ustaw długość" makes; docking makes one as long as the screen's side.
inline constexpr int NajdluzszaDlugosc = 3000;

// The longest side the program makes by itself on a primary display of that size: bounding a
// stored side by it keeps a hand-edited Cfg.ini from making a window of gigabytes.
inline constexpr int NajdluzszyBok(int ekranW, int ekranH) {
    return std::max({NajdluzszaDlugosc, ekranW, ekranH});
}
