#pragma once
// Every key of Cfg.ini in one table: its name, how its value is written, its default
// and which part of the program reads and writes it.
#include <QtGlobal>

#include <array>

inline constexpr char SekcjaCfg[] = "Cfg";

enum class Kodowanie {
    Logiczna,   // "1" / "0"; read as an integer, any non-zero is true
    Calkowita,  // signed decimal (colours as whole TColor numbers)
    Tekst       // stored as typed ("007" stays "007")
};

enum class Wlasciciel {
    Linijka,  // the ruler window: placement, orientation, lock
    Wyglad    // the appearance settings
};

struct KluczUstawien {
    const char* Nazwa;
    Kodowanie Kod;
    qint32 Liczba;      // default of a Logiczna (0/1) or Calkowita key
    const char* Tekst;  // default of a Tekst key, else nullptr
    Wlasciciel Kto;
};

namespace klucz {

// clang-format off
inline constexpr KluczUstawien PierwszaSkala {"PierwszaSkala",  Kodowanie::Logiczna,  1, nullptr, Wlasciciel::Linijka};
inline constexpr KluczUstawien DrugaSkala    {"DrugaSkala",     Kodowanie::Logiczna,  0, nullptr, Wlasciciel::Linijka};
inline constexpr KluczUstawien Pozioma       {"Pozioma",        Kodowanie::Logiczna,  1, nullptr, Wlasciciel::Linijka};
inline constexpr KluczUstawien Szerokosc     {"Szerokosc",      Kodowanie::Calkowita, 250, nullptr, Wlasciciel::Linijka};
inline constexpr KluczUstawien Wysokosc      {"Wysokosc",       Kodowanie::Calkowita, 40, nullptr, Wlasciciel::Linijka};
// X and Y default to the screen's centre: DomyslneX / DomyslneY, not Liczba.
inline constexpr KluczUstawien X             {"X",              Kodowanie::Calkowita, 0, nullptr, Wlasciciel::Linijka};
inline constexpr KluczUstawien Y             {"Y",              Kodowanie::Calkowita, 0, nullptr, Wlasciciel::Linijka};
inline constexpr KluczUstawien Zablokuj      {"Zablokuj",       Kodowanie::Logiczna,  0, nullptr, Wlasciciel::Linijka};
inline constexpr KluczUstawien Odleglosc1    {"Odleglosc1",     Kodowanie::Tekst,     0, "2",  Wlasciciel::Wyglad};
inline constexpr KluczUstawien Odleglosc2    {"Odleglosc2",     Kodowanie::Tekst,     0, "10", Wlasciciel::Wyglad};
inline constexpr KluczUstawien Dlugosc1      {"Dlugosc1",       Kodowanie::Tekst,     0, "7",  Wlasciciel::Wyglad};
inline constexpr KluczUstawien Dlugosc2      {"Dlugosc2",       Kodowanie::Tekst,     0, "15", Wlasciciel::Wyglad};
inline constexpr KluczUstawien OdlegloscLiczb{"OdlegloscLiczb", Kodowanie::Tekst,     0, "20", Wlasciciel::Wyglad};
inline constexpr KluczUstawien Kolor1        {"Kolor1",         Kodowanie::Calkowita, 0, nullptr, Wlasciciel::Wyglad};
inline constexpr KluczUstawien Kolor2        {"Kolor2",         Kodowanie::Calkowita, 0, nullptr, Wlasciciel::Wyglad};
inline constexpr KluczUstawien KolorLiczb    {"KolorLiczb",     Kodowanie::Calkowita, 0, nullptr, Wlasciciel::Wyglad};
inline constexpr KluczUstawien KolorTla      {"KolorTla",       Kodowanie::Calkowita, 0xA6FFFF, nullptr, Wlasciciel::Wyglad};
inline constexpr KluczUstawien KolorRamki    {"KolorRamki",     Kodowanie::Calkowita, 0, nullptr, Wlasciciel::Wyglad};
inline constexpr KluczUstawien CzcionkaName  {"CzcionkaName",   Kodowanie::Tekst,     0, "Times New Roman", Wlasciciel::Wyglad};
inline constexpr KluczUstawien CzcionkaHeight{"CzcionkaHeight", Kodowanie::Calkowita, 12, nullptr, Wlasciciel::Wyglad};
// clang-format on

inline constexpr std::array<KluczUstawien, 20> Wszystkie = {
    PierwszaSkala,
    DrugaSkala,
    Pozioma,
    Szerokosc,
    Wysokosc,
    X,
    Y,
    Zablokuj,
    Odleglosc1,
    Odleglosc2,
    Dlugosc1,
    Dlugosc2,
    OdlegloscLiczb,
    Kolor1,
    Kolor2,
    KolorLiczb,
    KolorTla,
    KolorRamki,
    CzcionkaName,
    CzcionkaHeight,
};

}  // namespace klucz

// The ruler starts centred on the primary display, sized by the minimum length 250 and
// thickness 40 (not by the stored size). Integer division truncates toward zero.
inline constexpr qint32 DomyslneX(int screenWidth) {
    return screenWidth / 2 - 250 / 2;
}
inline constexpr qint32 DomyslneY(int screenHeight) {
    return screenHeight / 2 - 40 / 2;
}
