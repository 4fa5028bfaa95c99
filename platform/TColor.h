#pragma once
// A colour as Cfg.ini stores it: 0x00BBGGRR, or 0x80000000 + index for a system colour
// (negative in the file), resolved to RGB only when it is used.
#include <QColor>
#include <QtGlobal>

using TColor = qint32;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clJasnozolty = 0xA6FFFF;  // the ruler's default background

// System colours by their index, as the old layouts name them.
inline constexpr TColor clSystemColor = TColor(0x80000000u);
inline constexpr TColor clBtnFace = TColor(0x8000000Fu);
inline constexpr TColor clWindowText = TColor(0x80000008u);

// RGB of a colour; a system colour is looked up in the application's palette
// (an unknown index gives black, as the old system did).
QColor KolorRGB(TColor color);

// The TColor of a plain RGB colour.
TColor ColorFromRGB(const QColor& color);
