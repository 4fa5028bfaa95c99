#pragma once
// The pointer's reading on the ruler: its offset along the ruler, or its distance from a
// marked point A, in the unit chosen, and the text that shows it (also the text copied).
// Plain arithmetic; the scale itself always counts device pixels.
#include <QPoint>
#include <QString>

// The stored numbers of the units (JednostkaOdczytu).
enum class Jednostka : int {
    PikseleEkranu = 0,    // device pixels, as the scale counts
    PikseleLogiczne = 1,  // device pixels divided by the desktop's factor
    Milimetry = 2,        // from the screen's pixels per inch
    Procent = 3           // per cent of the ruler's length
};

// A stored number as a unit; a number no unit has (a hand-edited file) reads as device pixels.
Jednostka JednostkaZLiczby(int n);

// What the units need besides the pixels.
struct MiaryOdczytu {
    double Skala = 1;          // the desktop's factor: device pixels per logical pixel
    double PikseliNaCal = 96;  // device pixels per inch along the ruler
    int Dlugosc = 0;           // the ruler's length, device pixels
};

// Where the millimetres' pixels per inch come from.
enum class ZrodloCalu {
    Ustawione,  // PikseliNaCal in Cfg.ini: the user's own measure wins
    Monitor,    // the physical size the monitor under the ruler reports
    Domyslne    // neither: 96 per inch
};
struct CalEkranu {
    double PikseliNaCal = 96;
    ZrodloCalu Zrodlo = ZrodloCalu::Domyslne;
};

// Pixels per inch: the override when it is positive, else from a monitor side's device
// pixels and millimetres; 96 when the monitor does not say (0 mm: it reports no size).
CalEkranu Cal(int nadpisane, int piksele, double milimetry);

// The caption of the millimetres' menu entry, saying what they are counted from:
// "Milimetry (96 ppi)", "Milimetry (monitor: 94 ppi)", "Milimetry (Cfg.ini: 120 ppi)".
QString PodpisMilimetrow(const CalEkranu& cal);

// Device pixels in the unit.
double WJednostce(double piksele, Jednostka j, const MiaryOdczytu& m);

// A number as Polish writes it: a decimal comma, at most `miejsca` decimals and no trailing
// zeros ("12,5", "20"), "-" before a negative one, no grouping of thousands (so the text is
// one number to whoever reads it back).
QString LiczbaPolska(double v, int miejsca);

// The pointer's offset from the ruler's first edge along it (client point as the screen
// has it): "20" stands at offset 20.
int PrzesuniecieWzdluz(QPoint kursor, QPoint lewyGorny, bool pozioma);

// The reading of an offset: "20 px", "10 px log.", "5,3 mm", "8 %".
QString TekstOdczytu(int przesuniecie, Jednostka j, const MiaryOdczytu& m);

// The reading between point A and the pointer (screen points, device pixels): the distance,
// then the offsets along and across the ruler (pointer minus A, across positive towards the
// second edge) and the angle of the line from A against the screen's horizontal, counter-
// clockwise as in geometry: "50 px (wzdłuż 30, w poprzek 40, kąt -53,1°)".
QString TekstDwochPunktow(QPoint a, QPoint kursor, bool pozioma, Jednostka j,
                          const MiaryOdczytu& m);

// The reading of the gap between two edges: the run along the ruler, then the one across it,
// in pixels of the screen: "137 px (w poprzek 24)".
QString TekstKrawedzi(int wzdluz, int wpoprzek, Jednostka j, const MiaryOdczytu& m);

// The angle of the screen vector (dx, dy) in degrees, counter-clockwise from the right (the
// screen's y runs down), in (-180, 180]; 0 for no vector.
double KatEkranowy(int dx, int dy);
