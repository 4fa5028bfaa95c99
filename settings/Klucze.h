#pragma once
// Every key of Cfg.ini in one table. A row says all there is to know about its key: its
// name, the member of its owner's values that holds it, how its value is written, its
// default, which part of the program reads and writes it, and the rule its value keeps.
// Wczytaj and Zapisz (Ustawienia.h) walk the table; adding a setting is its row, and its
// member in the owner's values. The painter reads the member where the window hands it
// over (ruler/core/StanLinijki.h); a menu entry binds it by its row in ruler/MenuLinijki.cpp,
// a dialog control by its name in the form.
#include <QString>
#include <QtGlobal>

#include <array>
#include <type_traits>
#include <variant>

#include "platform/TColor.h"
#include "platform/WymiaryLinijki.h"
#include "platform/WysokoscCzcionki.h"

inline constexpr char SekcjaCfg[] = "Cfg";

enum class Kodowanie {
    Logiczna,   // "1" / "0"; read as an integer, any non-zero is true
    Calkowita,  // signed decimal (colours as whole TColor numbers)
    Tekst       // stored as typed ("007" stays "007")
};

enum class Wlasciciel {
    Linijka,  // the ruler window: placement, orientation, lock; saved when it closes
    Wyglad    // the appearance settings; saved by "OK" and "Domyślne"
};

// What a value must keep to, beyond its encoding.
enum class Regula {
    Brak,
    Liczba,            // a text that must read as an integer when it is applied
    Odstep,            // such a text that must not read as 0 either: a spacing divides the length
    BokOkna,           // cut at load to NajdluzszyBok (Granica, or the screen's longer side)
    SrodekEkranuX,     // default: the smallest ruler centred across the primary display...
    SrodekEkranuY,     // ...and down it (the row's own default is not used)
    WysokoscRysowana,  // drawn within -Granica..Granica, the sign kept; the file keeps the value
    NazwaCzcionki,     // cut to its first Granica characters; an empty one keeps the face held
    Przedzial          // kept within Najmniej..Granica at load
};

// When a save writes a key.
enum class Zapis {
    Zawsze,       // at every save of its owner
    GdyZmieniony  // only when its value is not the default, or the file has the key already
};

// The ruler's keys: where it is, how it lies and whether it is locked.
struct UstawieniaLinijki {
    bool PierwszaSkala = false;
    bool DrugaSkala = false;
    bool Pozioma = false;
    qint32 Szerokosc = 0;
    qint32 Wysokosc = 0;
    qint32 X = 0;
    qint32 Y = 0;
    bool Zablokuj = false;
    // The pointer's readout (the menu "Dodatki").
    bool OdczytKursora = false;
    qint32 JednostkaOdczytu = 0;  // the numbers of Jednostka (ruler/core/Odczyt.h)
    qint32 PikseliNaCal = 0;      // 0: as the screen reports its size
    TColor KolorOdczytu = 0;
    // The see-through and magnifier additions (all off by default).
    qint32 Nieprzezroczystosc = 0;  // per cent
    bool PrzenikanieKlikniec = false;
    bool Lupa = false;
    qint32 PowiekszenieLupy = 0;
    // Edges found on the screen around the pointer.
    bool Krawedzie = false;
    qint32 TolerancjaKrawedzi = 0;  // the largest channel difference that is no edge, 0-255
    friend bool operator==(const UstawieniaLinijki&, const UstawieniaLinijki&) = default;
};

// The appearance: the five number fields as typed, five colours, the number font's face and
// height (old convention).
struct UstawieniaWygladu {
    QString Odleglosc1;
    QString Odleglosc2;
    QString Dlugosc1;
    QString Dlugosc2;
    QString OdlegloscLiczb;
    TColor Kolor1 = 0;
    TColor Kolor2 = 0;
    TColor KolorLiczb = 0;
    TColor KolorTla = 0;
    TColor KolorRamki = 0;
    QString CzcionkaName;
    qint32 CzcionkaHeight = 0;
    friend bool operator==(const UstawieniaWygladu&, const UstawieniaWygladu&) = default;
};

