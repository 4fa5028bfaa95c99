#include "settings/Ustawienia.h"

#include <algorithm>
#include <type_traits>

#include "settings/IniFile.h"

namespace {

const QString kSekcja = QString::fromLatin1(SekcjaCfg);

QString Nazwa(const KluczUstawien& k) {
    return QString::fromLatin1(k.Nazwa);
}

// A row's default, the screen's where it depends on it.
qint32 DomyslnaLiczba(const KluczUstawien& k, RozmiarEkranu ekran) {
    switch (k.Zasada) {
        case Regula::SrodekEkranuX:
            return DomyslneX(ekran.W);
        case Regula::SrodekEkranuY:
            return DomyslneY(ekran.H);
        default:
            return k.Liczba;
    }
}

template <typename P, typename Warianty>
struct JestWariantem;
template <typename P, typename... A>
struct JestWariantem<P, std::variant<A...>> : std::bool_constant<(std::is_same_v<P, A> || ...)> {};

// The member of T a row holds its value in, when the row is T's.
template <typename T, typename V>
WskaznikPola<T, V> PoleW(const KluczUstawien& k) {
    if constexpr (JestWariantem<V T::*, PoleUstawien>::value) {
        if (const auto* p = std::get_if<V T::*>(&k.Pole)) return *p;
    }
    return nullptr;
}

template <typename T>
void UstawDomyslne(T& w, RozmiarEkranu ekran, std::span<const KluczUstawien> tabela) {
    for (const KluczUstawien& k : tabela) {
        if (auto p = PoleW<T, bool>(k)) w.*p = k.Liczba != 0;
        if (auto p = PoleW<T, qint32>(k)) w.*p = DomyslnaLiczba(k, ekran);
        if (auto p = PoleW<T, QString>(k)) w.*p = QString::fromLatin1(k.Tekst);
    }
}

template <typename T>
void WczytajWiersze(const MiejsceUstawien& miejsce, T& w, RozmiarEkranu ekran,
                    std::span<const KluczUstawien> tabela) {
    const TIniFile ini(miejsce);
    for (const KluczUstawien& k : tabela) {
        if (auto p = PoleW<T, bool>(k)) w.*p = ini.ReadBool(kSekcja, Nazwa(k), k.Liczba != 0);
        if (auto p = PoleW<T, qint32>(k)) {
            const qint32 v = ini.ReadInteger(kSekcja, Nazwa(k), DomyslnaLiczba(k, ekran));
            // No longer than the program could make it itself: a window's memory grows with
            // its size.
            if (k.Zasada == Regula::BokOkna)
                w.*p = std::min(v, NajdluzszyBok(ekran.W, ekran.H));
            else if (k.Zasada == Regula::Przedzial)
                w.*p = WedlugReguly(k, v);
            else
                w.*p = v;
        }
        if (auto p = PoleW<T, QString>(k)) {
            const QString v = ini.ReadString(kSekcja, Nazwa(k), QString::fromLatin1(k.Tekst));
            if (const std::optional<QString> kept = WedlugReguly(k, v)) w.*p = *kept;
        }
    }
}

template <typename T>
void ZapiszWiersze(const MiejsceUstawien& miejsce, const T& w,
                   std::span<const KluczUstawien> tabela) {
    TIniFile ini(miejsce);
    TIniFile::Transakcja zapis(ini);
    // A key written only when changed is left out at its default only while the file, as the
    // save finds it under its lock, does not have it: another ruler may have written it since.
    const auto gdyZmieniony = [](const KluczUstawien& k) { return k.Kiedy == Zapis::GdyZmieniony; };
    for (const KluczUstawien& k : tabela) {
        if (auto p = PoleW<T, bool>(k)) {
            if (gdyZmieniony(k))
                ini.WriteBoolGdyZmieniony(kSekcja, Nazwa(k), w.*p, k.Liczba != 0);
            else
                ini.WriteBool(kSekcja, Nazwa(k), w.*p);
        }
        if (auto p = PoleW<T, qint32>(k)) {
            if (gdyZmieniony(k))
                ini.WriteIntegerGdyZmieniony(kSekcja, Nazwa(k), w.*p, k.Liczba);
            else
                ini.WriteInteger(kSekcja, Nazwa(k), w.*p);
        }
        if (auto p = PoleW<T, QString>(k)) {
            // As held: "007" stays "007".
            if (gdyZmieniony(k))
                ini.WriteStringGdyZmieniony(kSekcja, Nazwa(k), w.*p, QString::fromLatin1(k.Tekst));
            else
                ini.WriteString(kSekcja, Nazwa(k), w.*p);
        }
    }
    zapis.Zatwierdz();
}

}  // namespace

UstawieniaLinijki DomyslnaLinijka(RozmiarEkranu ekran, std::span<const KluczUstawien> tabela) {
    UstawieniaLinijki w;
    UstawDomyslne(w, ekran, tabela);
    return w;
}

UstawieniaWygladu DomyslnyWyglad(std::span<const KluczUstawien> tabela) {
    UstawieniaWygladu w;
    UstawDomyslne(w, {}, tabela);
    return w;
}

void Wczytaj(const MiejsceUstawien& miejsce, UstawieniaLinijki& w, RozmiarEkranu ekran,
             std::span<const KluczUstawien> tabela) {
    WczytajWiersze(miejsce, w, ekran, tabela);
}

void Wczytaj(const MiejsceUstawien& miejsce, UstawieniaWygladu& w,
             std::span<const KluczUstawien> tabela) {
    WczytajWiersze(miejsce, w, {}, tabela);
}

void Zapisz(const MiejsceUstawien& miejsce, const UstawieniaLinijki& w,
            std::span<const KluczUstawien> tabela) {
    ZapiszWiersze(miejsce, w, tabela);
}

void Zapisz(const MiejsceUstawien& miejsce, const UstawieniaWygladu& w,
            std::span<const KluczUstawien> tabela) {
    ZapiszWiersze(miejsce, w, tabela);
}

qint32 WedlugReguly(const KluczUstawien& k, qint32 wartosc) {
    if (k.Zasada == Regula::WysokoscRysowana) return std::clamp(wartosc, -k.Granica, k.Granica);
    if (k.Zasada == Regula::Przedzial) return std::clamp(wartosc, k.Najmniej, k.Granica);
    return wartosc;
}

std::optional<QString> WedlugReguly(const KluczUstawien& k, const QString& tekst) {
    if (k.Zasada != Regula::NazwaCzcionki) return tekst;
    if (tekst.isEmpty()) return std::nullopt;
    return tekst.left(k.Granica);
}
