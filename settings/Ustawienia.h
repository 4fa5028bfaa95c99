#pragma once
// Loading and saving an owner's keys of Cfg.ini (the ruler's or the appearance's) as one
// whole, by walking the key table: each row's member is read with its encoding and default
// and kept to its rule; a save writes them in one transaction. The table can be given, so
// the walk itself can be tested on rows of the test's own.
#include <QString>
#include <optional>
#include <span>

#include "settings/Klucze.h"
#include "settings/SciezkaUstawien.h"

// The primary display's full size, for the defaults and bounds that depend on it.
struct RozmiarEkranu {
    int W = 0;
    int H = 0;
};

// An owner's values as the table's defaults give them.
UstawieniaLinijki DomyslnaLinijka(RozmiarEkranu ekran,
                                  std::span<const KluczUstawien> tabela = klucz::Wszystkie);
UstawieniaWygladu DomyslnyWyglad(std::span<const KluczUstawien> tabela = klucz::Wszystkie);

// Reads the owner's keys from the file into `w`: a missing key or an unreadable number gives
// the default, and each value is kept to its rule (a rule may keep what `w` held). A read
// never fails.
void Wczytaj(const MiejsceUstawien& miejsce, UstawieniaLinijki& w, RozmiarEkranu ekran,
             std::span<const KluczUstawien> tabela = klucz::Wszystkie);
void Wczytaj(const MiejsceUstawien& miejsce, UstawieniaWygladu& w,
             std::span<const KluczUstawien> tabela = klucz::Wszystkie);

// Writes the owner's keys as one whole: all of them reach the file, or none (a refused write
// throws EIniFileException "Unable to write to <path>").
void Zapisz(const MiejsceUstawien& miejsce, const UstawieniaLinijki& w,
            std::span<const KluczUstawien> tabela = klucz::Wszystkie);
void Zapisz(const MiejsceUstawien& miejsce, const UstawieniaWygladu& w,
            std::span<const KluczUstawien> tabela = klucz::Wszystkie);

// A key's rule applied to a value that comes from elsewhere than the file:
// the number as it is drawn (WysokoscRysowana), kept within its range (Przedzial), else as it is;
qint32 WedlugReguly(const KluczUstawien& k, qint32 wartosc);
// a text as it is kept (NazwaCzcionki: cut, and nothing for an empty one), else as it is.
std::optional<QString> WedlugReguly(const KluczUstawien& k, const QString& tekst);