// A pointer to the member of T that holds a V, spelt so that every clang-format writes it alike.
template <typename T, typename V>
using WskaznikPola = V T::*;

// The member of its owner's values that holds a key.
using PoleUstawien = std::variant<bool UstawieniaLinijki::*, qint32 UstawieniaLinijki::*,
                                  qint32 UstawieniaWygladu::*, QString UstawieniaWygladu::*>;

struct KluczUstawien {
    const char* Nazwa;
    PoleUstawien Pole;
    Kodowanie Kod;
    Wlasciciel Kto;
    qint32 Liczba = 0;            // default of a Logiczna (0/1) or Calkowita key
    const char* Tekst = nullptr;  // default of a Tekst key, else nullptr
    Regula Zasada = Regula::Brak;
    qint32 Granica = 0;  // the rule's bound, where it has one
    Zapis Kiedy = Zapis::Zawsze;
    qint32 Najmniej = 0;  // the lower bound of Przedzial
};

namespace klucz {

using L = UstawieniaLinijki;
using W = UstawieniaWygladu;
using enum Kodowanie;
using enum Wlasciciel;
using enum Regula;
using enum Zapis;

// The order is that of the saves: a new file lists the keys so.
// clang-format off
inline constexpr auto Wszystkie = std::to_array<KluczUstawien>({
    {"PierwszaSkala",  &L::PierwszaSkala,  Logiczna,  Linijka, 1},
    {"DrugaSkala",     &L::DrugaSkala,     Logiczna,  Linijka, 0},
    {"Pozioma",        &L::Pozioma,        Logiczna,  Linijka, 1},
    {"Zablokuj",       &L::Zablokuj,       Logiczna,  Linijka, 0},
    {"X",              &L::X,              Calkowita, Linijka, 0,                nullptr, SrodekEkranuX},
    {"Y",              &L::Y,              Calkowita, Linijka, 0,                nullptr, SrodekEkranuY},
    {"Szerokosc",      &L::Szerokosc,      Calkowita, Linijka, MinimalnaDlugosc, nullptr, BokOkna, NajdluzszaDlugosc},
    {"Wysokosc",       &L::Wysokosc,       Calkowita, Linijka, Grubosc,          nullptr, BokOkna, NajdluzszaDlugosc},
    {"Odleglosc1",     &W::Odleglosc1,     Tekst,     Wyglad,  0, "2",  Odstep},
    {"Odleglosc2",     &W::Odleglosc2,     Tekst,     Wyglad,  0, "10", Odstep},
    {"Dlugosc1",       &W::Dlugosc1,       Tekst,     Wyglad,  0, "7",  Liczba},
    {"Dlugosc2",       &W::Dlugosc2,       Tekst,     Wyglad,  0, "15", Liczba},
    {"OdlegloscLiczb", &W::OdlegloscLiczb, Tekst,     Wyglad,  0, "20", Odstep},
    {"Kolor1",         &W::Kolor1,         Calkowita, Wyglad,  clBlack},
    {"Kolor2",         &W::Kolor2,         Calkowita, Wyglad,  clBlack},
    {"KolorLiczb",     &W::KolorLiczb,     Calkowita, Wyglad,  clBlack},
    {"KolorTla",       &W::KolorTla,       Calkowita, Wyglad,  clJasnozolty},
    {"KolorRamki",     &W::KolorRamki,     Calkowita, Wyglad,  clBlack},
    // The old font record held at most 31 characters of a face name.
    {"CzcionkaName",   &W::CzcionkaName,   Tekst,     Wyglad,  0, "Times New Roman", NazwaCzcionki, 31},
    {"CzcionkaHeight", &W::CzcionkaHeight, Calkowita, Wyglad,  12, nullptr, WysokoscRysowana, NajwiekszaWysokoscCzcionki},
    // The pointer's readout: a file whose user never turned it on keeps its old lines.
    {"OdczytKursora",    &L::OdczytKursora,    Logiczna,  Linijka, 0,     nullptr, Brak, 0, Zapis::GdyZmieniony},
    {"JednostkaOdczytu", &L::JednostkaOdczytu, Calkowita, Linijka, 0,     nullptr, Brak, 0, Zapis::GdyZmieniony},
    {"PikseliNaCal",     &L::PikseliNaCal,     Calkowita, Linijka, 0,     nullptr, Brak, 0, Zapis::GdyZmieniony},
    {"KolorOdczytu",     &L::KolorOdczytu,     Calkowita, Linijka, clRed, nullptr, Brak, 0, Zapis::GdyZmieniony},
    // See-through and magnifier: opt-in, so an untouched file never gets them. A ruler more
    // transparent than the menu offers could be lost on the screen; a magnification below 2
    // shows nothing enlarged.
    {"Nieprzezroczystosc",  &L::Nieprzezroczystosc,  Calkowita, Linijka, 100, nullptr, Przedzial, 100, Zapis::GdyZmieniony, 25},
    {"PrzenikanieKlikniec", &L::PrzenikanieKlikniec, Logiczna,  Linijka, 0,   nullptr, Brak,      0,   Zapis::GdyZmieniony},
    {"Lupa",                &L::Lupa,                Logiczna,  Linijka, 0,   nullptr, Brak,      0,   Zapis::GdyZmieniony},
    {"PowiekszenieLupy",    &L::PowiekszenieLupy,    Calkowita, Linijka, 8,   nullptr, Przedzial, 32,  Zapis::GdyZmieniony, 2},
    // Edges: opt-in too. The tolerance's default was measured on screenshots of ordinary
    // windows (bench/edge_tolerance.sh; README says how).
    {"Krawedzie",           &L::Krawedzie,           Logiczna,  Linijka, 0,   nullptr, Brak,      0,   Zapis::GdyZmieniony},
    {"TolerancjaKrawedzi",  &L::TolerancjaKrawedzi,  Calkowita, Linijka, 8,   nullptr, Przedzial, 255, Zapis::GdyZmieniony, 0},
});
// clang-format on

// The row of the key held by a member of an owner's values (a compile-time error when no row
// holds it).
template <typename T, typename V>
constexpr const KluczUstawien& Wiersz(WskaznikPola<T, V> pole) {
    // Not std::get_if: its pointer is no constant expression under g++'s null checks
    // (-fsanitize=null).
    for (const KluczUstawien& k : Wszystkie)
        if (std::holds_alternative<V T::*>(k.Pole) && std::get<V T::*>(k.Pole) == pole) return k;
    throw "no key of Cfg.ini is held by this member";
}

// The encoding a rule needs, and whether it needs a bound.
constexpr bool RegulaPasuje(Regula r, Kodowanie kod, qint32 granica) {
    switch (r) {
        case Brak:
            return true;
        case Liczba:
        case Odstep:
            return kod == Tekst;
        case NazwaCzcionki:
            return kod == Tekst && granica > 0;
        case SrodekEkranuX:
        case SrodekEkranuY:
            return kod == Calkowita;
        case BokOkna:
        case WysokoscRysowana:
            return kod == Calkowita && granica > 0;
        case Przedzial:
            return kod == Calkowita;
    }
    return false;
}

// What the compiler checks of every row: the member's type is the encoding's and its struct
// the owner's, defaults are where the encoding needs them, the rule fits the encoding, and a
// key written only when changed has a fixed default to compare with.
constexpr bool WierszSpojny(const KluczUstawien& k) {
    const bool typ = std::visit(
        [&](auto pole) {
            using P = decltype(pole);
            if constexpr (std::is_same_v<P, bool L::*>)
                return k.Kod == Logiczna && k.Kto == Linijka;
            else if constexpr (std::is_same_v<P, qint32 L::*>)
                return k.Kod == Calkowita && k.Kto == Linijka;
            else if constexpr (std::is_same_v<P, qint32 W::*>)
                return k.Kod == Calkowita && k.Kto == Wyglad;
            else
                return k.Kod == Tekst && k.Kto == Wyglad;
        },
        k.Pole);
    const bool domyslna = (k.Tekst != nullptr) == (k.Kod == Tekst) &&
                          (k.Kod != Logiczna || k.Liczba == 0 || k.Liczba == 1);
    const bool zapis =
        k.Kiedy == Zapis::Zawsze || (k.Zasada != SrodekEkranuX && k.Zasada != SrodekEkranuY);
    // A range holds its default.
    const bool przedzial =
        k.Zasada != Przedzial || (k.Najmniej <= k.Liczba && k.Liczba <= k.Granica);
    return typ && domyslna && RegulaPasuje(k.Zasada, k.Kod, k.Granica) && zapis && przedzial;
}

constexpr bool TabelaSpojna() {
    for (const KluczUstawien& k : Wszystkie)
        if (!WierszSpojny(k)) return false;
    // Names match ignoring ASCII case in the file, so no two may differ in case alone.
    const auto mala = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (const KluczUstawien& a : Wszystkie)
        for (const KluczUstawien& b : Wszystkie) {
            if (&a == &b) continue;
            int i = 0;
            while (a.Nazwa[i] && mala(a.Nazwa[i]) == mala(b.Nazwa[i])) ++i;
            if (a.Nazwa[i] == b.Nazwa[i]) return false;
        }
    return true;
}
static_assert(TabelaSpojna(), "a row of the key table contradicts itself or another");

// The rows of the keys there were before the table held their members, by their names, for
// the code and the tests that still name them so. A new key needs no line here: Wiersz finds
// its row by its member.
// clang-format off
inline constexpr const KluczUstawien& PierwszaSkala  = Wiersz(&L::PierwszaSkala);
inline constexpr const KluczUstawien& DrugaSkala     = Wiersz(&L::DrugaSkala);
inline constexpr const KluczUstawien& Pozioma        = Wiersz(&L::Pozioma);
inline constexpr const KluczUstawien& Szerokosc      = Wiersz(&L::Szerokosc);
inline constexpr const KluczUstawien& Wysokosc       = Wiersz(&L::Wysokosc);
inline constexpr const KluczUstawien& X              = Wiersz(&L::X);
inline constexpr const KluczUstawien& Y              = Wiersz(&L::Y);
inline constexpr const KluczUstawien& Zablokuj       = Wiersz(&L::Zablokuj);
inline constexpr const KluczUstawien& Odleglosc1     = Wiersz(&W::Odleglosc1);
inline constexpr const KluczUstawien& Odleglosc2     = Wiersz(&W::Odleglosc2);
inline constexpr const KluczUstawien& Dlugosc1       = Wiersz(&W::Dlugosc1);
inline constexpr const KluczUstawien& Dlugosc2       = Wiersz(&W::Dlugosc2);
inline constexpr const KluczUstawien& OdlegloscLiczb = Wiersz(&W::OdlegloscLiczb);
inline constexpr const KluczUstawien& Kolor1         = Wiersz(&W::Kolor1);
inline constexpr const KluczUstawien& Kolor2         = Wiersz(&W::Kolor2);
inline constexpr const KluczUstawien& KolorLiczb     = Wiersz(&W::KolorLiczb);
inline constexpr const KluczUstawien& KolorTla       = Wiersz(&W::KolorTla);
inline constexpr const KluczUstawien& KolorRamki     = Wiersz(&W::KolorRamki);
inline constexpr const KluczUstawien& CzcionkaName   = Wiersz(&W::CzcionkaName);
inline constexpr const KluczUstawien& CzcionkaHeight = Wiersz(&W::CzcionkaHeight);
// clang-format on

}  // namespace klucz

// The ruler starts centred on the primary display, sized by the minimum length and thickness
// (not by the stored size). Integer division truncates toward zero.
inline constexpr qint32 DomyslneX(int screenWidth) {
    return screenWidth / 2 - MinimalnaDlugosc / 2;
}
inline constexpr qint32 DomyslneY(int screenHeight) {
    return screenHeight / 2 - Grubosc / 2;
}
