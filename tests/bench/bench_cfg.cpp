// Cfg.ini reading and saving, with files a person may meet: the program's own small file,
// the largest file still read (1 MiB of keys) and a 50 MB one (not read at all). Not run by
// the tests; build/tests/bench_cfg prints the figures.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "settings/IniFile.h"
#include "settings/Klucze.h"

namespace {

const QString Cfg = QStringLiteral("Cfg");

QByteArray Maly() {
    return "[Cfg]\r\nPierwszaSkala=1\r\nDrugaSkala=0\r\nPozioma=1\r\nZablokuj=0\r\nX=387\r\n"
           "Y=364\r\nSzerokosc=250\r\nWysokosc=40\r\nOdleglosc1=2\r\nOdleglosc2=10\r\n"
           "Dlugosc1=7\r\nDlugosc2=15\r\nOdlegloscLiczb=20\r\nKolor1=0\r\nKolor2=0\r\n"
           "KolorLiczb=0\r\nKolorTla=10944511\r\nKolorRamki=0\r\n"
           "CzcionkaName=Times New Roman\r\nCzcionkaHeight=12\r\n";
}

// Distinct keys up to `wielkosc` bytes, the program's keys at the end.
QByteArray Duzy(qint64 wielkosc) {
    QByteArray b("[Cfg]\r\n");
    const QByteArray koniec = Maly().mid(7);
    for (int i = 0; b.size() + koniec.size() + 16 < wielkosc; ++i)
        b += "Klucz" + QByteArray::number(i) + "=1\r\n";
    return b + koniec;
}

enum Plik { MalyPlik, Megabajt, PiecdziesiatMB };

QByteArray Tresc(int rodzaj) {
    switch (rodzaj) {
        case MalyPlik:
            return Maly();
        case Megabajt:
            return Duzy(NajwiekszyCfgIni - 512);
        default:
            return Duzy(50 * 1024 * 1024);
    }
}

// A start-up's loads: the ruler's eight keys and the dialog's twelve, one object each.
void BM_Wczytanie(benchmark::State& state) {
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    QFile f(sciezka);
    f.open(QIODevice::WriteOnly);
    f.write(Tresc(int(state.range(0))));
    f.close();
    for (auto _ : state) {
        for (Wlasciciel kto : {Wlasciciel::Linijka, Wlasciciel::Wyglad}) {
            const TIniFile ini(sciezka);
            for (const KluczUstawien& k : klucz::Wszystkie)
                if (k.Kto == kto)
                    benchmark::DoNotOptimize(
                        ini.ReadString(Cfg, QString::fromLatin1(k.Nazwa), QString()));
        }
    }
}
BENCHMARK(BM_Wczytanie)
    ->Arg(MalyPlik)
    ->Arg(Megabajt)
    ->Arg(PiecdziesiatMB)
    ->Unit(benchmark::kMicrosecond);

// The ruler's close: eight keys in one transaction, alternating values so every save writes.
void BM_ZapisZamkniecia(benchmark::State& state) {
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    QFile f(sciezka);
    f.open(QIODevice::WriteOnly);
    f.write(Tresc(int(state.range(0))));
    f.close();
    int n = 0;
    for (auto _ : state) {
        TIniFile ini(sciezka);
        TIniFile::Transakcja zapis(ini);
        for (const KluczUstawien& k : klucz::Wszystkie)
            if (k.Kto == Wlasciciel::Linijka)
                ini.WriteInteger(Cfg, QString::fromLatin1(k.Nazwa), n % 2);
        zapis.Zatwierdz();
        ++n;
    }
}
BENCHMARK(BM_ZapisZamkniecia)->Arg(MalyPlik)->Arg(Megabajt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
