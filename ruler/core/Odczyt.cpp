#include "ruler/core/Odczyt.h"

#include <cmath>

namespace {

// Decimals each unit is read to: a device pixel is the finest step the screen has, a
// distance between two points falls between pixels.
int Miejsca(Jednostka j) {
    switch (j) {
        case Jednostka::PikseleEkranu:
            return 1;
        case Jednostka::PikseleLogiczne:
            return 2;
        case Jednostka::Milimetry:
        case Jednostka::Procent:
            return 1;
    }
    return 1;
}

QString Miano(Jednostka j) {
    switch (j) {
        case Jednostka::PikseleEkranu:
            return QStringLiteral("px");
        case Jednostka::PikseleLogiczne:
            return QStringLiteral("px log.");
        case Jednostka::Milimetry:
            return QStringLiteral("mm");
        case Jednostka::Procent:
            return QStringLiteral("%");
    }
    return {};
}

QString Wartosc(double piksele, Jednostka j, const MiaryOdczytu& m) {
    return LiczbaPolska(WJednostce(piksele, j, m), Miejsca(j));
}

}  // namespace

Jednostka JednostkaZLiczby(int n) {
    switch (n) {
        case 1:
            return Jednostka::PikseleLogiczne;
        case 2:
            return Jednostka::Milimetry;
        case 3:
            return Jednostka::Procent;
        default:
            return Jednostka::PikseleEkranu;
    }
}

CalEkranu Cal(int nadpisane, int piksele, double milimetry) {
    if (nadpisane > 0) return {double(nadpisane), ZrodloCalu::Ustawione};
    if (piksele <= 0 || !(milimetry > 0)) return {96, ZrodloCalu::Domyslne};
    return {piksele * 25.4 / milimetry, ZrodloCalu::Monitor};
}

QString PodpisMilimetrow(const CalEkranu& cal) {
    const QString ppi = LiczbaPolska(cal.PikseliNaCal, 0);
    switch (cal.Zrodlo) {
        case ZrodloCalu::Ustawione:
            return QStringLiteral("Milimetry (Cfg.ini: %1 ppi)").arg(ppi);
        case ZrodloCalu::Monitor:
            return QStringLiteral("Milimetry (monitor: %1 ppi)").arg(ppi);
        case ZrodloCalu::Domyslne:
            break;
    }
    return QStringLiteral("Milimetry (%1 ppi)").arg(ppi);
}

double WJednostce(double piksele, Jednostka j, const MiaryOdczytu& m) {
    switch (j) {
        case Jednostka::PikseleEkranu:
            return piksele;
        case Jednostka::PikseleLogiczne:
            return m.Skala > 0 ? piksele / m.Skala : piksele;
        case Jednostka::Milimetry:
            return m.PikseliNaCal > 0 ? piksele * 25.4 / m.PikseliNaCal : 0;
        case Jednostka::Procent:
            return m.Dlugosc > 0 ? piksele * 100.0 / m.Dlugosc : 0;
    }
    return piksele;
}

QString LiczbaPolska(double v, int miejsca) {
    if (!std::isfinite(v)) return QStringLiteral("0");
    QString s = QString::number(v, 'f', miejsca);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    // Rounding can leave a negative zero ("-0,04" to one place).
    if (s == QStringLiteral("-0")) s = QStringLiteral("0");
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

int PrzesuniecieWzdluz(QPoint kursor, QPoint lewyGorny, bool pozioma) {
    return pozioma ? kursor.x() - lewyGorny.x() : kursor.y() - lewyGorny.y();
}

QString TekstOdczytu(int przesuniecie, Jednostka j, const MiaryOdczytu& m) {
    return Wartosc(przesuniecie, j, m) + QLatin1Char(' ') + Miano(j);
}

QString TekstDwochPunktow(QPoint a, QPoint kursor, bool pozioma, Jednostka j,
                          const MiaryOdczytu& m) {
    const int dx = kursor.x() - a.x();
    const int dy = kursor.y() - a.y();
    const int wzdluz = pozioma ? dx : dy;
    const int wpoprzek = pozioma ? dy : dx;
    return QStringLiteral("%1 %2 (wzdłuż %3, w poprzek %4, kąt %5°)")
        .arg(Wartosc(std::hypot(double(dx), double(dy)), j, m), Miano(j), Wartosc(wzdluz, j, m),
             Wartosc(wpoprzek, j, m), LiczbaPolska(KatEkranowy(dx, dy), 1));
}

QString TekstKrawedzi(int wzdluz, int wpoprzek, Jednostka j, const MiaryOdczytu& m) {
    return QStringLiteral("%1 (w poprzek %2)")
        .arg(TekstOdczytu(wzdluz, j, m), Wartosc(wpoprzek, j, m));
}

double KatEkranowy(int dx, int dy) {
    if (dx == 0 && dy == 0) return 0;
    const double kat = std::atan2(double(-dy), double(dx)) * 180.0 / M_PI;
    return kat <= -180.0 ? 180.0 : kat;
}
