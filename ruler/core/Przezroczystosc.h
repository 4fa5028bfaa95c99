#pragma once
// The ruler's opacity steps, per cent, as the menu offers them and the key P walks them.
#include <array>

inline constexpr std::array<int, 5> StopnieNieprzezroczystosci = {100, 90, 75, 50, 25};

// The step after `biezaca` for the key P: the next one down, and from the last back to full.
// A value between steps (a hand-edited file) goes to the step below it.
constexpr int NastepnaNieprzezroczystosc(int biezaca) {
    for (int s : StopnieNieprzezroczystosci)
        if (s < biezaca) return s;
    return StopnieNieprzezroczystosci.front();
}
